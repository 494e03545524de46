#pragma once
// A host with a virtual clock for tests and the simulator: waits advance the clock and run
// the events scheduled up to then, so a whole match plays in milliseconds of real time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/host.h"
#include "engine/uniform_random.h"

namespace qel {

class VirtualHost : public Host {
public:
    explicit VirtualHost(std::uint64_t seed = 1);

    std::int64_t nowNs() override { return clockNs_; }
    // One event per pump, as a real event loop returns after dispatching; the caller's wait
    // loop re-checks its own condition between events. With nothing scheduled (a headless
    // match between its waits) the pump only moves the clock.
    void pumpEvents(std::int64_t deadlineNs) override {
        if (events_.empty() || !runNextDue(deadlineNs)) clockNs_ = std::max(clockNs_, deadlineNs);
    }
    // A subclass whose pump brings in input of its own (sockets) must answer false.
    bool stillUntilPumped() override { return events_.empty() || events_.begin()->first > clockNs_; }
    double random() override { return random_.next(); }
    void beep() override { ++beeps_; }
    void playSound(int number) override { sounds_.push_back(number); }

    // Runs fn when the virtual clock reaches atNs (inside a wait or runDue()).
    void scheduleAt(std::int64_t atNs, std::function<void()> fn);
    void scheduleAfterMs(double ms, std::function<void()> fn);
    // Runs fn at the current time, at the next pump.
    void post(std::function<void()> fn) { scheduleAt(clockNs_, std::move(fn)); }

    // Runs every event due now, then events in time order until none is left.
    void runAll();
    void advanceMs(double ms);
    bool hasPending() const { return !events_.empty(); }

    void reseed(std::uint64_t seed) { random_.reseed(seed); }
    int beeps() const { return beeps_; }
    const std::vector<int>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }

private:
    bool runNextDue(std::int64_t limitNs);

    std::int64_t clockNs_ = 1'000'000'000;  // starts away from 0, as a real counter does
    std::multimap<std::int64_t, std::function<void()>> events_;
    UniformRandom random_;
    int beeps_ = 0;
    std::vector<int> sounds_;
};

} // namespace qel
