#pragma once
// The real Qt host with its clock running `speed` times faster: the table's waits (the
// computer's second of thought, the animation frames) pass on the real event loop, only
// shorter, so that whole matches fit in a test.
//
// The clock ticks in steps of 32 microseconds. The shuffle throws away a number of draws
// given by the microseconds it has taken, modulo 32; with whole ticks that is always none,
// so a seed deals the same cards on every run.
#include "presentation/qt/qt_host.h"

namespace qel::test {

class QuickHost : public Host {
public:
    QuickHost(std::uint64_t seed, int speed) : real_(seed), speed_(speed), origin_(real_.nowNs()) {}

    static constexpr std::int64_t TickNs = 32'000;

    std::int64_t nowNs() override {
        const std::int64_t elapsed = (real_.nowNs() - origin_) * speed_;
        return origin_ + elapsed / TickNs * TickNs;
    }
    void pumpEvents(std::int64_t deadlineNs) override {
        real_.pumpEvents(origin_ + (deadlineNs - origin_) / speed_);
    }
    double random() override { return real_.random(); }
    void beep() override { ++beeps; }
    void playSound(int) override {}

    int beeps = 0;

private:
    QtHost real_;
    std::int64_t speed_;
    std::int64_t origin_;
};

} // namespace qel::test
