#pragma once
// The real Host: the Qt event loop for waits, a steady clock, the one random generator.
#include <functional>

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

    // Where sound requests go (the window's sound player); none: silent.
    std::function<void(int)> soundSink;

private:
    UniformRandom random_;
};

} // namespace qel
