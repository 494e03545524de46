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

namespace {

// std::ceil for the counts a wait can span, without the library call it becomes on a generic
// x86-64 build (every wait works out a deadline): the conversion truncates toward zero, which
// is the ceiling already below zero and one short of it above for a fraction.
std::int64_t ceilToCount(double counts) {
    auto whole = static_cast<std::int64_t>(counts);
    if (static_cast<double>(whole) < counts) ++whole;
    return whole;
}

} // namespace

std::int64_t PerformanceTimer::deadlineNs(double ms) const {
    // The host counts nanoseconds, so frequency_ / 1000 counts make one millisecond.
    return startCount_ + overhead_ + ceilToCount(ms * static_cast<double>(frequency_ / 1000));
}

} // namespace qel
