#pragma once
// The Host seam: time, event pumping, randomness, beep and sound requests.
// The table's flow is written as straight-line steps that wait by pumping events through it.
#include <cstdint>

namespace qel {

class Host {
public:
    virtual ~Host() = default;

    // Monotonic clock in nanoseconds.
    virtual std::int64_t nowNs() = 0;

    // Runs pending events; when none is pending, sleeps until one arrives or until
    // deadlineNs (monotonic) has passed. Never spins.
    virtual void pumpEvents(std::int64_t deadlineNs) = 0;

    // True when a pump now would change nothing: no event is due, and the clock stands still
    // until the next pump. Only a virtual clock can promise that; a real host says false.
    virtual bool stillUntilPumped() { return false; }

    // The one uniform generator in [0, 1).
    virtual double random() = 0;

    virtual void beep() = 0;

    // Sound requests by number: 0 shuffle, 1 card throw, 2 cards pick, 3 card drop, 4 hello.
    virtual void playSound(int number) = 0;
};

// A random integer below n: the integer part of n times a draw.
inline int randomBelow(Host& host, int n) {
    const int v = static_cast<int>(n * host.random());
    return v < n ? v : n - 1;
}

} // namespace qel
