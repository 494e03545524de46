#include "presentation/qt/qt_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace qel {

QtHost::QtHost(std::uint64_t seed) : random_(seed) {}

std::int64_t QtHost::nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QtHost::pumpEvents(std::int64_t deadlineNs) {
    const std::int64_t remainingNs = deadlineNs - nowNs();
    if (remainingNs <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Sleep in the event loop: a precise single-shot timer wakes it at the deadline, any other
    // event wakes it sooner. Plain processEvents() in a loop would burn a whole core.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    const auto ms = static_cast<int>((remainingNs + 999'999) / 1'000'000);
    deadline.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::playSound(int number) {
    // Clips are played by the window's sound player; the host only forwards the request.
    if (soundSink) soundSink(number);
}

} // namespace qel
