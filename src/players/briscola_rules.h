#pragma once
// The vocabulary of the Briscola rules and the rule tables. A rule is a row: the positions in
// the trick where it can choose, when it applies, which of the mover's occupied slots are
// candidates, and how one of them is picked.
#include <span>
#include <vector>
#include <string_view>

#include "players/briscola_player.h"

namespace qel {

// Random integers drawn by the rule being tried (each rule draws its own, afresh).
struct BriscolaDraws {
    int w = 0, m = 0, k = 0, z = 0, c = 0, y = 0;
    std::array<int, 4> slotK{};  // per-slot draws of the leading trump rule
    std::array<int, 4> slotZ{};
};

// The terms of the rules, read from the table state and the analysis.
class BriscolaTerms {
public:
    BriscolaTerms(PlayerFramework& framework, const BriscolaAnalysis& analysis)
        : f(framework), a(analysis), t_(framework.s.tables), handSize_(framework.handSlots()) {
        // The position's figures, the mover's row and what each card beats are read once per
        // decision; the rules ask for them many times. Nothing a rule does changes them.
        const TableState& s = framework.s;
        mine_ = s.handPoints[static_cast<std::size_t>(framework.mover())];
        theirs_ = s.handPoints[static_cast<std::size_t>(framework.opponent())];
        table_ = framework.w.tablePoints;
        pos_ = s.trickCount;
        trickSize_ = s.briscolaTrickSize;
        winning_ = framework.w.winningSeat == framework.mover();
        losing_ = framework.w.winningSeat == framework.opponent();
        t0_ = s.trick[0];
        t1_ = s.trick[1];
        bottom_ = s.deck[0];
        trumpSuit_ = s.trumpSuit;
        talonCount_ = s.talonCount;
        tricksDone_ = s.tricksDone;
        const CardTables& t = t_;
        const Card* row = &framework.s.hands[static_cast<std::size_t>(framework.moverBase())];
        for (int k = 0; k < handSize_; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            const Card c = row[k];
            cards_[slot] = c;
            if (!isCard(c)) continue;  // no points, no strength, beats nothing
            beats_[slot] = beatsReference(c);
            points_[slot] = t.pointsOf[c];
            strength_[slot] = t.strengthOf[c];
            (trump(k) ? trumpSlots_ : sideSlots_) |= 1u << k;
        }
    }

    PlayerFramework& f;
    const BriscolaAnalysis& a;
    BriscolaDraws draw;

    int handSize() const { return handSize_; }
    Card card(int slot) const { return cards_[static_cast<std::size_t>(slot)]; }
    bool occupied(int slot) const { return isCard(card(slot)); }

    int P(Card c) const { return isCard(c) ? t_.pointsOf[c] : 0; }
    int S(Card c) const { return isCard(c) ? t_.strengthOf[c] : 0; }
    int Ps(int slot) const { return points_[static_cast<std::size_t>(slot)]; }
    int Ss(int slot) const { return strength_[static_cast<std::size_t>(slot)]; }

    bool trump(int slot) const { return a.isTrump[static_cast<std::size_t>(slot)]; }
    // The occupied slots holding trumps, and side cards, as bits (slot s is bit s).
    unsigned trumpSlots() const { return trumpSlots_; }
    unsigned sideSlots() const { return sideSlots_; }
    bool side(int slot) const { return occupied(slot) && !trump(slot); }
    bool ace(int slot) const { return a.highKind[static_cast<std::size_t>(slot)] == 2; }
    bool three(int slot) const { return a.highKind[static_cast<std::size_t>(slot)] == 1; }
    bool known(Card c) const { return isCard(c) && a.knownCard[c]; }
    // The ace of a three's suit is two codes below it, the three of an ace's suit two above.
    bool threeWithAceKnown(int slot) const { return three(slot) && known(static_cast<Card>(card(slot) - 2)); }
    bool aceWithThreeKnown(int slot) const { return ace(slot) && known(static_cast<Card>(card(slot) + 2)); }
    bool beats(int slot) const { return beats_[static_cast<std::size_t>(slot)]; }
    bool is(int slot, Card c) const { return c != EmptySlot && card(slot) == c; }
    bool isTop(int slot) const { return slot == a.topTrumpSlot; }
    bool highCardOut(int slot) const { return a.highCardOut[static_cast<std::size_t>(slot)]; }

