#pragma once
// A Host on the real clock whose waits sleep in the poll reactor, for programs without a
// window.
#include <algorithm>
#include <chrono>

#include "engine/host.h"
#include "sockets/poll_reactor.h"

namespace qel {

class RealtimeHost : public Host {
public:
    explicit RealtimeHost(PollReactor& reactor) : reactor_(reactor) {}

    std::int64_t nowNs() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void pumpEvents(std::int64_t deadlineNs) override {
        const std::int64_t leftMs = std::max<std::int64_t>(0, (deadlineNs - nowNs() + 999'999) / 1'000'000);
        reactor_.runOnce(static_cast<int>(std::min<std::int64_t>(leftMs, 100)));
    }
    double random() override { return 0.5; }
    void beep() override {}
    void playSound(int) override {}

private:
    PollReactor& reactor_;
};

} // namespace qel
