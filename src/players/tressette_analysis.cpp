#include "players/tressette_terms.h"

namespace qel {
namespace {

constexpr int Strong = 8;  // twos and threes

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
// copy and from locals, storing each result once: the table's card codes are bytes, which the
// compiler must assume any store may change, so reading them through the state at every step
// cost a reload each time.
void TressettePlayer::AnalyseTressette() {
    PlayerFramework& f = f_;
    const TableState& s = f.s;
    const CardTables& tab = s.tables;
    PlayerWork& w = f.w;
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());

    // The trick first: which held cards beat it is worked out with the hand below.
    f.computeTrickValues();
    const Card ref = w.referenceCard;
    const bool tableLed = isCard(ref);
    // Without trumps a card beats the trick's best card only by a stronger card of its suit.
    const bool noTrumps = s.game == GameKind::Tressette;
    const Suit refSuit = tableLed ? tab.suitOf[ref] : EmptySlot;
    const int refStrength = tableLed ? tab.strengthOf[ref] : 0;

    // 1. The mover's row and its legal slots.
    const int base = f.moverBase();
    std::array<Card, 10> hand{};
    for (std::size_t k = 0; k < 10; ++k) hand[k] = s.hands[static_cast<std::size_t>(base) + k];
    f.MarkLegalTressette();

    // 2. One pass over the row: per suit the counts, the strongest and second strongest card
    // (strengths differ within a suit), the aces held; per slot whether it may be played, a
    // seven's mark and whether it beats the trick.
    std::array<int, 4> ownCount{}, strongCount{}, topSlot{}, secondSlot{};
    topSlot.fill(EmptySlot);
    secondSlot.fill(EmptySlot);
    std::array<bool, 4> aceHeld{};
    std::array<int, 10> highKind{};
    std::array<bool, 10> playable{};
    std::array<std::uint8_t, 10> candidates{};
    int candidateCount = 0;
    CardSet held, beating;
    for (std::size_t k = 0; k < 10; ++k) {
        const Card c = hand[k];
        playable[k] = w.legalSlot[k] && c != EmptySlot;
        if (playable[k]) candidates[static_cast<std::size_t>(candidateCount++)] = static_cast<std::uint8_t>(k);
        if (c == EmptySlot) continue;
        const Suit u = tab.suitOf[c];
        const int sc = tab.strengthOf[c];
        const int slot = static_cast<int>(k);
        if (topSlot[u] == EmptySlot || sc > tab.strengthOf[hand[static_cast<std::size_t>(topSlot[u])]]) {
            secondSlot[u] = topSlot[u];
            topSlot[u] = slot;
        } else if (secondSlot[u] == EmptySlot || sc > tab.strengthOf[hand[static_cast<std::size_t>(secondSlot[u])]]) {
            secondSlot[u] = slot;
        }
        ++ownCount[u];
        held.add(c);
        if (sc >= Strong) ++strongCount[u];
        if (sc == 7) highKind[k] = 1;
        if (TressetteTerms::isAce(c)) aceHeld[u] = true;
        if (tableLed && (noTrumps ? u == refSuit && sc > refStrength : f.BeatsReference(c))) beating.add(c);
    }

    // 3. Per suit, the opponent's counts: its hand once the talon is empty, before that only
    // what was seen when it drew.
    const CardSet played = CardSet::ofFlags(s.playedFlag);
    const CardSet known = played | held;
    std::array<int, 4> oppCount{};
    if (s.talonCount == 0) {
        const int other = f.opponentBase();
        for (std::size_t k = 0; k < 10; ++k) {
            const Card c = s.hands[static_cast<std::size_t>(other) + k];
            if (c != EmptySlot) ++oppCount[tab.suitOf[c]];
        }
    } else {
        const CardSet seen = CardSet::ofSeatFlags(s.seenInHand, static_cast<int>(them)) & ~played;
        for (Suit u = 0; u < 4; ++u) oppCount[u] = (seen & CardSet::ofSuit(u)).size();
    }

    // 4. Per suit: whether its ace may still fall on the mover's cards, played cards, the
    // strongest unplayed card, whether the two or the three is still out.
    const bool leadingLate = s.trickCount == 0 && s.talonCount == 0;
    std::array<bool, 4> highOut{};
    for (Suit u = 0; u < 4; ++u) {
        w.suitCount[u][me] = ownCount[u];
        w.suitCount[u][them] = oppCount[u];
        highOut[u] = !(known[TressetteTerms::aceOf(u)] || (leadingLate && strongCount[u] == 0));
        t_.playedCount[u] = (played & CardSet::ofSuit(u)).size();
        t_.topLive[u] = strongestUnplayed(tab, played, u);
        t_.twoThreeOut[u] = !(known[TressetteTerms::twoOf(u)] && known[TressetteTerms::threeOf(u)]);
    }
    for (std::size_t k = 0; k < 10; ++k) t_.highCardOut[k] = hand[k] == EmptySlot || highOut[tab.suitOf[hand[k]]];

    // 5. The last two cards of each seat.
    for (auto& seat : t_.endCards) seat.fill(EmptySlot);
    if (s.tricksDone == 18) {
        t_.endCards[0] = endCardsOf(s, 0);
        t_.endCards[1] = endCardsOf(s, 1);
    }

    t_.hand = hand;
    t_.playable = playable;
    t_.candidates = candidates;
    t_.candidateCount = candidateCount;
    t_.beating = beating;
    t_.knownCard = known;
    t_.ownCount = ownCount;
    t_.oppCount = oppCount;
    t_.strongCount = strongCount;
    t_.topSlot = topSlot;
    t_.secondSlot = secondSlot;
    t_.aceHeld = aceHeld;
    t_.highKind = highKind;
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
