#pragma once
// The words the Tressette rules are written in (P, S, myTotal, beats, lone, m1, ...) and the
// ways a rule picks among its candidates. Candidates are always the mover's legal slots.
#include <span>
#include <string_view>

#include "players/tressette_player.h"

namespace qel {

inline constexpr int NoSlot = EmptySlot;

class TressetteTerms {
public:
    TressetteTerms(PlayerFramework& framework, const TressetteWork& work)
        : f(framework), t(work), s(framework.s), tab(framework.s.tables) {}

    PlayerFramework& f;
    const TressetteWork& t;
    const TableState& s;
    const CardTables& tab;

    // Cards.
    int P(Card c) const { return tab.pointsOf[c]; }
    int S(Card c) const { return tab.strengthOf[c]; }
    Suit suit(Card c) const { return tab.suitOf[c]; }
    static bool isAce(Card c) { return rankOfCard(c) == 0; }
    static bool isTwo(Card c) { return rankOfCard(c) == 1; }
    static bool isThree(Card c) { return rankOfCard(c) == 2; }
    static bool isFigure(Card c) { return rankOfCard(c) >= 7; }
    static Card aceOf(Suit suit) { return static_cast<Card>(suit * 10); }
    static Card twoOf(Suit suit) { return static_cast<Card>(suit * 10 + 1); }
    static Card threeOf(Suit suit) { return static_cast<Card>(suit * 10 + 2); }

    // Scores.
    int myTotal() const { return 3 * s.matchScore[mover()] + s.handPoints[mover()]; }
    int theirTotal() const { return 3 * s.matchScore[opp()] + s.handPoints[opp()]; }
    int target() const { return s.tressetteTarget; }
    int table() const { return f.w.tablePoints; }

    // The trick and the hand.
    int pos() const { return s.trickCount; }
    Card t0() const { return s.trick[0]; }
    int tricks() const { return s.tricksDone; }
    bool talonEmpty() const { return s.talonCount == 0; }
    // c is a card of the mover's hand: the analysis worked this out for each of them.
    bool beats(Card c) const { return t.beating[c]; }
    bool beatsCard(Card c, Card other) const { return f.BeatsCard(c, other); }
    bool played(Card c) const { return s.playedFlag[c]; }

    // What is known of the opponent.
    bool oppVoid(Suit suit) const { return s.voidSuit[suit][opp()]; }
    bool moverVoid(Suit suit) const { return s.voidSuit[suit][mover()]; }
    Card lone() const { return s.voidDrawCard[opp()]; }
    bool seen(Card c) const { return s.seenInHand[c][opp()]; }
    Suit lastLed() const { return s.suitLastLed[opp()]; }
    // Reads the opponent's hand: only the endgame rules ask, once the talon is empty.
    bool oppHoldsStronger(Card c) const;

    Card m1() const { return t.endCards[mover()][0]; }
    Card m2() const { return t.endCards[mover()][1]; }
    Card o1() const { return t.endCards[opp()][0]; }
    Card o2() const { return t.endCards[opp()][1]; }

    // The mover's hand, as the analysis copied it.
    Card card(int slot) const { return t.hand[static_cast<std::size_t>(slot)]; }
    bool legal(int slot) const { return t.playable[static_cast<std::size_t>(slot)]; }
    Card slotCard(int slot) const { return slot == NoSlot ? EmptySlot : card(slot); }
    // The legal slot holding c, or NoSlot.
    int slotOf(Card c) const;
    int suitsHeld() const;
    int cardsHeld() const;

    // Quick refusals: a rule that can pick only a card that beats, a held ace of some kind or
    // a card of a suit the opponent lacks finds nothing when the mover holds no such card.
    bool anyBeats() const { return !t.beating.empty(); }
    template <class SuitTest> bool holdsAceWhere(SuitTest test) const {
        for (Suit u = 0; u < 4; ++u)
            if (t.aceHeld[u] && test(u)) return true;
        return false;
    }
    bool holdsSuitOppLacks() const {
        for (Suit u = 0; u < 4; ++u)
            if (t.ownCount[u] > 0 && oppVoid(u)) return true;
        return false;
    }

    // Picking among candidates; pred(slot, card) is the rule's filter. The candidates are the
    // playable slots the analysis listed, walked in slot order.
    template <class Pred> int first(Pred pred) const {
        for (int i = 0; i < t.candidateCount; ++i) {
            const int k = t.candidates[static_cast<std::size_t>(i)];
            if (pred(k, card(k))) return k;
        }
        return NoSlot;
    }
    template <class Pred> int last(Pred pred) const {
        for (int i = t.candidateCount - 1; i >= 0; --i) {
            const int k = t.candidates[static_cast<std::size_t>(i)];
            if (pred(k, card(k))) return k;
        }
        return NoSlot;
    }
    // The first candidate, replaced by a later one only when better(later, held) holds.
    template <class Pred, class Better> int pick(Pred pred, Better better) const {
        int held = NoSlot;
        for (int i = 0; i < t.candidateCount; ++i) {
            const int k = t.candidates[static_cast<std::size_t>(i)];
            if (!pred(k, card(k))) continue;
            if (held == NoSlot || better(card(k), card(held))) held = k;
        }
        return held;
    }
    template <class Pred> int weakest(Pred pred) const {
        return pick(pred, [this](Card c, Card h) { return S(c) < S(h); });
    }
    template <class Pred> int strongest(Pred pred) const {
        return pick(pred, [this](Card c, Card h) { return S(c) > S(h); });
    }
    template <class Pred> int mostPoints(Pred pred) const {
        return pick(pred, [this](Card c, Card h) { return P(c) > P(h); });
    }

    int mover() const { return f.mover(); }
    int opp() const { return f.opponent(); }
};

// One rule of a list: its name and how it picks a slot (NoSlot when it does not apply).
struct TressetteRule {
    std::string_view name;
    int (*pick)(TressetteTerms&);
};

std::span<const TressetteRule> followingRules();  // F1..F11
std::span<const TressetteRule> leadingRules();    // L1..L39
std::span<const TressetteRule> commonRules();     // C1..C9

// K1: the choice made again when it would let the opponent reach the target. Returns the new
// slot and names the step that chose it, or returns chosen unchanged.
int finalCorrection(TressetteTerms& x, int chosen, std::string_view& rule);

} // namespace qel
