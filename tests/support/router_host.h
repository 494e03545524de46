#pragma once
// A virtual clock for the UPnP client and the test router on one poll reactor: a pump first
// runs every socket event that is ready (a router on loopback answers within it), then moves
// the clock on, so the client's attempts and time limits cost no real time.
#include "engine/virtual_host.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::connectivity::testing {

class RouterHost : public VirtualHost {
public:
    RouterHost(PollReactor& reactor, modSocketMaster& sockets) : reactor_(reactor), sockets_(sockets) {}

    // Socket events first, as a real loop returns after dispatching them; the clock moves
    // only when none was ready.
    void pumpEvents(std::int64_t deadlineNs) override {
        if (!settle()) VirtualHost::pumpEvents(deadlineNs);
    }

    // The router's answers are found only by polling.
    bool stillUntilPumped() override { return false; }

    // Runs socket events until none is ready; a name lookup in flight is waited for. Tells
    // whether any ran.
    bool settle() {
        bool ran = false;
        for (int round = 0; round < 100000; ++round) {
            if (reactor_.runOnce(0)) {
                ran = true;
                continue;
            }
            if (sockets_.pendingLookups() > 0) {
                reactor_.runOnce(20);
                continue;
            }
            break;
        }
        return ran;
    }

private:
    PollReactor& reactor_;
    modSocketMaster& sockets_;
};

} // namespace qel::connectivity::testing
