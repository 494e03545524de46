// Common rules, tried after the following or leading rules at any position in the trick.
#include <array>

#include "players/briscola_rule_walk.h"
#include "players/briscola_rules.h"

namespace qel {
namespace {

using T = const BriscolaTerms;
using X = BriscolaTerms;

// C8: a cheap trump. The walk starts at the first candidate (or at the top trump when that
// candidate would take the last card of a double trick) and moves to clearly weaker trumps;
// it never gives away the strongest live trump.
int walkC8(T& x, const SlotList& c) {
    int h = (x.beats(c.first()) && x.pos() == 3) ? x.a.topTrumpSlot : c.first();
    for (int s : c) {
        if (x.Ss(s) + 1 < x.Ss(h) && (x.pos() == 0 || x.isDouble())) h = s;
        else if (x.pos() > 0 && x.Ss(s) < x.Ss(h) && x.ordinary()) h = s;
    }
    return x.is(h, x.HLT()) ? EmptySlot : h;
}

constexpr std::array<BriscolaRule, 11> commonRules{{
    {"C1", Double0 | Double1 | Double2, Sides, [](X& x) { return !x.a.finalDraw && x.isDouble() && x.pos() != 3; },
     [](T& x, int s) { return x.beats(s) && x.Ps(s) <= 9; }, Pick::MostPoints},
    {"C2", AnyPosition, Sides, nullptr, [](T& x, int s) { return !x.beats(s) && x.Ps(s) == 0; }, Pick::First},
    {"C3", AnyPosition, Sides,
     nullptr, [](T& x, int s) { return !x.beats(s) && x.Ps(s) <= 9; }, Pick::LeastPoints},
    {"C4", Ordinary0 | Ordinary1 | Double3, Sides,
     [](X& x) { return x.a.finalDraw && x.bottomIs(x.HLT()) && (x.ordinary() || x.pos() == 3) && x.losing(); },
     [](T& x, int s) { return !x.beats(s) && x.table() + x.Ps(s) <= 19; }, Pick::LeastPoints},
    {"C5", Ordinary0 | Ordinary1 | Double0 | Double1 | Double2, Sides, [](X& x) { return x.pos() != 3; },
     [](T& x, int s) { return x.beats(s) && x.Ps(s) >= 1 && x.Ps(s) <= 9; }, Pick::MostPoints},
    {"C6", Double3, Sides,
     [](X& x) { return x.pos() == 3; }, [](T& x, int s) { return x.Ps(s) <= 9; }, Pick::Weakest},
    {"C7", AnyPosition, AnySlot, nullptr, [](T& x, int s) { return x.Ps(s) == 0 && x.beats(s); }, Pick::Weakest},
    {"C8", AnyPosition, Trumps, nullptr,
     [](T& x, int s) { return x.Ps(s) <= 9 && (!x.a.finalDraw || !x.beats(s)); }, Pick::Walk,
     walkC8},
    {"C9", AnyPosition, Sides, nullptr,
     [](T& x, int s) { return x.three(s) && (x.pos() > 0 || x.threeWithAceKnown(s)); }, Pick::First},
    {"C10", AnyPosition, Sides, nullptr, [](T& x, int s) { return x.aceWithThreeKnown(s); }, Pick::First},
    {"C11", AnyPosition, Sides, nullptr, [](T& x, int s) { return x.ace(s); }, Pick::First},
}};

} // namespace

const BriscolaRuleList& briscolaCommonRules() {
    static const BriscolaRuleList list(commonRules);
    return list;
}

int firstCommonRule(BriscolaTerms& x, std::string_view& name) { return briscola_walk::firstRow<commonRules>(x, name); }

} // namespace qel
