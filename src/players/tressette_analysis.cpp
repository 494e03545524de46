#include "players/tressette_terms.h"

namespace qel {
namespace {

constexpr int Strong = 8;  // twos and threes

// Counts per suit of a seat's hand row.
void countRow(const PlayerFramework& f, int base, int seat, PlayerWork& w) {
    for (int k = 0; k < 10; ++k) {
        const Card c = f.s.hands[static_cast<std::size_t>(base + k)];
        if (c != EmptySlot) ++w.suitCount[f.suit(c)][static_cast<std::size_t>(seat)];
    }
}

// The first and second occupied slot of a seat's row.
std::array<Card, 2> endCardsOf(const TableState& s, int seat) {
    std::array<Card, 2> out{EmptySlot, EmptySlot};
    std::size_t n = 0;
    for (int k = 0; k < 10 && n < 2; ++k) {
        const Card c = s.hands[static_cast<std::size_t>(TableState::handBaseOf(seat) + k)];
        if (c != EmptySlot) out[n++] = c;
    }
    return out;
}

// The strongest card of suit u not yet played: the suit walked strongest first.
Card strongestUnplayed(const CardTables& tables, CardSet played, Suit u) {
    for (const std::uint8_t rank : tables.ranksStrongestFirst) {
        const auto c = static_cast<Card>(u * 10 + rank);
        if (!played[c]) return c;
    }
    return EmptySlot;
}

} // namespace

void TressettePlayer::AnalyseTressette() {
    PlayerFramework& f = f_;
    const TableState& s = f.s;
    PlayerWork& w = f.w;
    const auto them = static_cast<std::size_t>(f.opponent());

    // 1. Clear.
    t_.ownCount.fill(0);
    t_.oppCount.fill(0);
    t_.playedCount.fill(0);
    t_.strongCount.fill(0);
    t_.aceHeld.fill(false);
    t_.topSlot.fill(EmptySlot);
    t_.secondSlot.fill(EmptySlot);
    t_.topLive.fill(EmptySlot);
    t_.twoThreeOut.fill(true);
    for (auto& seat : t_.endCards) seat.fill(EmptySlot);
    for (auto& suit : w.suitCount) suit.fill(0);

    // 2. Per-suit counts: own hand; the opponent's hand once the talon is empty, before that
    // only what was seen when it drew.
    const CardSet played = CardSet::ofFlags(s.playedFlag);
    countRow(f, f.moverBase(), f.mover(), w);
    if (s.talonCount == 0) {
        countRow(f, f.opponentBase(), f.opponent(), w);
    } else {
        (~played).forEach([&](Card c) {
            if (s.seenInHand[c][them]) ++w.suitCount[f.suit(c)][them];
        });
    }

    // 3. The last two cards of each seat.
    if (s.tricksDone == 18) {
        t_.endCards[0] = endCardsOf(s, 0);
        t_.endCards[1] = endCardsOf(s, 1);
    }

    // 4. Legal slots.
    f.MarkLegalTressette();

    // 5.
    t_.highCardOut.fill(true);
    t_.highKind.fill(0);
    t_.knownCard = played;

    // 6. The mover's strongest card per suit and its counts.
    for (int k = 0; k < 10; ++k) {
        const Card c = f.moverCard(k);
        if (c == EmptySlot) continue;
        const Suit u = f.suit(c);
        if (t_.topSlot[u] == EmptySlot || f.strength(c) > f.strength(f.moverCard(t_.topSlot[u]))) t_.topSlot[u] = k;
        ++t_.ownCount[u];
        t_.knownCard.add(c);
        if (f.strength(c) >= Strong) ++t_.strongCount[u];
        if (f.strength(c) == 7) t_.highKind[static_cast<std::size_t>(k)] = 1;
    }

    // 7. Whether the suit's ace is still out, the ace held, the second strongest card.
    for (int k = 0; k < 10; ++k) {
        const Card c = f.moverCard(k);
        if (c == EmptySlot) continue;
        const Suit u = f.suit(c);
        const bool aceKnown = t_.knownCard[TressetteTerms::aceOf(u)];
        const bool leadingLateWithoutStrong = s.trickCount == 0 && t_.strongCount[u] == 0 && s.talonCount == 0;
        if (aceKnown || leadingLateWithoutStrong) t_.highCardOut[static_cast<std::size_t>(k)] = false;
        if (TressetteTerms::isAce(c)) t_.aceHeld[u] = true;
        if (k != t_.topSlot[u] &&
            (t_.secondSlot[u] == EmptySlot || f.strength(c) > f.strength(f.moverCard(t_.secondSlot[u]))))
            t_.secondSlot[u] = k;
    }

    // 8. Played cards per suit; the opponent's counts.
    for (int u = 0; u < 4; ++u) t_.playedCount[static_cast<std::size_t>(u)] = (played & CardSet::ofSuit(u)).size();
    for (std::size_t u = 0; u < 4; ++u) t_.oppCount[u] = w.suitCount[u][them];

    // 9. The strongest unplayed card per suit; whether the two or the three is still out.
    for (Suit u = 0; u < 4; ++u) t_.topLive[u] = strongestUnplayed(s.tables, played, u);
    for (Suit u = 0; u < 4; ++u)
        if (t_.knownCard[TressetteTerms::twoOf(u)] && t_.knownCard[TressetteTerms::threeOf(u)]) t_.twoThreeOut[u] = false;

    // 10. The trick.
    f.computeTrickValues();
    w.winningSeat = s.leaderSeat;
}

bool TressetteTerms::oppHoldsStronger(Card c) const {
    for (int k = 0; k < 10; ++k) {
        const Card o = f.opponentCard(k);
        if (o != EmptySlot && suit(o) == suit(c) && S(o) > S(c)) return true;
    }
    return false;
}

int TressetteTerms::slotOf(Card c) const {
    if (c == EmptySlot) return NoSlot;
    return first([c](int, Card k) { return k == c; });
}

int TressetteTerms::suitsHeld() const {
    int n = 0;
    for (int u : t.ownCount) n += u > 0 ? 1 : 0;
    return n;
}

int TressetteTerms::cardsHeld() const {
    int n = 0;
    for (int u : t.ownCount) n += u;
    return n;
}

} // namespace qel
