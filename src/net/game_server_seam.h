#pragma once
// What a link asks of the Game Server client while the connection kind is GameServer2 or
// GameServer4: whether the join is complete and another player has said "* Play", the ring
// that carries the link's messages, and leaving.
#include <string>

namespace qel::net {

class GameServerSeam {
public:
    virtual ~GameServerSeam() = default;
    virtual bool gsJoined() const = 0;
    virtual bool gsPeerPresent() const = 0;
    // Joined a game with strangers ("Connect me automatically ..."), not a private one.
    virtual bool gsAutomatic() const { return false; }
    // 1..4 once joined (1 is the server player), 0 before.
    virtual int playerNumber() const = 0;
    // A message with its terminator, for the outgoing ring.
    virtual void queueMessage(const std::string& message) = 0;
    // Another player said goodbye: it is gone, leave without a goodbye of our own.
    virtual void peerQuit() = 0;
    // This player typed "quit" (four players): the goodbye goes out, then the Game Server is left.
    virtual void quitByPlayer() = 0;
};

} // namespace qel::net
