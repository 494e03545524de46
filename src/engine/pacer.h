#pragma once
// The table's numbered timers and the two waits built on them. Every wait pumps the host's
// events, so clicks and messages are handled inside it, and ends at once on abortFlag.
#include <array>
#include <vector>

#include "engine/performance_timer.h"

namespace qel {

// Timer numbers.
enum TimerId : int {
    ShuffleTimer = 0,        // timing noise of the shuffle
    ShuffleAnimTimer1 = 1,   // 1..3 the shuffle animation
    TrumpSlideTimer = 4,
    FourPlayerGatherTimer = 5,  // 5..8
    TwoPlayerGatherTimer = 9,   // 9..12
    SortTimer = 13,
    SplitTimer = 14,            // 14..17
    ThinkTimer = 18,
    TimerCount = 19
};

class Pacer {
public:
    Pacer(Host& host, const bool& abortFlag);

    PerformanceTimer& timer(int n) { return timers_.at(static_cast<std::size_t>(n)); }

    // Pumps events until ms have passed on a fresh timer.
    void waitMs(double ms);
    // Pumps events until timer n, started earlier by the caller, shows ms elapsed.
    void waitTimer(double ms, int n) { waitOn(timer(n), ms); }

    Host& host() { return *host_; }

private:
    // Inline: a headless hand waits a hundred times, each wait one step of the clock.
    void waitOn(PerformanceTimer& t, double ms) {
        // One integer deadline for the whole wait; each pass reads the clock once.
        const std::int64_t deadline = t.deadlineNs(ms);
        while (!*abortFlag_) {
            t.StopTimer();
            if (t.stopCount() >= deadline) return;
            // Sleep in the event pump until the deadline has passed or something happens.
            host_->pumpEvents(deadline);
        }
    }

    Host* host_;
    const bool* abortFlag_;
    std::vector<PerformanceTimer> timers_;
};

} // namespace qel
