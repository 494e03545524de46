#pragma once
// The state of the card table: hands, talon, trick, trump, points, scores, flags and the card
// memory that the computer players read. One object of it lives for the whole process.
#include <array>
#include <cstdint>
#include <string>

#include "engine/card.h"

namespace qel {

struct TableState {
    // Game and mode (the chosen indexes of the lists Karticke and pm).
    GameKind game = GameKind::Briscola;
    PlayerMode playerMode = PlayerMode::Single;
    ConnectionKind connectionKind = ConnectionKind::Direct;
    bool isServer = false;  // Check1 "This computer is the server"

    CardTables tables = buildCardTables(GameKind::Briscola);

    // Seats (four players): this computer's seat and the lobby entries.
    int mySeat = 0;
    std::array<std::string, 4> seatNames{};

    // Hands: two-player Briscola seat s at [4s..4s+3], Tressette/Madrasso at [10s..10s+9];
    // four players: [0..9] is this computer's hand.
    std::array<Card, 20> hands{};
    std::array<std::array<Card, 4>, 10> seatHands{};  // [slot][seat], four players

    std::array<Card, DeckSize> deck{};
    int talonCount = 0;
    std::array<Card, DeckSize> shuffleScratch{};

    std::array<Card, 4> trick{};
    int trickCount = 0;
    int leaderSeat = 0;
    int moverSeat = 0;
    int handBase = 0;
    int briscolaHandBase = 0;
    int firstSeat = 0;
    Card opponentSlot = EmptySlot;

    Suit trumpSuit = EmptySlot;
    bool deckCut = true;
    bool trumpShownAtOnce = false;

    // Variants.
    std::array<bool, 2> variantChecked{true, false};
    int briscolaTrickSize = 2;
    int briscolaLastSlot = 2;
    int tressetteTarget = 93;
    bool onVictoryBreak = true;
    bool viewScores = false;

    // Points and scores, by seat (two players) or side (four players).
    std::array<int, 2> handPoints{};
    std::array<int, 2> declarationPoints{};
    std::array<int, 2> matchScore{};
    int tricksDone = 0;
    bool matchOver = false;

    // Madrasso marriages.
    std::array<bool, 4> marriageDeclared{};
    std::array<bool, 4> trumpCandidate{};
    std::array<bool, 10> isTrump{};

    // Card memory kept for the computer players.
    std::array<bool, DeckSize> playedFlag{};
    std::array<std::array<bool, 2>, DeckSize> seenInHand{};  // [card][seat]
    std::array<std::array<bool, 2>, 4> voidSuit{};           // [suit][seat]
    std::array<Card, 2> voidDrawCard{EmptySlot, EmptySlot};
    std::array<Suit, 2> suitLastLed{EmptySlot, EmptySlot};

    // Flags.
    bool abortFlag = true;
    bool noGame = true;
    bool dealPending = false;
    bool dealing = false;
    bool myTurn = false;
    bool trickComplete = false;
    bool throwing = false;
    bool firstHandAfterStart = false;
    bool gameMismatch = false;
    bool mayPlay4 = false;
    int lastTrickSide = 0;

    TableState();

    // Sets briscolaTrickSize, briscolaLastSlot and tressetteTarget from variantChecked[0].
    void applyVariant();
    // Sets variantChecked[index] and clears the other element, then applyVariant.
    void setVariantFromPeer(int index);

    // Side of a seat with four players: 0 for the pair holding mySeat.
    int sideOf(int seat) const { return (seat % 2) == (mySeat % 2) ? 0 : 1; }
    // Where a seat's row starts in hands (two players).
    static int handBaseOf(int seat) { return 10 * seat; }
    static int briscolaHandBaseOf(int seat) { return 4 * seat; }
    int slotBase(int seat) const { return game == GameKind::Briscola ? briscolaHandBaseOf(seat) : handBaseOf(seat); }

    // Tricks in a full two-player hand.
    int handLength() const;
    // Cards in a full two-player trick.
    int fullTrickSize() const {  // inline: the flow asks at every card
        if (playerMode == PlayerMode::Network4) return 4;
        return game == GameKind::Briscola ? briscolaTrickSize : 2;
    }
};

struct Options;
// On the deciding computer: copies onVictoryBreak and variantChecked from the menu of the game.
void loadVariantOptions(TableState& state, const Options& options, GameKind game);

} // namespace qel
