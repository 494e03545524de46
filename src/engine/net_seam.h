#pragma once
// The network branches of the table's flow as calls into one interface. The flow calls them
// at the same points in every player mode; this base class is the single-player behaviour
// (nothing to send, nobody to wait for), and the network layer overrides what it needs.
#include <array>
#include <optional>
#include <string>

#include "engine/card.h"

namespace qel {

// A cut made by the peer: kind 0 split, 1 don't split, 2 turn round; the split point.
struct PeerCut {
    int kind = 0;
    int point = 0;
};

class NetSeam {
public:
    virtual ~NetSeam() = default;

    // A network game with a working connection.
    virtual bool connected() const { return false; }
    // Shuffles, decides who starts and owns the options: single player or the server.
    virtual bool decides() const { return true; }
    // A network client: the server's "View scores" applies.
    virtual bool isClient() const { return false; }
    // Network game: its "Continue" needs a working connection.
    virtual bool mayStartHand() const { return true; }
    // The lowest protocol level among the peers (3 without a peer).
    virtual int peerLevel() const { return 3; }

    // Start screen OK in a network mode: the connection panel or lobby takes over.
    virtual void startLobby() {}
    // New game on a client: shows the refusal in the chat and returns true.
    virtual bool refuseNewGame() { return false; }
    virtual void sendNewGame() {}

    virtual void sendFirstSeat(int) {}
    // Exchanges the game kinds; returns the peer's kind when it differs from mine.
    virtual std::optional<GameKind> exchangeGameKind(GameKind) { return std::nullopt; }
    // Client: waits for the deck and the server's starting seat (already turned to ours).
    virtual std::optional<int> receiveDeck(std::array<Card, DeckSize>&) { return std::nullopt; }
    virtual void sendDeckCard(int, Card) {}
    virtual void sendDeck(const std::array<Card, DeckSize>&) {}
    virtual void sendOptions() {}
    virtual void sendReadyForCut() {}
    // Waits for the peer to be ready for our cut, or for its cut when it cuts.
    virtual std::optional<PeerCut> waitForCut(bool) { return std::nullopt; }
    virtual void sendCut(int, int) {}
    virtual void sendDealFinished() {}
    virtual void waitForPeerDeal() {}
    virtual void clearCutAndDealFlags() {}

    // The opponent's moves come from the peer (opponentSlot) rather than the computer.
    virtual bool opponentIsRemote() const { return false; }
    // slot relative to the hand base; withLeadingZero: the card in two digits.
    virtual void sendMove(int, Card, bool) {}
    virtual void sendTrump(int) {}
    // The collection of a full trick begins; sendTrickDone ends it.
    virtual void trickCollectionStarting() {}
    // After a collected trick: true when the flow may go on at once.
    virtual bool sendTrickDone(bool) { return true; }
    virtual void clearTrickAcknowledgement() {}
    virtual void resetHandFlags() {}

    // --- Four players ---------------------------------------------------------------
    // This player's name (the chat announcements start with it).
    virtual std::string ownPlayerName() const { return {}; }
    // A system line from this computer: shown as its own line and sent to every other one.
    virtual void announce(const std::string&) {}
    // The server's own line to the others, which carries the server mark.
    virtual void announceFromServer(const std::string&) {}
    // A card laid on this table: the own card's code, or 99 for another seat's card.
    virtual void sendCardLaid(int) {}
    // The Madrasso trump chosen by a seat.
    virtual void sendTrumpOfSeat(int, int) {}
    // This side pressed Next and the peer has not yet.
    virtual bool waitsForPeerNext() const { return false; }
};

} // namespace qel
