#pragma once
// The Madrasso computer player: an analysis step, then one ordered rule list (following
// rules F1-F17 or leading rules L1-L23, common rules C1-C12, a second analysis and the final
// correction K1). The first rule that picks a slot decides.
#include <array>
#include <cstdint>
#include <string_view>

#include "players/computer_player.h"
#include "players/card_set.h"
#include "players/framework.h"

namespace qel {

// Working values of AnalyseMadrasso, relative to the mover seat.
struct MadrassoWork {
    // The mover's row as it stood at the analysis: the rules read it from here.
    std::array<Card, 10> hand{};
    std::array<std::uint8_t, 10> candidates{};  // the slots holding a legal card, lowest first
    int candidateCount = 0;
    CardSet knownCard;  // in the mover's hand
    CardSet beating;    // cards of the mover's hand that beat the card winning the trick
    CardSet trumpCards; // the cards of the trump suit, none while there is no trump
    std::array<int, 10> highKind{};          // 2 ace, 1 three, else 0
    std::array<bool, 10> highCardOut{};
    int topTrumpSlot = EmptySlot;            // the mover's strongest trump
    Card highestLiveTrump = EmptySlot;       // the strongest unplayed trump
    std::array<int, 4> ownCount{}, oppCount{}, playedCount{}, strongCount{};
    // With 18 tricks completed: [seat][0 first, 1 second] card and slot.
    std::array<std::array<Card, 2>, 2> endCard{};
    std::array<std::array<int, 2>, 2> endSlot{};
    bool trumpOutstanding = false;
    bool finalDraw = false;
};

class MadrassoPlayer {
public:
    explicit MadrassoPlayer(PlayerFramework& f) : f(f), tab_(f.s.tables) {}

    // Fills MadrassoWork, the framework's working values and TableState::isTrump.
    void AnalyseMadrasso();
    // The slot (relative to the mover's base) to play, or 255 when the mover holds no card.
    int ChooseMadrassoCard();

    // Runs the analysis and then the one named rule alone (tests of rules that an earlier
    // rule covers). EmptySlot when the rule finds nothing or the name is unknown.
    int tryRule(std::string_view name);

    // Name of the rule that chose the last slot ("F2", "L14", "C12", "K1c", ...).
    std::string_view lastRule() const { return lastRule_; }
    const MadrassoWork& work() const { return m; }

    // A rule: a name and a function that returns a slot or EmptySlot. The lists hold plain
    // functions (ruleOf) rather than pointers to members: some forty are tried per decision.
    using RuleFn = int (*)(MadrassoPlayer&);
    struct Rule {
        const char* name;
        RuleFn fn;
    };

private:
    friend struct MadrassoRuleTables;

    // Card facts.
    Suit suit(Card c) const { return isCard(c) ? tab_.suitOf[c] : EmptySlot; }
    int P(Card c) const { return isCard(c) ? tab_.pointsOf[c] : 0; }
    int S(Card c) const { return isCard(c) ? tab_.strengthOf[c] : -1; }
    // The trump suit does not change within a decision: the analysis notes its cards.
    bool trump(Card c) const { return m.trumpCards[c]; }
    bool side(Card c) const { return isCard(c) && !trump(c); }
    bool beats(Card c) const { return m.knownCard[c] ? m.beating[c] : f.BeatsReference(c); }
    // A rule that can pick only a held card that beats finds nothing when none does.
    bool anyBeats() const { return !m.beating.empty(); }
    // Whether some suit other than trump passes test(suit) and holds a card of the mover's.
    template <class SuitTest>
    bool holdsSideSuit(SuitTest test) const {
        for (Suit u = 0; u < 4; ++u)
            if (u != trumpSuit() && m.ownCount[u] > 0 && test(u)) return true;
        return false;
    }
    bool beatsCard(Card c, Card other) const { return f.BeatsCard(c, other); }
    bool played(Card c) const { return isCard(c) && f.s.playedFlag[c]; }
    bool held(Card c) const { return isCard(c) && m.knownCard[c]; }
    static Card cardOf(Suit s, Rank r) { return static_cast<Card>(s * 10 + r); }

