#pragma once
// What the four-player receiver remembers between the other computers' messages and the
// waits that consume them. Most steps wait for three arrivals, one from each other computer.
#include <array>
#include <cstdint>

#include "engine/card.h"

namespace qel::net {

struct FourPlayerFlags {
    bool deckReceived = false;
    int deckMessageCount = 0;
    std::array<Card, DeckSize> receivedDeck{};
    std::uint64_t positionsFilled = 0;
    int receivedFirstSeat = -1;

    int gameKindCount = 0;
    bool gameKindReceived = false;
    int serverGame = -1;
    int peerLevel = 3;  // only ever lowered during a run

    int cutReadyCount = 0;
    bool cutReady = false;
    bool cutReceived = false;
    int receivedCutMode = 0;
    int receivedCutPoint = 0;

    int dealDoneCount = 0;
    bool dealDoneReceived = false;
    int trickAckCount = 0;
    bool awaitTrickAck = false;
    bool trickAckReceived = false;
    int cardCount = 0;

    int seatMessageCount = 0;

    // Everything of a hand or a game; the peers' level stays.
    void clearGameFlags() {
        const int level = peerLevel;
        const int game = serverGame;
        *this = FourPlayerFlags{};
        peerLevel = level;
        serverGame = game;
    }
};

} // namespace qel::net
