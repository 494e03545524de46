#pragma once
// What the two-player receiver remembers between a peer's message and the wait that consumes
// it. The dispatcher sets these; the flow's waits read and clear them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/card.h"

namespace qel::net {

struct TwoPlayerFlags {
    // The deck the server sends card by card: positions filled so far, and the deck itself.
    // A deck counts as received only when all 40 positions hold 40 different cards.
    bool deckReceived = false;
    int deckMessageCount = 0;
    std::array<Card, DeckSize> receivedDeck{};
    std::uint64_t positionsFilled = 0;

    int receivedFirstSeat = -1;  // already turned to this side's seats; -1 none yet

    bool gameKindReceived = false;
    std::string peerGameText;   // "#g"
    std::string peerLevelText;  // "!n"
    int peerLevel = 3;          // only ever lowered during a run

    bool cutReady = false;
    bool cutReceived = false;
    int receivedCutMode = 0;
    int receivedCutPoint = 0;

    bool dealDoneReceived = false;
    bool awaitTrickAck = false;
    bool trickAckReceived = false;

    // Everything of a hand or a game; the peer's level stays.
    void clearGameFlags() {
        const int level = peerLevel;
        *this = TwoPlayerFlags{};
        peerLevel = level;
    }
};

} // namespace qel::net
