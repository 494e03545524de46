#pragma once
// High-resolution interval timer over the host's monotonic clock.
#include <cstdint>
#include <optional>

#include "engine/host.h"

namespace qel {

class PerformanceTimer {
public:
    // Measures the overhead of the host's counter reads (1000 pairs).
    explicit PerformanceTimer(Host& host);
    // Takes an overhead measured earlier on the same host: the cost of a counter read is a
    // property of the machine, so a fresh timer need not measure it again.
    PerformanceTimer(Host& host, std::int64_t overhead) : host_(&host), overhead_(overhead) {}

    // Inline: every wait starts or stops a timer.
    void StartTimer() {
        startCount_ = host_->nowNs();
        stopCount_ = 0;
    }
    void StopTimer() { stopCount_ = host_->nowNs(); }
    // (stop - start - overhead) / frequency * accuracy; empty while the timer was not stopped.
    std::optional<double> TimeElapsed(double accuracy) const;
    bool Supported() const { return true; }

    std::int64_t frequency() const { return frequency_; }
    std::int64_t overhead() const { return overhead_; }
    // The counter value at which ms will have elapsed since StartTimer, by TimeElapsed's measure.
    // Inline, rounding up without the library call: every wait asks for one.
    std::int64_t deadlineNs(double ms) const {
        // The host counts nanoseconds, so frequency_ / 1000 counts make one millisecond.
        const double counts = ms * static_cast<double>(frequency_ / 1000);
        auto whole = static_cast<std::int64_t>(counts);  // towards zero: rounded up below zero
        if (static_cast<double>(whole) < counts) ++whole;
        return startCount_ + overhead_ + whole;
    }
    std::int64_t startCount() const { return startCount_; }
    std::int64_t stopCount() const { return stopCount_; }

private:
    Host* host_;
    std::int64_t frequency_ = 1'000'000'000;  // the host clock counts nanoseconds
    std::int64_t startCount_ = 0;
    std::int64_t stopCount_ = 0;
    std::int64_t overhead_ = 0;
};

} // namespace qel
