/*
 * Starts nginx as a round-robin reverse proxy in front of the given loopback backend ports, with
 * its config, logs, pid file and temporary folders all inside a fresh folder that the destructor
 * removes. start picks a port, writes the config, forks nginx in the foreground and waits until
 * the port accepts a connection. The constructor tries up to five times, because another program
 * may take the port between the lookup and nginx binding it. served counts the requests each
 * backend answered by parsing the access log, whose lines hold only the upstream addresses.
 */
#pragma once
// nginx as the load balancer in front of several server processes, configured as the README
// shows: round robin over the backends, a backend that refuses is passed over. Its own folder,
// a free loopback port, stopped and removed afterwards. Which backend served each request is
// read from its access log.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "postgres_cluster.h"
#include "raw_http.h"

namespace qel::testing {

class NginxBalancer {
public:
    explicit NginxBalancer(std::vector<int> backendPorts) : backends_(std::move(backendPorts)) {
        char pattern[] = "/tmp/qel-nginx-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        // pid_ stays -1 after a failed start, which both ends the loop on success and selects the
        // throw below.
        for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) start();
        if (pid_ <= 0) throw std::runtime_error("nginx did not start: " + slurp(dir_ + "/error.log"));
    }
    ~NginxBalancer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    NginxBalancer(const NginxBalancer&) = delete;
    NginxBalancer& operator=(const NginxBalancer&) = delete;

    int port() const { return port_; }
    // Requests backend i answered (the last upstream tried for each request).
    long long served(std::size_t i) const {
        std::istringstream log(slurp(dir_ + "/access.log"));
        const std::string wanted = "127.0.0.1:" + std::to_string(backends_[i]);
        long long n = 0;
        for (std::string line; std::getline(log, line);) {
            const auto comma = line.rfind(", ");
            if ((comma == std::string::npos ? line : line.substr(comma + 2)) == wanted) ++n;
        }
        return n;
    }

private:
    static std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // proxy_next_upstream error sends a request on to the next server when connecting to one
    // fails, which is how a refusing backend is passed over; daemon off keeps nginx in the forked
    // process, so pid_ is the master that the destructor signals and reaps.
    std::string config() const {
        std::string upstream;
        for (int p : backends_) upstream += "server 127.0.0.1:" + std::to_string(p) + "; ";
        return "worker_processes 1;\npid " + dir_ + "/nginx.pid;\nerror_log " + dir_ +
               "/error.log;\ndaemon off;\nevents { worker_connections 1024; }\nhttp {\n"
               "  log_format backend '$upstream_addr';\n  access_log " + dir_ + "/access.log backend;\n"
               "  client_body_temp_path " + dir_ + "/body;\n  proxy_temp_path " + dir_ + "/proxy;\n"
               "  fastcgi_temp_path " + dir_ + "/fastcgi;\n  uwsgi_temp_path " + dir_ + "/uwsgi;\n"
               "  scgi_temp_path " + dir_ + "/scgi;\n"
               "  upstream qel_gameserver { " + upstream + "}\n"
               "  server {\n    listen 127.0.0.1:" + std::to_string(port_) + ";\n    location / {\n"
               "      proxy_pass http://qel_gameserver;\n      proxy_set_header Host $host:$server_port;\n"
               "      proxy_set_header X-Real-IP $remote_addr;\n      proxy_next_upstream error timeout;\n"
               "    }\n  }\n}\n";
    }

    void start() {
        port_ = PostgresCluster::freePort();
        // Rewritten on every attempt because the listen port changes each time.
        std::ofstream(dir_ + "/nginx.conf") << config();
        // -e puts the log nginx writes before reading its config into the folder as well.
        const std::vector<std::string> args = {QEL_NGINX_PATH, "-p", dir_, "-c", dir_ + "/nginx.conf", "-e",
                                               dir_ + "/error.log"};
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            // A successful connect shows nginx is listening; the probe connection is closed at
            // once.
            if (const int fd = connectLoopback(port_); fd >= 0) {
                close(fd);
                return;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // ended: the port was taken
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Only a process still running at the deadline is killed; one that has exited was already
        // reaped by the WNOHANG call in the loop.
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    std::vector<int> backends_;
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace qel::testing
