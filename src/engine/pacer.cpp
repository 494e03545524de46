/*
 * Builds the nineteen numbered timers, measuring the counter-read overhead once on the first and
 * handing it to the rest. waitMs waits on a throwaway timer instead.
 */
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

} // namespace qel
