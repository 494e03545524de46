#pragma once
// The table's numbered timers and the two waits built on them. Every wait pumps the host's
// events, so clicks and messages are handled inside it, and ends at once on abortFlag.
#include <array>
#include <vector>

#include "engine/performance_timer.h"

namespace qel {

class Host;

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
    void waitTimer(double ms, int n);

    Host& host() { return *host_; }

private:
    void waitOn(PerformanceTimer& t, double ms);

    Host* host_;
    const bool* abortFlag_;
    std::vector<PerformanceTimer> timers_;
};

} // namespace qel
