#pragma once
// What the two-player link asks of the Game Server client while the connection kind is
// GameServer2: whether the join is complete and the other player has said "* Play", the ring
// that carries the link's messages, and leaving when the other player quits.
#include <string>

namespace qel::net {

class GameServerSeam {
public:
    virtual ~GameServerSeam() = default;
    virtual bool gsJoined() const = 0;
    virtual bool gsPeerPresent() const = 0;
    // A message with its terminator, for the outgoing ring.
    virtual void queueMessage(const std::string& message) = 0;
    // The other player's "quit" arrived: it is gone, leave without a goodbye of our own.
    virtual void peerQuit() = 0;
};

} // namespace qel::net