    int mine() const { return mine_; }
    int theirs() const { return theirs_; }
    int table() const { return table_; }
    int pos() const { return pos_; }
    bool ordinary() const { return trickSize_ == 2; }
    bool isDouble() const { return trickSize_ == 4; }
    bool last() const { return pos_ == trickSize_ - 1; }
    bool winning() const { return winning_; }
    bool losing() const { return losing_; }
    Card t0() const { return t0_; }
    Card t1() const { return t1_; }
    // PlayerFramework::isTrumpCard; no card's suit equals the trump suit when there is none.
    bool trumpCard(Card c) const { return isCard(c) && t_.suitOf[c] == trumpSuit_; }
    Card bottom() const { return bottom_; }
    Card top() const { return a.topTrumpSlot == EmptySlot ? EmptySlot : card(a.topTrumpSlot); }
    bool holdsTrump() const { return a.trumpCount > 0; }
    bool talonEmpty() const { return talonCount_ == 0; }
    int tricksDone() const { return tricksDone_; }

    Card HLT() const { return a.highestLiveTrump; }
    Card SLT() const { return a.secondLiveTrump; }
    Card HFT() const { return a.highestFreeTrump; }
    Card SFT() const { return a.secondFreeTrump; }
    bool topIs(Card c) const { return c != EmptySlot && top() == c; }
    bool bottomIs(Card c) const { return c != EmptySlot && bottom() == c; }
    int randomBelow(int n) { return f.randomBelow(n); }

private:
    // PlayerFramework::BeatsReference for a card of the mover's row, inline.
    bool beatsReference(Card c) const {
        const Card r = f.w.referenceCard;
        if (!isCard(r)) return false;
        const CardTables& t = f.s.tables;
        if (t.suitOf[c] == t.suitOf[r]) return t.strengthOf[c] > t.strengthOf[r];
        const int trumpSuit = f.s.trumpSuit;  // no card's suit when there is no trump
        return f.s.game != GameKind::Tressette && t.suitOf[c] == trumpSuit;
    }

