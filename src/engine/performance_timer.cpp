#include "engine/performance_timer.h"

#include "engine/host.h"

namespace qel {

PerformanceTimer::PerformanceTimer(Host& host) : host_(&host) {
    // A clock that stands still until pumped shows no cost for a read: nothing to measure.
    if (host_->stillUntilPumped()) return;
    // The average cost of one pair of counter reads, taken off every measurement.
    constexpr int pairs = 1000;
    std::int64_t total = 0;
    for (int i = 0; i < pairs; ++i) {
        const std::int64_t a = host_->nowNs();
        const std::int64_t b = host_->nowNs();
        total += b - a;
    }
    overhead_ = total / pairs;
}

std::optional<double> PerformanceTimer::TimeElapsed(double accuracy) const {
    if (stopCount_ == 0) return std::nullopt;
    return static_cast<double>(stopCount_ - startCount_ - overhead_) / static_cast<double>(frequency_) *
           accuracy;
}

} // namespace qel
