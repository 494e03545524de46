#include "engine/pacer.h"

#include "engine/host.h"

namespace qel {

Pacer::Pacer(Host& host, const bool& abortFlag) : host_(&host), abortFlag_(&abortFlag) {
    timers_.reserve(TimerCount);
    timers_.emplace_back(host);
    const std::int64_t overhead = timers_.front().overhead();
    for (int i = 1; i < TimerCount; ++i) timers_.emplace_back(host, overhead);
}

void Pacer::waitMs(double ms) {
    PerformanceTimer fresh(*host_, timers_.front().overhead());
    fresh.StartTimer();
    waitOn(fresh, ms);
}

void Pacer::waitTimer(double ms, int n) { waitOn(timer(n), ms); }

void Pacer::waitOn(PerformanceTimer& t, double ms) {
    // One integer deadline for the whole wait; each pass reads the clock once.
    const std::int64_t deadline = t.deadlineNs(ms);
    while (!*abortFlag_) {
        t.StopTimer();
        if (t.stopCount() >= deadline) return;
        // Sleep in the event pump until the deadline has passed or something happens.
        host_->pumpEvents(deadline);
    }
}

} // namespace qel
