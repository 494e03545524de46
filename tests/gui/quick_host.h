#pragma once
// The real Qt host with its clock running `speed` times faster: the table's waits (the
// computer's second of thought, the animation frames) pass on the real event loop, only
// shorter, so that whole matches fit in a test.
#include "presentation/qt/qt_host.h"

namespace qel::test {

class QuickHost : public Host {
public:
    QuickHost(std::uint64_t seed, int speed) : real_(seed), speed_(speed), origin_(real_.nowNs()) {}

    std::int64_t nowNs() override { return origin_ + (real_.nowNs() - origin_) * speed_; }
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
