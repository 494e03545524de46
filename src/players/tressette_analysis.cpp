#include "players/tressette_terms.h"

namespace qel {
namespace {

constexpr int Strong = 8;  // twos and threes

// Counts per suit of a seat's hand row.
void countRow(const TableState& s, int base, std::size_t seat, PlayerWork& w) {
    for (int k = 0; k < 10; ++k) {
        const Card c = s.hands[static_cast<std::size_t>(base + k)];
        if (c != EmptySlot) ++w.suitCount[s.tables.suitOf[c]][seat];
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

// The analysis runs at every decision. It copies the mover's row once and works from the
// copy and from locals: the table's card codes are bytes, which the compiler must assume any
// store may change, so reading them through the state at every step cost a reload each time.
void TressettePlayer::AnalyseTressette() {
    PlayerFramework& f = f_;
    const TableState& s = f.s;
    const CardTables& tab = s.tables;
    PlayerWork& w = f.w;
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());

    // 1. Clear.
    std::array<int, 4> ownCount{}, strongCount{}, topSlot{}, secondSlot{};
    topSlot.fill(EmptySlot);
    secondSlot.fill(EmptySlot);
    t_.aceHeld.fill(false);
    t_.topLive.fill(EmptySlot);
    t_.twoThreeOut.fill(true);
    t_.highCardOut.fill(true);
    t_.highKind.fill(0);
    t_.beating = CardSet{};
    for (auto& seat : t_.endCards) seat.fill(EmptySlot);
    for (auto& suit : w.suitCount) suit.fill(0);

    // The trick first: which held cards beat it is worked out with the hand below.
    f.computeTrickValues();
    const Card ref = w.referenceCard;
    const bool tableLed = isCard(ref);
    // Without trumps a card beats the trick's best card only by a stronger card of its suit.
    const bool noTrumps = s.game == GameKind::Tressette;
    const Suit refSuit = tableLed ? tab.suitOf[ref] : EmptySlot;
    const int refStrength = tableLed ? tab.strengthOf[ref] : 0;

    // 2. The mover's row, its legal slots, its strongest card per suit and its counts.
    const int base = f.moverBase();
    std::array<Card, 10> hand{};
    for (int k = 0; k < 10; ++k) hand[static_cast<std::size_t>(k)] = s.hands[static_cast<std::size_t>(base + k)];
    f.MarkLegalTressette();
    const CardSet played = CardSet::ofFlags(s.playedFlag);
    CardSet known = played;
    int candidates = 0;
    for (int k = 0; k < 10; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Card c = hand[i];
        t_.playable[i] = w.legalSlot[i] && c != EmptySlot;
        if (t_.playable[i]) t_.candidates[static_cast<std::size_t>(candidates++)] = static_cast<std::uint8_t>(k);
        if (c == EmptySlot) continue;
        const Suit u = tab.suitOf[c];
        const int sc = tab.strengthOf[c];
        if (topSlot[u] == EmptySlot || sc > tab.strengthOf[hand[static_cast<std::size_t>(topSlot[u])]]) topSlot[u] = k;
        ++ownCount[u];
        known.add(c);
        if (sc >= Strong) ++strongCount[u];
        if (sc == 7) t_.highKind[i] = 1;
        if (tableLed && (noTrumps ? u == refSuit && sc > refStrength : f.BeatsReference(c))) t_.beating.add(c);
    }

    // 3. Per suit, the opponent's counts: its hand once the talon is empty, before that only
    // what was seen when it drew.
    for (std::size_t u = 0; u < 4; ++u) w.suitCount[u][me] = ownCount[u];
    if (s.talonCount == 0) {
        countRow(s, f.opponentBase(), them, w);
    } else {
        (~played).forEach([&](Card c) {
            if (s.seenInHand[c][them]) ++w.suitCount[tab.suitOf[c]][them];
        });
    }

    // 4. The last two cards of each seat.
    if (s.tricksDone == 18) {
        t_.endCards[0] = endCardsOf(s, 0);
        t_.endCards[1] = endCardsOf(s, 1);
    }

    // 5. Whether the suit's ace is still out, the ace held, the second strongest card.
    const bool leadingLate = s.trickCount == 0 && s.talonCount == 0;
    for (int k = 0; k < 10; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Card c = hand[i];
        if (c == EmptySlot) continue;
        const Suit u = tab.suitOf[c];
        const bool aceKnown = known[TressetteTerms::aceOf(u)];
        if (aceKnown || (leadingLate && strongCount[u] == 0)) t_.highCardOut[i] = false;
        if (TressetteTerms::isAce(c)) t_.aceHeld[u] = true;
        if (k != topSlot[u] &&
            (secondSlot[u] == EmptySlot || tab.strengthOf[c] > tab.strengthOf[hand[static_cast<std::size_t>(secondSlot[u])]]))
            secondSlot[u] = k;
    }

    // 6. Played cards per suit; the strongest unplayed card; whether the two or the three is
    // still out.
    for (Suit u = 0; u < 4; ++u) {
        t_.playedCount[u] = (played & CardSet::ofSuit(u)).size();
        t_.oppCount[u] = w.suitCount[u][them];
        t_.topLive[u] = strongestUnplayed(tab, played, u);
        if (known[TressetteTerms::twoOf(u)] && known[TressetteTerms::threeOf(u)]) t_.twoThreeOut[u] = false;
    }
    t_.hand = hand;
    t_.candidateCount = candidates;
    t_.knownCard = known;
    t_.ownCount = ownCount;
    t_.strongCount = strongCount;
    t_.topSlot = topSlot;
    t_.secondSlot = secondSlot;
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
