#pragma once
// A virtual clock that still lets socket events in: every pump first polls the reactor
// without blocking, then runs the virtual events due or moves the clock on. A table on it
// plays with no real think time or animation pauses while its peer's messages arrive as they
// come; waits for the peer block on the reactor instead (idle).
#include "engine/virtual_host.h"
#include "sockets/poll_reactor.h"

namespace qel::net {

class ReactorVirtualHost : public VirtualHost {
public:
    ReactorVirtualHost(PollReactor& reactor, std::uint64_t seed) : VirtualHost(seed), reactor_(reactor) {}

    void pumpEvents(std::int64_t deadlineNs) override {
        reactor_.runOnce(0);
        VirtualHost::pumpEvents(deadlineNs);
    }

    // Socket input is found only by polling.
    bool stillUntilPumped() override { return false; }

    // Sleeps in real time until a socket event or timeoutMs.
    void idle(int timeoutMs) { reactor_.runOnce(timeoutMs); }

    PollReactor& reactor() { return reactor_; }

private:
    PollReactor& reactor_;
};

} // namespace qel::net