    const CardTables& t_;
    int handSize_;
    int mine_ = 0, theirs_ = 0, table_ = 0, pos_ = 0, trickSize_ = 0;
    bool winning_ = false, losing_ = false;
    Card t0_ = EmptySlot, t1_ = EmptySlot, bottom_ = EmptySlot;
    int trumpSuit_ = EmptySlot;
    int talonCount_ = 0, tricksDone_ = 0;
    std::array<Card, 4> cards_{EmptySlot, EmptySlot, EmptySlot, EmptySlot};
    std::array<bool, 4> beats_{};  // the card of the slot beats the trick's reference card
    std::array<int, 4> points_{};   // 0 for an empty slot
    std::array<int, 4> strength_{};
    unsigned trumpSlots_ = 0;
    unsigned sideSlots_ = 0;
};

// Where in a trick the mover stands: ordinary Briscola has two positions, double four. Each
// rule names the positions where it can choose a slot or draws a random number; elsewhere it
// is not tried at all (a dozen rules a decision fewer), which changes neither the choice nor
// the sequence of draws.
enum BriscolaPosition : unsigned {
    Ordinary0 = 1u << 0,  // ordinary, leading
    Ordinary1 = 1u << 1,  // ordinary, second card
    Double0 = 1u << 2,    // double, first card to fourth
    Double1 = 1u << 3,
    Double2 = 1u << 4,
    Double3 = 1u << 5,
};
constexpr unsigned AnyLeading = Ordinary0 | Double0;
constexpr unsigned AnyFollowing = Ordinary1 | Double1 | Double2 | Double3;
constexpr unsigned AnyPosition = AnyLeading | AnyFollowing;
constexpr unsigned LastCard = Ordinary1 | Double3;

inline BriscolaPosition positionOf(const BriscolaTerms& x) {
    const unsigned first = x.isDouble() ? Double0 : Ordinary0;
    return static_cast<BriscolaPosition>(first << x.pos());
}

// Candidate slots of one rule, in ascending order.
struct SlotList {
    std::array<int, 4> slot{};
    int size = 0;
    void add(int s) { slot[static_cast<std::size_t>(size++)] = s; }
    bool empty() const { return size == 0; }
    int first() const { return slot[0]; }
    const int* begin() const { return slot.data(); }
    const int* end() const { return slot.data() + size; }
};

enum class Pick { First, MostPoints, LeastPoints, Strongest, Weakest, Walk };

// Which of the mover's cards a rule looks at: most rules choose only among side cards or only
// among trumps, and are not asked about the others.
enum class Among { AnySlot, Sides, Trumps };
using enum Among;

struct BriscolaRule {
    std::string_view name;
    unsigned positions;  // BriscolaPosition bits where the rule may choose or draw
    Among among;
    bool (*applies)(BriscolaTerms&);  // null: always; may draw the rule's random numbers
    bool (*candidate)(const BriscolaTerms&, int slot);
    Pick pick;
    // For Pick::Walk: chooses among the candidates, or returns EmptySlot.
    int (*walk)(const BriscolaTerms&, const SlotList&) = nullptr;
};

// The picks shared by the rules: the first candidate keeps a tie.
int pickMostPoints(const BriscolaTerms& x, const SlotList& c);
int pickLeastPoints(const BriscolaTerms& x, const SlotList& c);
int pickStrongest(const BriscolaTerms& x, const SlotList& c);
int pickWeakest(const BriscolaTerms& x, const SlotList& c);

// L3 and F3: a side card that, with the points of the top trump and tablePart, brings the mover
// to 61 (60 when the top trump is not the strongest one live), while it has at most 60.
bool briscolaReachesWithTop(const BriscolaTerms& x, int slot, int tablePart);

// A rule list and, for each position in the trick, the rules of the list that may choose or
// draw there, in list order: a decision walks only those.
class BriscolaRuleList {
public:
    explicit BriscolaRuleList(std::span<const BriscolaRule> rules);
    std::span<const BriscolaRule> all() const { return rules_; }
    std::span<const BriscolaRule* const> at(BriscolaPosition position) const;

private:
    std::span<const BriscolaRule> rules_;
    std::array<std::vector<const BriscolaRule*>, 6> byPosition_;
};

// The candidates of a rule (empty when it does not apply), and its choice or EmptySlot.
SlotList briscolaCandidates(const BriscolaRule& rule, BriscolaTerms& x);
int tryBriscolaRule(const BriscolaRule& rule, BriscolaTerms& x);
// The first rule of the list at the mover's position that chooses a slot; name is set to that
// rule's. EmptySlot when none chooses.
int firstBriscolaRule(const BriscolaRuleList& rules, BriscolaTerms& x, std::string_view& name);

const BriscolaRuleList& briscolaFollowingRules();  // F1 .. F39
const BriscolaRuleList& briscolaLeadingRules();    // L1 .. L10
const BriscolaRuleList& briscolaCommonRules();     // C1 .. C11

// firstBriscolaRule over each of the lists above, as straight-line code compiled from the
// list's table: the player's walks (the same rules, order and draws).
int firstFollowingRule(BriscolaTerms& x, std::string_view& name);
int firstLeadingRule(BriscolaTerms& x, std::string_view& name);
int firstCommonRule(BriscolaTerms& x, std::string_view& name);

// The final corrections, over the analysis the rules read. Each returns the slot that replaces the
// chosen one and sets name to the step that found it, or returns EmptySlot.
// K1: with two cards on the table, a trump that takes a trick that would decide the hand.
int briscolaCorrectionK1(BriscolaTerms& x, std::string_view& name);
// K2: playing last, the chosen card would hand the opponent more than 60: choose again.
int briscolaCorrectionK2(BriscolaTerms& x, int chosen, std::string_view& name);

} // namespace qel
