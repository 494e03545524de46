/*
 * Resolves Tressette play: legality by following suit, the trick winner as the strongest card of
 * the led suit, and the collection of the trick's thirds into handPoints. Strength and points
 * always come from Tressette's tables, even when another game's tables are loaded.
 */
#include "engine/tressette.h"

namespace qel {
namespace {

bool isFourPlayers(const TableState& s) { return s.playerMode == PlayerMode::Network4; }

// Tressette strength, independent of which game's tables are loaded.
int strengthOf(const TableState& s, Card c) {
    // When another game is loaded, Tressette's tables are rebuilt on every call.
    return s.game == GameKind::Tressette ? s.tables.strengthOf[c]
                                         : buildCardTables(GameKind::Tressette).strengthOf[c];
}

int pointsOf(const TableState& s, Card c) {
    return s.game == GameKind::Tressette ? s.tables.pointsOf[c]
                                         : buildCardTables(GameKind::Tressette).pointsOf[c];
}

// Position in the trick of the card that takes it.
int winningPosition(const TableState& s, int cards) {
    int best = 0;
    const Card led = s.trick[0];
    if (!isCard(led)) return 0;
    for (int p = 1; p < cards; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        const Card b = s.trick[static_cast<std::size_t>(best)];
        if (!isCard(c)) continue;
        // A card must share the current best card's suit, which is the led suit, to beat it.
        // Off-suit cards never win, and equal strength keeps the earlier card.
        if (suitOfCard(c) == suitOfCard(b) && strengthOf(s, c) > strengthOf(s, b)) best = p;
    }
    return best;
}

} // namespace

bool mayPlayTressette(const TableState& s, int slot, int base) {
    // Refuses a slot outside 0..9 and any base that would run the row past the end of hands.
    if (slot < 0 || slot > 9 || base < 0 || base + 9 >= static_cast<int>(s.hands.size())) return false;
    const Card card = s.hands[static_cast<std::size_t>(base + slot)];
    if (!isCard(card)) return false;
    if (s.trickCount == 0 || !isCard(s.trick[0])) return true;
    const Suit led = suitOfCard(s.trick[0]);
    // A card of the led suit is always allowed. Any other card is legal only when the row holds no
    // card of the led suit.
    if (suitOfCard(card) == led) return true;
    for (int k = 0; k < 10; ++k) {
        const Card other = s.hands[static_cast<std::size_t>(base + k)];
        if (isCard(other) && suitOfCard(other) == led) return false;
    }
    return true;
}

int tressetteTrickWinner(const TableState& s) {
    // Positions count round from the leader: leader 3 with winning position 2 gives seat (3 + 2) %
    // 4 = 1.
    if (isFourPlayers(s)) return (s.leaderSeat + winningPosition(s, 4)) % 4;
    // Two players: leaderSeat XOR "the second card won".
    return s.leaderSeat ^ (winningPosition(s, 2) == 1 ? 1 : 0);
}

int collectTressetteTrick(TableState& s) {
    const int cards = isFourPlayers(s) ? 4 : 2;
    const int winner = tressetteTrickWinner(s);
    int thirds = 0;
    for (int p = 0; p < cards; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        if (isCard(c)) thirds += pointsOf(s, c);
    }
    s.leaderSeat = winner;
    if (isFourPlayers(s)) {
        s.lastTrickSide = s.sideOf(winner);
        s.handPoints[static_cast<std::size_t>(s.lastTrickSide)] += thirds;
    } else {
        // Two players score by seat parity, so the index stays 0 or 1.
        s.handPoints[static_cast<std::size_t>(winner & 1)] += thirds;
    }
    return winner;
}

} // namespace qel
