// The final corrections K1 and K2, tried on the choice of the rule list.
#include <array>

#include "players/briscola_rule_walk.h"
#include "players/briscola_rules.h"

namespace qel {
namespace {

using T = const BriscolaTerms;
using X = BriscolaTerms;

// K1, first step: hold the first trump that beats; a later one replaces it unless it is more
// than one step weaker.
int walkK1(T& x, const SlotList& c) {
    int h = c.first();
    for (int s : c)
        if (x.Ss(s) + 1 >= x.Ss(h)) h = s;
    return h;
}

constexpr std::array<BriscolaRule, 2> k1Steps{{
    {"K1", Double2, Trumps, [](X& x) { return x.pos() == 2 && x.theirs() + x.table() > 60; },
     [](T& x, int s) { return x.beats(s); }, Pick::Walk, walkK1},
    {"K1", Double2, Trumps, [](X& x) { return x.pos() == 2 && x.holdsTrump() && x.HFT() != EmptySlot; },
     [](T& x, int s) {
         return x.beats(s) && (x.Ps(s) != 10 || x.topIs(x.HFT())) &&
                x.mine() + x.table() + x.Ps(s) > 60;
     },
     Pick::First},
}};

constexpr std::array<BriscolaRule, 5> k2Steps{{
    {"K2a", AnyPosition, Sides, nullptr, [](T& x, int s) { return x.beats(s); }, Pick::MostPoints},
    {"K2b", AnyPosition, Trumps, nullptr, [](T& x, int s) { return x.beats(s); }, Pick::Weakest},
    {"K2c", AnyPosition, Sides, nullptr, [](T& x, int s) { return !x.beats(s) && x.Ps(s) == 0; }, Pick::First},
    {"K2d", AnyPosition, Sides, nullptr,
     [](T& x, int s) {
         return !x.beats(s) && x.theirs() + x.table() + x.Ps(s) <= 60 && x.Ps(s) <= 9;
     },
     Pick::LeastPoints},
    {"K2e", AnyPosition, AnySlot, nullptr, [](T&, int) { return true; }, Pick::Weakest},
}};

} // namespace

int briscolaCorrectionK1(X& x, std::string_view& name) {
    return briscola_walk::firstRow<k1Steps>(x, name);
}

int briscolaCorrectionK2(X& x, int chosen, std::string_view& name) {
    if (chosen == EmptySlot) return EmptySlot;
    const bool handsThemTheHand =
        x.losing() && x.last() && x.theirs() <= 60 && x.theirs() + x.table() + x.Ps(chosen) > 60;
    return handsThemTheHand ? briscola_walk::firstRow<k2Steps>(x, name) : EmptySlot;
}

} // namespace qel
