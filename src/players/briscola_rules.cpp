/*
 * Chooses one slot of the mover's hand from a table of rules. Each rule first asks whether it
 * applies, and that check may draw random numbers into the terms. It then tests the mover's
 * occupied side slots, trump slots or both with its candidate function, building a bit mask. A
 * non-empty mask becomes an ascending slot list that the rule's pick reduces to one slot. The rule
 * list sorts the rules by trick position once, so a decision walks only the rules of its position,
 * in table order, and stops at the first that returns a slot.
 */
#include "players/briscola_rules.h"

#include <bit>

namespace qel {
namespace {

// The first candidate is held; a later one replaces it only when better is strictly true.
template <typename Better>
int pickBy(const SlotList& c, Better better) {
    if (c.empty()) return EmptySlot;
    int held = c.first();
    // The loop also compares the first candidate with itself, which the strict test turns into a
    // no-op. With points 10, 11, 11 in slots 0, 1, 2, slot 1 replaces slot 0 and slot 2 ties, so
    // the result is 1.
    for (int s : c)
        if (better(s, held)) held = s;
    return held;
}

} // namespace

int pickMostPoints(const BriscolaTerms& x, const SlotList& c) {
    return pickBy(c, [&](int s, int h) { return x.Ps(s) > x.Ps(h); });
}

int pickLeastPoints(const BriscolaTerms& x, const SlotList& c) {
    return pickBy(c, [&](int s, int h) { return x.Ps(s) < x.Ps(h); });
}

int pickStrongest(const BriscolaTerms& x, const SlotList& c) {
    return pickBy(c, [&](int s, int h) { return x.Ss(s) > x.Ss(h); });
}

int pickWeakest(const BriscolaTerms& x, const SlotList& c) {
    return pickBy(c, [&](int s, int h) { return x.Ss(s) < x.Ss(h); });
}

bool briscolaReachesWithTop(const BriscolaTerms& x, int s, int tablePart) {
    // topIs is false when HLT is EmptySlot, so then the threshold is 60.
    const int threshold = x.topIs(x.HLT()) ? 61 : 60;
    // The top trump must be the highest free trump, or the final draw must have the highest live
    // trump at the bottom, with either a side card under 10 points or a bottom card worth more
    // than 9.
    const bool cover = x.topIs(x.HFT()) || (x.Ps(s) < 10 && x.a.finalDraw && x.bottomIs(x.HLT())) ||
                       (x.a.finalDraw && x.P(x.bottom()) > 9 && x.bottomIs(x.HLT()));
    // Example: mine 40, tablePart 5, side card 10 and top trump 11 make 66, which reaches 61.
    return x.side(s) && cover && x.mine() <= 60 && x.mine() + tablePart + x.Ps(s) + x.P(x.top()) >= threshold;
}

namespace {

// The candidate slots as bits, slot s as bit s: most rules tried find none, and an empty mask
// costs nothing to build or to test. Inline in every caller.
inline unsigned candidateBits(const BriscolaRule& rule, BriscolaTerms& x) {
    // A null applies counts as applying. A false applies returns before any candidate test, but
    // its draws have already happened.
    if (rule.applies && !rule.applies(x)) return 0;
    unsigned asked = rule.among == Sides    ? x.sideSlots()
                     : rule.among == Trumps ? x.trumpSlots()
                                            : x.sideSlots() | x.trumpSlots();
    unsigned bits = 0;
    // Stops once no higher bit is left: 0b0101 tests slots 0 and 2 and exits after slot 2.
    for (int s = 0; asked != 0; ++s, asked >>= 1)
        if ((asked & 1u) && rule.candidate(x, s)) bits |= 1u << s;
    return bits;
}

SlotList slotsOf(unsigned bits) {
    SlotList c;
    // Bits are read from low to high, so the list is ascending and first() is the lowest slot.
    for (int s = 0; bits != 0; ++s, bits >>= 1)
        if (bits & 1u) c.add(s);
    return c;
}

inline int pickAmong(const BriscolaRule& rule, BriscolaTerms& x, unsigned bits) {
    // Needed because tryBriscolaRule passes any mask; otherwise Pick::First on an empty list would
    // read slot[0], which is 0.
    if (bits == 0) return EmptySlot;
    const SlotList c = slotsOf(bits);
    switch (rule.pick) {
    case Pick::First: return c.first();
    case Pick::MostPoints: return pickMostPoints(x, c);
    case Pick::LeastPoints: return pickLeastPoints(x, c);
    case Pick::Strongest: return pickStrongest(x, c);
    case Pick::Weakest: return pickWeakest(x, c);
    // A Walk rule with no walk function chooses nothing.
    case Pick::Walk: return rule.walk ? rule.walk(x, c) : EmptySlot;
    }
    return EmptySlot;
}

} // namespace

SlotList briscolaCandidates(const BriscolaRule& rule, BriscolaTerms& x) { return slotsOf(candidateBits(rule, x)); }

int tryBriscolaRule(const BriscolaRule& rule, BriscolaTerms& x) { return pickAmong(rule, x, candidateBits(rule, x)); }

// Each rule is listed under every position bit it names, and the outer loop keeps table order
// within every position.
BriscolaRuleList::BriscolaRuleList(std::span<const BriscolaRule> rules) : rules_(rules) {
    for (std::size_t p = 0; p < byPosition_.size(); ++p)
        for (const auto& rule : rules)
            if (rule.positions & (1u << p)) byPosition_[p].push_back(&rule);
}

std::span<const BriscolaRule* const> BriscolaRuleList::at(BriscolaPosition position) const {
    // The position is one bit, and its index picks the entry: Double1 is bit 3, so entry 3.
    return byPosition_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(position)))];
}

int firstBriscolaRule(const BriscolaRuleList& rules, BriscolaTerms& x, std::string_view& name) {
    for (const BriscolaRule* rule : rules.at(positionOf(x))) {
        const unsigned bits = candidateBits(*rule, x);
        // A rule whose applies was false or whose candidates were all rejected is skipped here.
        // Its draws have still been consumed.
        if (bits == 0) continue;  // the usual outcome, settled without a call
        const int slot = pickAmong(*rule, x, bits);
        // A rule with candidates can still choose nothing, for example a walk returning EmptySlot,
        // and then the next rule is tried. name is written only on success.
        if (slot != EmptySlot) {
            name = rule->name;
            return slot;
        }
    }
    return EmptySlot;
}

} // namespace qel
