// Leading rules: the table is empty, so no card beats.
#include <array>

#include "players/briscola_rule_walk.h"
#include "players/briscola_rules.h"

namespace qel {
namespace {

using T = const BriscolaTerms;

// L5: the first side card, replaced by a later one worth more but less than 10 points.
int walkL5(T& x, const SlotList& c) {
    // The first card stays held even when worth 10 or more; a later card takes over only when
    // worth more and under 10, and ties keep the earlier card. With points 0, 4, 11, 2 the held
    // card moves to the 4, skips the 11, and keeps the 4 over the 2.
    int held = c.first();
    for (int s : c)
        if (x.Ps(s) > x.Ps(held) && x.Ps(s) < 10) held = s;
    return held;
}

// L6 and L7 share their situation.
bool strongTopWithSideHighs(BriscolaTerms& x) {
    // All four leading tests must hold, and at least one of the four alternatives in the
    // parentheses.
    return x.isDouble() && x.a.sideAceThreeCount > 0 && x.holdsTrump() && x.topIs(x.HFT()) &&
           (x.a.sideAceThreeCount > 1 || (x.a.aceThreeCount > 2 && x.P(x.HLT()) > 9) || x.HFT() != x.HLT() ||
            x.talonEmpty());
}

// L9 and L10 pass nullptr as their situation test, and L5 alone adds walkL5 for Pick::Walk.
constexpr std::array<BriscolaRule, 10> leadingRules{{
    {"L1", AnyLeading, Sides, [](BriscolaTerms& x) { return !x.a.trumpOutstanding; },
     [](T& x, int s) { return x.ace(s); }, Pick::First},
    {"L2", AnyLeading, Sides, [](BriscolaTerms& x) { return !x.a.trumpOutstanding; },
     [](T& x, int s) { return x.threeWithAceKnown(s); }, Pick::First},
    {"L3", Double0, AnySlot,
     [](BriscolaTerms& x) { return x.isDouble() && x.holdsTrump() && x.HFT() != EmptySlot && !x.talonEmpty(); },
     [](T& x, int s) { return briscolaReachesWithTop(x, s, 0); }, Pick::MostPoints},
    {"L4", AnyLeading, Trumps, [](BriscolaTerms& x) { return x.mine() == 60; },
     [](T& x, int s) { return !x.is(s, x.HLT()); }, Pick::Weakest},
    {"L5", Ordinary0, Sides, [](BriscolaTerms& x) { return x.ordinary() && x.a.finalDraw && x.bottomIs(x.HLT()); },
     [](T& x, int s) { return !(x.S(x.HLT()) < 8 && (x.ace(s) || x.three(s))); }, Pick::Walk, walkL5},
    {"L6", Double0, Sides, strongTopWithSideHighs, [](T& x, int s) { return x.ace(s); }, Pick::First},
    {"L7", Double0, Sides,
     strongTopWithSideHighs, [](T& x, int s) { return x.ace(s) || x.three(s); }, Pick::First},
    {"L8", Double0, AnySlot,
     [](BriscolaTerms& x) {
         // This exit and the next return before any random number is drawn.
         if (!(x.isDouble() && x.a.sideAceThreeCount >= 1 && x.holdsTrump())) return false;
         // Below 46 own points on the final draw, a single side ace or three is not enough.
         if (x.mine() < 46 && x.a.finalDraw && x.a.sideAceThreeCount < 2) return false;
         // Every occupied slot gets a k below 8 and a z below 2, stored in x.draw so the slot
         // filter reads the same draws for each slot.
         for (int s = 0; s < x.handSize(); ++s) {
             if (!x.occupied(s)) continue;
             x.draw.slotK[static_cast<std::size_t>(s)] = x.randomBelow(8);
             x.draw.slotZ[static_cast<std::size_t>(s)] = x.randomBelow(2);
         }
         return true;
     },
     [](T& x, int s) {
         // Reads the draws stored by the situation test, so that test must have run for this
         // position first.
         const int k = x.draw.slotK[static_cast<std::size_t>(s)];
         const int z = x.draw.slotZ[static_cast<std::size_t>(s)];
         // With k = 3, a zero-point card is cheap only while theirs() is below 26, and only if
         // Ss(s) is above 1 or z is 0.
         const bool cheap = x.Ps(s) == 0 && x.theirs() < 23 + k && (x.Ss(s) > 1 || z == 0);
         // A trump other than HLT worth at most 9 qualifies; a zero-point one must also be cheap.
         return x.trump(s) && !x.is(s, x.HLT()) && x.Ps(s) <= 9 && (x.Ps(s) > 0 || cheap);
     },
     Pick::Strongest},
    {"L9", AnyLeading, Sides,
     nullptr, [](T& x, int s) { return x.Ps(s) == 0 && !x.highCardOut(s); }, Pick::First},
    {"L10", AnyLeading, Sides,
     nullptr, [](T& x, int s) { return x.Ps(s) <= 9 && !x.highCardOut(s); }, Pick::LeastPoints},
}};

} // namespace

const BriscolaRuleList& briscolaLeadingRules() {
    // Built once, on the first call, from the constexpr table.
    static const BriscolaRuleList list(leadingRules);
    return list;
}

int firstLeadingRule(BriscolaTerms& x, std::string_view& name) { return briscola_walk::firstRow<leadingRules>(x, name); }

} // namespace qel
