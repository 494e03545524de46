#pragma once
// The cut another computer made, as the two- and four-player links take it once their wait
// for the cut is over.
#include <optional>

#include "engine/net_seam.h"

namespace qel::net {

// Uses up the ready signal; the received cut when another computer cut (not this one).
template <class Flags>
std::optional<PeerCut> takeReceivedCut(Flags& flags, bool iCut) {
    flags.cutReady = false;
    if (iCut || !flags.cutReceived) return std::nullopt;
    flags.cutReceived = false;
    return PeerCut{flags.receivedCutMode, flags.receivedCutPoint};
}

} // namespace qel::net