    // Terms of the rules.
    int pos() const { return f.s.trickCount; }
    Card t0() const { return f.s.trick[0]; }
    int table() const { return f.w.tablePoints; }
    bool losing() const { return f.w.winningSeat == f.opponent(); }
    int myTotal() const;
    int theirTotal() const;
    bool faceUp() const { return f.s.deckCut; }
    Card bottom() const { return f.s.deck[0]; }
    bool talonEmpty() const { return f.s.talonCount == 0; }
    int tricks() const { return f.s.tricksDone; }
    bool declared(Suit s) const { return s < 4 && f.s.marriageDeclared[s]; }
    bool oppVoid(Suit s) const { return s < 4 && f.s.voidSuit[s][static_cast<std::size_t>(f.opponent())]; }
    Card lone() const { return f.s.voidDrawCard[static_cast<std::size_t>(f.opponent())]; }
    bool seen(Card c) const { return isCard(c) && f.s.seenInHand[c][static_cast<std::size_t>(f.opponent())]; }
    Suit trumpSuit() const { return f.s.trumpSuit; }
    bool holdsTrump() const { return m.topTrumpSlot != EmptySlot; }
    Card top() const { return m.topTrumpSlot == EmptySlot ? EmptySlot : card(m.topTrumpSlot); }
    bool bottomIsHighestLive() const { return isCard(bottom()) && bottom() == m.highestLiveTrump; }
    int count(const std::array<int, 4>& perSuit, Suit s) const { return s < 4 ? perSuit[s] : 0; }
    bool legal(int slot) const { return f.w.legalSlot[static_cast<std::size_t>(slot)]; }
    Card card(int slot) const { return m.hand[static_cast<std::size_t>(slot)]; }
    Card m1() const { return m.endCard[static_cast<std::size_t>(f.mover())][0]; }
    Card m2() const { return m.endCard[static_cast<std::size_t>(f.mover())][1]; }
    Card o1() const { return m.endCard[static_cast<std::size_t>(f.opponent())][0]; }
    Card o2() const { return m.endCard[static_cast<std::size_t>(f.opponent())][1]; }
    int slotOf(Card c) const;  // the mover's legal slot holding c, or EmptySlot

    // Choosing among the legal slots that pass a filter.
    enum class By { First, MostPoints, LeastPoints, Weakest, Strongest };
    template <class Filter>
    int pick(Filter filter, By by) const;

    // Analysis steps.
    void scanHand();
    void countOpponentSuits();
    void recordEndCards();
    void markHighCardsOut();
    void findLiveTrumps();

    // Following rules.
    int F1(); int F2(); int F3(); int F4(); int F5(); int F6(); int F7(); int F8(); int F9();
    int F10(); int F11(); int F12(); int F13(); int F14(); int F15(); int F16(); int F17();
    // Leading rules.
    int L1(); int L2(); int L3(); int L4(); int L5(); int L6(); int L7(); int L8(); int L9();
    int L10(); int L11(); int L12(); int L13(); int L14(); int L15(); int L16(); int L17();
    int L18(); int L19(); int L20(); int L21(); int L22(); int L23();
    // Common rules.
    int C1(); int C2(); int C3(); int C4(); int C5(); int C6(); int C7(); int C8(); int C9();
    int C10(); int C11(); int C12();
    // Final correction.
    int K1(int chosen);

    // Pieces shared by rules.
    int lastTwoQualifying(bool winBoth);  // L3 (both tricks) and L4 (the last trick)
    // C7 and C8: does trump c replace the held card h?
    bool trumpTakesOver(Card c, Card h, bool cheapOnly) const;

    int runRules(const Rule* rules, std::size_t n);
    template <int (MadrassoPlayer::*Pick)()>
    static int ruleOf(MadrassoPlayer& p) { return (p.*Pick)(); }

    PlayerFramework& f;
    const CardTables& tab_;
    MadrassoWork m;
    CardSet playedNow_;  // the cards played (the table's included) at the analysis
    bool endCardsNoted_ = true;  // m.endCard and m.endSlot may hold cards (true at first: never cleared)
    const char* lastRule_ = "";
};

template <class Filter>
int MadrassoPlayer::pick(Filter filter, By by) const {
    int best = EmptySlot;
    for (int i = 0; i < m.candidateCount; ++i) {
        const int k = m.candidates[static_cast<std::size_t>(i)];
        const Card c = card(k);
        if (!filter(c, k)) continue;
        if (best == EmptySlot) {
            best = k;
            if (by == By::First) return k;
            continue;
        }
        const Card b = card(best);
        bool better = false;
        switch (by) {
        case By::First: break;
        case By::MostPoints: better = P(c) > P(b); break;
        case By::LeastPoints: better = P(c) < P(b); break;
        case By::Weakest: better = S(c) < S(b); break;
        case By::Strongest: better = S(c) > S(b); break;
        }
        if (better) best = k;  // strictly better only: the lower slot wins a tie
    }
    return best;
}

} // namespace qel
