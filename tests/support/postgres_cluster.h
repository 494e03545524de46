#pragma once
// A throwaway PostgreSQL cluster: initdb in a fresh temporary folder, the server on a free
// loopback port with no Unix socket, removed with its folder afterwards. Run as root, it
// creates and runs the cluster as the unprivileged user nobody (PostgreSQL refuses root).
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel::testing {

class PostgresCluster {
public:
    PostgresCluster() {
        char pattern[] = "/tmp/qel-pg-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        if (geteuid() == 0 && chown(dir_.c_str(), nobody, nobody) != 0) throw std::runtime_error("chown");
        const std::string bin = QEL_PG_BINDIR;
        if (runAndWait({bin + "/initdb", "-D", dataDir(), "-U", "qel", "--auth=trust", "-E", "UTF8", "--no-sync"}) != 0)
            throw std::runtime_error("initdb failed");
        // The port is free when asked; should another program take it first, try again.
        for (int attempt = 0; attempt < 5 && !ready(); ++attempt) start(bin);
        if (!ready()) throw std::runtime_error("postgres did not start");
    }
    ~PostgresCluster() {
        if (pid_ > 0) {
            ::kill(pid_, SIGINT);  // fast shutdown: ends the sessions and stops
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    int port() const { return port_; }
    std::string uri(const std::string& database = "postgres") const {
        return "postgresql://qel@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    // A new empty database, so that each test starts from nothing.
    std::string freshDatabase() {
        static std::atomic<int> counter{0};
        const std::string name = "t" + std::to_string(++counter);
        PGconn* c = PQconnectdb(uri().c_str());
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        if (!ok) throw std::runtime_error("CREATE DATABASE failed");
        return uri(name);
    }

    // A loopback port nobody listens on right now.
    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        close(s);
        return ntohs(a.sin_port);
    }

private:
    static constexpr uid_t nobody = 65534;

    std::string dataDir() const { return dir_ + "/data"; }

    pid_t spawn(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (geteuid() == 0) {
                setgroups(0, nullptr);
                if (setresgid(nobody, nobody, nobody) != 0 || setresuid(nobody, nobody, nobody) != 0) _exit(126);
            }
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    int runAndWait(const std::vector<std::string>& args) {
        int status = 0;
        waitpid(spawn(args), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void start(const std::string& bin) {
        port_ = freePort();
        // fsync off: a test cluster never has to survive a power failure.
        pid_ = spawn({bin + "/postgres", "-D", dataDir(), "-h", "127.0.0.1", "-p", std::to_string(port_), "-k", "",
                      "-c", "fsync=off", "-c", "max_connections=200"});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (PQping(uri().c_str()) == PQPING_OK) return;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {  // it ended: the port, most likely
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool ready() const { return pid_ > 0; }

    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace qel::testing
