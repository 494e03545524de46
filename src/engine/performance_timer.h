#pragma once
// High-resolution interval timer over the host's monotonic clock.
#include <cstdint>
#include <optional>

namespace qel {

class Host;

class PerformanceTimer {
public:
    explicit PerformanceTimer(Host& host);

    void StartTimer();
    void StopTimer();
    // (stop - start - overhead) / frequency * accuracy; empty while the timer was not stopped.
    std::optional<double> TimeElapsed(double accuracy) const;
    bool Supported() const { return true; }

    std::int64_t frequency() const { return frequency_; }
    std::int64_t overhead() const { return overhead_; }

private:
    Host* host_;
    std::int64_t frequency_ = 1'000'000'000;  // the host clock counts nanoseconds
    std::int64_t startCount_ = 0;
    std::int64_t stopCount_ = 0;
    std::int64_t overhead_ = 0;
};

} // namespace qel
