#pragma once
// Sends bytes exactly as given to 127.0.0.1:port and reads until the server closes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace qel::testing {

inline int connectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline std::string exchange(int port, const std::string& request, int timeoutMs = 10000) {
    const int fd = connectLoopback(port);
    // A refused connection yields an empty reply, just like a server that answered nothing.
    if (fd < 0) return {};
    std::size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return rather than SIGPIPE.
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The timeout restarts with each read, so a server that keeps sending extends the wait.
        if (poll(&p, 1, timeoutMs) <= 0) break;
        char buf[4096];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        reply.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return reply;
}

// The body after the blank line of an HTTP reply.
inline std::string bodyOf(const std::string& reply) {
    const auto at = reply.find("\r\n\r\n");
    // Skips the four separator bytes: "HTTP/1.1 200 OK\r\n\r\nhi" gives "hi".
    return at == std::string::npos ? std::string() : reply.substr(at + 4);
}

} // namespace qel::testing
