// qel-gameserver [--port N] [--db FILE|postgresql://...] [--address A] [--post] [limits...]
// Prints "listening on PORT" once it accepts connections (port 0 lets the system choose).
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

#include "core/game_service.h"
#include "core/open_store.h"
#include "http_front.h"

namespace {

constexpr int defaultPort = 8792;

// Settings from the command line. db stays empty unless --db is given, and main then fills it from
// defaultDatabase().
struct Arguments {
    int port = defaultPort;
    std::string address = "0.0.0.0";
    std::string db;
    int cleanupSeconds = 60;
    qel::gs::ServiceLimits limits;
    qel::gs::FrontOptions front;
};

std::string defaultDatabase() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) base = data;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = ".";
    const fs::path dir = base / "QELPro";
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    return (dir / "gameserver.db").string();
}

void usage() {
    std::cerr << "usage: qel-gameserver [--port N] [--db FILE|postgresql://USER@HOST/DB] [--address ADDR] [--post]\n"
                 "       [--max-games N] [--max-messages N] [--creates-per-minute N] [--threads N]\n"
                 "       [--read-timeout S] [--keep-finished S] [--keep-idle S] [--cleanup-every S]\n"
                 "       [--vanish-after S]  (a player silent this long has gone; 0 never)\n"
                 "       [--trusted-proxy ADDR]  (the balancer whose X-Real-IP header is believed)\n";
}

// Succeeds only when strtoll stops at the terminator and the value lies within low..high. "12x"
// fails, and so does 70000 as a port.
bool number(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// Every flag but --post takes the next argument as its value. A missing value, an unknown flag or
// an out-of-range number fails the whole parse, and main then prints usage and exits with 2. A
// repeated flag keeps its last value.
bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--post") {
            a.front.advertisePost = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        long long n = 0;
        if (flag == "--db") a.db = v;
        else if (flag == "--address") a.address = v;
        else if (flag == "--trusted-proxy") a.front.trustedProxy = v;
        else if (flag == "--port" && number(v, 0, 65535, n)) a.port = static_cast<int>(n);
        else if (flag == "--max-games" && number(v, 1, 1LL << 40, n)) a.limits.maxGames = n;
        else if (flag == "--max-messages" && number(v, 1, 1LL << 40, n)) a.limits.maxMessagesPerGame = n;
        else if (flag == "--creates-per-minute" && number(v, 1, 1000000, n)) a.limits.createsPerMinute = static_cast<int>(n);
        else if (flag == "--threads" && number(v, 1, 1024, n)) a.front.threads = static_cast<int>(n);
        else if (flag == "--read-timeout" && number(v, 1, 3600, n)) a.front.readTimeoutSeconds = static_cast<int>(n);
        else if (flag == "--keep-finished" && number(v, 0, 1LL << 40, n)) a.limits.keepFinishedSeconds = n;
        else if (flag == "--keep-idle" && number(v, 0, 1LL << 40, n)) a.limits.keepIdleSeconds = n;
        else if (flag == "--vanish-after" && number(v, 0, 86400, n)) a.limits.vanishSeconds = n;
        else if (flag == "--cleanup-every" && number(v, 1, 86400, n)) a.cleanupSeconds = static_cast<int>(n);
        else return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        usage();
        return 2;
    }
    if (args.db.empty()) args.db = defaultDatabase();

    // SIGINT and SIGTERM end the server through one waiting thread; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The mask is blocked before any thread starts, so every later thread inherits it. Only the
    // sigwait below receives these signals.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a closed client connection then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // The worker count is passed to openStore along with the database.
        const auto store = qel::gs::openStore(args.db, args.front.threads);
        qel::gs::GameService service(*store, args.limits, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
        // One cleanup runs before any request is taken, so games that aged out while the server
        // was down go first.
        service.removeOldGames();
        qel::gs::HttpFront front(service, args.front);
        const int port = front.bind(args.address, args.port);
        if (port < 0) {
            std::cerr << "qel-gameserver: cannot listen on " << args.address << ":" << args.port << "\n";
            return 1;
        }
        // Waits for SIGINT or SIGTERM, then stops the front, which makes serve() return below.
        std::thread([&front, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            front.stop();
        }).detach();
        std::mutex stopMutex;
        std::condition_variable stopped;
        bool stopping = false;
        std::thread cleaner([&, every = args.cleanupSeconds] {
            std::unique_lock lock(stopMutex);
            // wait_for with a predicate returns false on a time-out while stopping is unset. The
            // loop therefore cleans every cleanupSeconds and ends as soon as stopping is set and
            // notified. A failed cleanup is logged and tried again next round.
            while (!stopped.wait_for(lock, std::chrono::seconds(every), [&] { return stopping; })) {
                try {
                    service.removeOldGames();
                } catch (const std::exception& e) {
                    std::cerr << "qel-gameserver: cleanup failed: " << e.what() << "\n";
                }
            }
        });
        std::cout << "qel-gameserver listening on " << port << " (database " << qel::gs::describeDatabase(args.db) << ")" << std::endl;
        // Blocks until the signal thread calls stop().
        front.serve();
        {
            // Setting stopping under the mutex keeps the cleaner from missing it between checking
            // the predicate and waiting.
            std::lock_guard lock(stopMutex);
            stopping = true;
        }
        stopped.notify_all();
        // The cleaner uses service, so it must finish before service and store go out of scope.
        cleaner.join();
        std::cout << "qel-gameserver stopped" << std::endl;
    } catch (const std::exception& e) {
        // Failures to open the store or start the front are reported here, and the process exits
        // with 1.
        std::cerr << "qel-gameserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
