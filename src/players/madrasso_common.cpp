// Common rules C1-C12 (leading or following) and the final correction K1.
#include "players/madrasso_rules.h"

namespace qel {
namespace {
constexpr Rank Ace = 0, Three = 2;
constexpr int Limit = 400;
constexpr int Ceiling = 401;
} // namespace

using MP = MadrassoPlayer;

const std::array<MadrassoPlayer::Rule, 12> MadrassoRuleTables::common = {{
    {"C1", &MP::ruleOf<&MP::C1>}, {"C2", &MP::ruleOf<&MP::C2>},
    {"C3", &MP::ruleOf<&MP::C3>}, {"C4", &MP::ruleOf<&MP::C4>},
    {"C5", &MP::ruleOf<&MP::C5>}, {"C6", &MP::ruleOf<&MP::C6>},
    {"C7", &MP::ruleOf<&MP::C7>}, {"C8", &MP::ruleOf<&MP::C8>},
    {"C9", &MP::ruleOf<&MP::C9>}, {"C10", &MP::ruleOf<&MP::C10>},
    {"C11", &MP::ruleOf<&MP::C11>}, {"C12", &MP::ruleOf<&MP::C12>},
}};

// Leading: a cheap side card of a suit whose three is gone.
int MadrassoPlayer::C1() {
    if (pos() != 0) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && P(c) <= 2 && played(cardOf(suit(c), Three)); }, By::Weakest);
}

// A low side card of a suit without ace or three in hand, that loses.
int MadrassoPlayer::C2() {
    return pick([&](Card c, int) { return side(c) && !beats(c) && S(c) <= 5 && m.strongCount[suit(c)] == 0; },
                By::Weakest);
}

// A worthless side card that loses: following the strongest, leading the weakest.
int MadrassoPlayer::C3() {
    return pick([&](Card c, int) { return side(c) && !beats(c) && P(c) == 0; },
                pos() == 1 ? By::Strongest : By::Weakest);
}

int MadrassoPlayer::C4() {
    return pick([&](Card c, int) { return side(c) && !beats(c) && P(c) <= 9; }, By::LeastPoints);
}

int MadrassoPlayer::C5() {
    if (!faceUp() || !m.finalDraw || !bottomIsHighestLive()) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && !beats(c) && table() + P(c) <= 19; }, By::Weakest);
}

int MadrassoPlayer::C6() {
    return pick([&](Card c, int) { return side(c) && beats(c) && P(c) <= 9; }, By::LeastPoints);
}

// With the trump marriage declared, a trump that beats replaces the held card when clearly
// weaker or one step stronger; otherwise only a weaker (C7: and cheap) trump does.
bool MadrassoPlayer::trumpTakesOver(Card c, Card h, bool cheapOnly) const {
    if (declared(trumpSuit()) && beats(c)) return S(c) + 1 < S(h) || S(c) == S(h) + 1;
    return (!cheapOnly || P(c) < 3) && S(c) < S(h);
}

int MadrassoPlayer::C7() {
    int held = EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k) || !trump(c)) continue;
        if (!(P(c) < 10 || (rankOfCard(c) == Three && beats(c)))) continue;
        if (m.finalDraw && beats(c)) continue;
        if (held == EmptySlot) {
            held = pick([&](Card t, int) { return P(t) == 10 && beats(t); }, By::First);
            if (held == EmptySlot) held = k;
        }
        if (trumpTakesOver(c, card(held), true)) held = k;
    }
    return held;
}

int MadrassoPlayer::C8() {
    int held = EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k) || !trump(c) || P(c) > 9) continue;
        if (held == EmptySlot) held = k;
        if (trumpTakesOver(c, card(held), false)) held = k;
    }
    return held;
}

int MadrassoPlayer::C9() {
    return pick(
        [&](Card c, int) {
            if (!side(c) || rankOfCard(c) != Three) return false;
            const Card ace = cardOf(suit(c), Ace);
            return pos() != 0 || played(ace) || held(ace);
        },
        By::First);
}

int MadrassoPlayer::C10() {
    return pick(
        [&](Card c, int) {
            const Card three = cardOf(suit(c), Three);
            return side(c) && rankOfCard(c) == Ace && (played(three) || held(three));
        },
        By::First);
}

int MadrassoPlayer::C11() {
    return pick([&](Card c, int) { return side(c) && rankOfCard(c) == Ace; }, By::First);
}

// Any legal card at random; nothing is drawn when the mover has none.
int MadrassoPlayer::C12() {
    if (pick([](Card, int) { return true; }, By::First) == EmptySlot) return EmptySlot;
    for (;;) {
        const int k = f.randomBelow(10);
        if (isCard(card(k)) && legal(k)) return k;
    }
}

// The chosen card would let the opponent pass 400 with this trick: choose again.
int MadrassoPlayer::K1(int chosen) {
    if (chosen == EmptySlot || pos() != 1 || !losing()) return chosen;
    if (theirTotal() > Ceiling || theirTotal() + table() + P(card(chosen)) <= Limit) return chosen;
    struct Step {
        const char* name;
        int slot;
    };
    const Step steps[] = {
        {"K1a", pick([&](Card c, int) { return side(c) && beats(c); }, By::MostPoints)},
        {"K1b", pick([&](Card c, int) { return trump(c) && beats(c); }, By::Weakest)},
        {"K1c", pick([&](Card c, int) { return side(c) && !beats(c) && P(c) == 0; }, By::First)},
        {"K1d", pick([&](Card c, int) { return side(c) && !beats(c) && P(c) <= 9; }, By::LeastPoints)},
        {"K1e", pick([](Card, int) { return true; }, By::LeastPoints)},
    };
    for (const Step& step : steps) {
        if (step.slot == EmptySlot) continue;
        if (step.slot != chosen) lastRule_ = step.name;  // the rule that decided stays named otherwise
        return step.slot;
    }
    return chosen;
}

} // namespace qel
