// CPU used by the socket layer while ten connections sit idle, under the poll reactor and
// under the Qt reactor. Prints CPU seconds over the wall-clock seconds waited.
//   socket_idle_probe [seconds]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "presentation/qt/qt_reactor.h"
#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

using namespace qel;

// This is the process's user plus system time, each turned into seconds. Example: 1 s and 500000
// µs gives 1.5.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Ten accepted connections and their clients, all idle. runFor pumps the reactor.
template <typename RunFor, typename RunUntil>
void measure(const char* name, modSocketMaster& module, RunFor runFor, RunUntil runUntil,
             int seconds) {
    CSocketMaster listener(module);
    std::vector<std::unique_ptr<CSocketMaster>> servers, clients;
    // Each accepted connection is pushed here, so servers.size() counts the accepted ends.
    listener.events.ConnectionRequest = [&](long id) {
        servers.push_back(std::make_unique<CSocketMaster>(module));
        servers.back()->Accept(id);
    };
    listener.Listen();
    for (int i = 0; i < 10; ++i) {
        clients.push_back(std::make_unique<CSocketMaster>(module));
        clients.back()->Connect("127.0.0.1", listener.LocalPort());
    }
    // The wait needs both sides ready: ten accepted sockets and all ten clients Connected.
    runUntil([&] {
        if (servers.size() < 10) return false;
        for (auto& c : clients)
            if (c->State() != SocketState::Connected) return false;
        return true;
    });
    // One message each way first, so every send path has been used once.
    for (auto& c : clients) c->SendData("hello|");
    // This lets the hello messages be delivered before the CPU baseline is read, so their cost
    // stays out of the idle figure.
    runFor(100);
    const double before = cpuSeconds();
    runFor(seconds * 1000);
    const double used = cpuSeconds() - before;
    // The share is used / seconds × 100. Example: 0.03 s of CPU over 3 s prints 1.000%.
    std::printf("%s: %zu connections idle %d s, CPU %.4f s (%.3f%% of one core)\n", name,
                servers.size(), seconds, used, 100.0 * used / seconds);
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    {
        // Everything in this block, reactor, module and sockets, is destroyed at its closing
        // brace, before the Qt part starts.
        PollReactor reactor;
        modSocketMaster module(reactor);
        measure(
            "poll reactor", module, [&](int ms) { reactor.runFor(ms); },
            [&](auto done) { reactor.runUntil(done, 5000); }, seconds);
    }
    {
        // The Qt application has to exist before the QtReactor and the QTimers in runFor are used.
        QCoreApplication app(argc, argv);
        QtReactor reactor;
        modSocketMaster module(reactor);
        auto runFor = [](int ms) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (std::chrono::steady_clock::now() < end) {
                QTimer wake;
                wake.setSingleShot(true);
                wake.setTimerType(Qt::PreciseTimer);
                // Each pass arms a single-shot timer for the time left, so the blocking wait wakes
                // by the deadline. The +1 rounds up the truncated milliseconds: with 2.7 ms left
                // it waits 3 ms.
                wake.start(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                end - std::chrono::steady_clock::now())
                                                .count()) + 1);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        };
        // It polls done in 1 ms slices, at most 5000 of them, which is about five seconds.
        auto runUntil = [&](auto done) {
            for (int i = 0; i < 5000 && !done(); ++i) runFor(1);
        };
        measure("Qt reactor", module, runFor, runUntil, seconds);
    }
    return 0;
}
