#pragma once
// The other computers' acknowledgement of a gathered trick, shared by the two- and
// four-player links: it may arrive before this computer has gathered the trick itself.
namespace qel::net {

// After sending our own acknowledgement: true when the others' came first (the trick ends
// now, and the flag is used up); otherwise the flags wait for it.
template <class Flags>
bool takeEarlyTrickAcknowledgement(Flags& flags) {
    if (flags.trickAckReceived) {
        flags.trickAckReceived = false;
        return true;
    }
    flags.awaitTrickAck = true;
    return false;
}

template <class Flags>
void clearTrickAcknowledgementFlags(Flags& flags) {
    flags.awaitTrickAck = false;
    flags.trickAckReceived = false;
}

} // namespace qel::net
