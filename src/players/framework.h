#pragma once
// Working values and trick comparisons shared by the three computer players. Everything is
// relative to the mover seat; the opponent is the other seat.
#include <array>

#include "engine/card.h"
#include "engine/host.h"
#include "engine/table_state.h"

namespace qel {

struct PlayerWork {
    Card referenceCard = EmptySlot;  // the card winning the trick so far
    int tablePoints = 0;
    int winningSeat = 0;
    std::array<bool, 10> legalSlot{};
    std::array<bool, 10> opponentReply{};
    std::array<std::array<int, 2>, 4> suitCount{};  // [suit][seat]
};

class PlayerFramework {
public:
    PlayerFramework(TableState& state, Host& host) : s(state), host(host) {}

    TableState& s;
    Host& host;
    PlayerWork w;

    int mover() const { return s.moverSeat; }
    int opponent() const { return 1 - s.moverSeat; }
    // Base of the mover's row in hands for the current game.
    int moverBase() const { return s.game == GameKind::Briscola ? s.briscolaHandBase : s.handBase; }
    int opponentBase() const { return s.game == GameKind::Briscola ? 4 - s.briscolaHandBase : 10 - s.handBase; }
    // Slots of a hand row: 3 or 4 in Briscola, 10 otherwise.
    int handSlots() const { return s.game == GameKind::Briscola ? s.briscolaLastSlot + 1 : 10; }
    Card moverCard(int slot) const { return s.hands[static_cast<std::size_t>(moverBase() + slot)]; }
    Card opponentCard(int slot) const { return s.hands[static_cast<std::size_t>(opponentBase() + slot)]; }

    Suit suit(Card c) const { return s.tables.suitOf[c]; }
    int strength(Card c) const { return s.tables.strengthOf[c]; }
    int points(Card c) const { return s.tables.pointsOf[c]; }
    bool isTrumpCard(Card c) const { return isCard(c) && s.trumpSuit != EmptySlot && suit(c) == s.trumpSuit; }

    // A random integer below n, drawn only when the rule that needs it is tried; 0 without a
    // draw when there is nothing to choose from.
    int randomBelow(int n) { return n <= 0 ? 0 : qel::randomBelow(host, n); }

    // referenceCard, tablePoints and winningSeat from the trick on the table.
    void computeTrickValues();

    bool BeatsReference(Card c) const;
    bool BeatsCard(Card c, Card other) const;

    void MarkLegalTressette();
    void MarkLegalMadrasso();
    void MarkOpponentReplies(Card led);

private:
    void markLegal(bool trumpsNext);
    // Marks, in flags, the slots of the row at base that may answer a card of suit led.
    void markFollowers(int base, Suit led, bool trumpsNext, std::array<bool, 10>& flags) const;
};

} // namespace qel
