#include "engine/pacer.h"

#include <cmath>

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
    while (!*abortFlag_) {
        t.StopTimer();
        const double elapsed = t.TimeElapsed(1000).value_or(0.0);
        if (elapsed >= ms) return;
        // Sleep in the event pump until the remaining time has passed or something happens.
        const double remainingNs = std::ceil((ms - elapsed) * 1e6);
        host_->pumpEvents(host_->nowNs() + static_cast<std::int64_t>(remainingNs));
    }
}

} // namespace qel
