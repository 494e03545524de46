// CPU used by a process that waits through the real host: waitMs for the given seconds.
// Prints user+system CPU seconds and their share of one core.
//   wait_cpu_probe [seconds]
#include <sys/resource.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "engine/pacer.h"
#include "presentation/qt/qt_host.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    QApplication app(argc, argv);
    qel::QtHost host(1);
    bool abortFlag = false;
    qel::Pacer pacer(host, abortFlag);
    const double cpuBefore = cpuSeconds();
    const auto before = host.nowNs();
    pacer.waitMs(seconds * 1000.0);
    const double wall = static_cast<double>(host.nowNs() - before) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf("waited %.3f s, cpu %.4f s, %.3f%% of one core\n", wall, cpu, 100.0 * cpu / wall);
    return 0;
}
