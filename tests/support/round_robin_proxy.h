#pragma once
// A load balancer in miniature for the tests: each connection to its loopback port goes to the
// next of several backends in turn, and to the one after when a backend refuses (as nginx's
// proxy_next_upstream does), so consecutive requests alternate between server processes.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "raw_http.h"

namespace qel::testing {

class RoundRobinProxy {
public:
    explicit RoundRobinProxy(std::vector<int> backendPorts)
        : backends_(std::move(backendPorts)), served_(backends_.size()) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 128) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("proxy cannot listen");
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~RoundRobinProxy() {
        stop_ = true;
        acceptor_.join();
        close(listener_);
        while (activeRelays_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    RoundRobinProxy(const RoundRobinProxy&) = delete;
    RoundRobinProxy& operator=(const RoundRobinProxy&) = delete;

    int port() const { return port_; }
    // Connections backend i has taken.
    long long served(std::size_t i) const { return served_[i].load(); }

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int server = connectNext();
            if (server < 0) {
                close(client);
                continue;
            }
            ++activeRelays_;
            std::thread([this, client, server] {
                relay(client, server);
                --activeRelays_;
            }).detach();
        }
    }

    int connectNext() {
        for (std::size_t tries = 0; tries < backends_.size(); ++tries) {
            const std::size_t i = next_++ % backends_.size();
            const int fd = connectLoopback(backends_[i]);
            if (fd >= 0) {
                ++served_[i];
                return fd;
            }
        }
        return -1;
    }

    // Copies both ways until both sides have closed (or the proxy stops).
    void relay(int client, int server) {
        bool open[2] = {true, true};
        const int from[2] = {client, server};
        const int to[2] = {server, client};
        while ((open[0] || open[1]) && !stop_) {
            pollfd p[2] = {{open[0] ? from[0] : -1, POLLIN, 0}, {open[1] ? from[1] : -1, POLLIN, 0}};
            if (poll(p, 2, 50) <= 0) continue;
            for (int k = 0; k < 2; ++k) {
                if (!open[k] || !(p[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buf[8192];
                const ssize_t n = recv(from[k], buf, sizeof buf, 0);
                if (n <= 0 || send(to[k], buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                    open[k] = false;
                    shutdown(to[k], SHUT_WR);
                    // A reset server ends the exchange at once, as the client would see it.
                    if (n < 0) open[0] = open[1] = false;
                }
            }
        }
        close(client);
        close(server);
    }

    std::vector<int> backends_;
    std::vector<std::atomic<long long>> served_;
    int listener_ = -1;
    int port_ = 0;
    std::size_t next_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::atomic<int> activeRelays_{0};
};

} // namespace qel::testing
