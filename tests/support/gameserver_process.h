/*
 * Runs the game server binary as a child process on a loopback port it picks itself, with its
 * database file in a temporary folder that the destructor deletes. The constructor starts it with
 * port 0, and start learns the real port from the first line the child prints into a pipe. restart
 * kills the process and starts it again with the remembered port, so clients reconnect to the same
 * address and the same database file.
 */
#pragma once
// A real qel-gameserver on loopback with a database in a fresh temporary folder: started,
// killed (SIGKILL, as a crash) and started again on the same port and file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::testing {

class GameServerProcess {
public:
    explicit GameServerProcess(std::vector<std::string> extraArgs = {}) : extra_(std::move(extraArgs)) {
        char pattern[] = "/tmp/qel-gs-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        // Port 0 lets the server choose; readPort then reports which one it took.
        start(0);
    }
    ~GameServerProcess() {
        kill();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    int port() const { return port_; }
    std::string database() const { return dir_ + "/games.db"; }

    // As a crash: nothing gets the chance to flush.
    void kill() {
        // Makes kill idempotent, so a restart followed by the destructor signals only once.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Waits until the process has really ended, so start never races the old server for the
        // port or the file.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Again on the same port and database.
    void restart() {
        kill();
        start(port_);
    }

private:
    void start(int port) {
        int out[2];
        // O_CLOEXEC keeps both pipe ends out of the exec'd program; the dup2 below still gives the
        // child the write end as a plain stdout.
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        std::vector<std::string> args = {QEL_GAMESERVER_PATH, "--address", "127.0.0.1", "--port",
                                         std::to_string(port), "--db", database()};
        args.insert(args.end(), extra_.begin(), extra_.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit ends the child without running exit handlers or
            // flushing stdio buffers copied from the test process.
            _exit(127);
        }
        // The parent drops its write end, so read returns end of file once the child exits instead
        // of waiting out the deadline.
        close(out[1]);
        port_ = readPort(out[0]);
        close(out[0]);
        if (port_ <= 0) throw std::runtime_error("qel-gameserver did not start");
    }

    // The first line reads "qel-gameserver listening on PORT ...".
    static int readPort(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Polls in 200 ms slices until a newline arrives, the 20 s deadline passes or the pipe
            // closes.
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[256];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        const auto at = line.find("listening on ");
        // Offset 13 is the length of "listening on ", so "qel-gameserver listening on 40123 ..."
        // gives 40123; without that text it returns -1 and start throws.
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 13);
    }

    std::vector<std::string> extra_;
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace qel::testing
