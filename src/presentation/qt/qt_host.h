#pragma once
// The real Host: the Qt event loop for waits, a steady clock, the one random generator.
#include "engine/host.h"
#include "engine/uniform_random.h"

namespace qel {

class QtHost : public Host {
public:
    explicit QtHost(std::uint64_t seed);

    std::int64_t nowNs() override;
    void pumpEvents(std::int64_t deadlineNs) override;
    double random() override { return random_.next(); }
    void beep() override;
    void playSound(int number) override;

private:
    UniformRandom random_;
};

} // namespace qel
