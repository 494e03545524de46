// Common rules C1-C9, tried after the following or leading rules, and the final correction K1.
#include <array>

#include "players/tressette_terms.h"

namespace qel {
namespace {

using X = TressetteTerms;

// C1. Following: a low card from the longest suit, the weakest of it.
int C1(X& x) {
    if (x.pos() != 1) return NoSlot;
    return x.pick([&](int, Card c) { return x.S(c) <= 6; },
                  [&](Card c, Card h) {
                      const int nc = x.t.ownCount[x.suit(c)], nh = x.t.ownCount[x.suit(h)];
                      return nc > nh || (nc == nh && x.S(c) < x.S(h));
                  });
}

// C2. A worthless card from a suit whose second card is not a two.
int C2(X& x) {
    return x.first([&](int, Card c) {
        const int second = x.t.secondSlot[x.suit(c)];
        return !x.beats(c) && x.P(c) == 0 && second != NoSlot && !X::isTwo(x.card(second));
    });
}

// C3. Any worthless card that does not beat.
int C3(X& x) {
    return x.first([&](int, Card c) { return !x.beats(c) && x.P(c) == 0; });
}

// C4. The weakest low card that does not beat.
int C4(X& x) {
    return x.weakest([&](int, Card c) { return !x.beats(c) && x.S(c) <= 6; });
}

// C5. A low card that beats, preferring weaker ones worth points.
int C5(X& x) {
    return x.pick([&](int, Card c) { return x.beats(c) && x.S(c) <= 6; },
                  [&](Card c, Card h) { return x.P(c) > 0 && x.S(c) < x.S(h); });
}

// C6. The weakest worthless card that beats.
int C6(X& x) {
    return x.weakest([&](int, Card c) { return x.beats(c) && x.P(c) == 0; });
}

// C7. The weakest non-ace that does not beat, unless it is the top card of its suit.
int C7(X& x) {
    const int k = x.weakest([&](int, Card c) { return !x.beats(c) && x.P(c) <= 2; });
    if (k != NoSlot && x.card(k) == x.t.topLive[x.suit(x.card(k))]) return NoSlot;
    return k;
}

// C8. The weakest non-ace that does not beat.
int C8(X& x) {
    return x.weakest([&](int, Card c) { return !x.beats(c) && x.P(c) <= 2; });
}

// C9. Any legal card at random.
int C9(X& x) {
    if (x.first([](int, Card) { return true; }) == NoSlot) return NoSlot;  // nothing to play
    for (;;) {
        const int k = x.f.randomBelow(10);
        if (x.legal(k)) return k;
    }
}

constexpr std::array<TressetteRule, 9> rules = {{
    {"C1", C1}, {"C2", C2}, {"C3", C3}, {"C4", C4}, {"C5", C5},
    {"C6", C6}, {"C7", C7}, {"C8", C8}, {"C9", C9},
}};

// K1's steps, tried in order.
int K1a(X& x) { return x.first([&](int, Card c) { return X::isAce(c) && x.beats(c); }); }
int K1b(X& x) { return x.weakest([&](int, Card c) { return x.beats(c); }); }
int K1c(X& x) { return x.first([&](int, Card c) { return !x.beats(c) && x.P(c) == 0; }); }
int K1d(X& x) { return x.weakest([&](int, Card c) { return !x.beats(c) && x.P(c) <= 1; }); }
int K1e(X& x) { return x.weakest([](int, Card) { return true; }); }

constexpr std::array<TressetteRule, 5> correction = {{
    {"K1a", K1a}, {"K1b", K1b}, {"K1c", K1c}, {"K1d", K1d}, {"K1e", K1e},
}};

} // namespace

std::span<const TressetteRule> commonRules() { return rules; }

int finalCorrection(TressetteTerms& x, int chosen, std::string_view& rule) {
    if (chosen == NoSlot || x.pos() != 1 || x.f.w.winningSeat != x.opp()) return chosen;
    const int theirs = x.theirTotal();
    if (!(theirs <= x.target() && theirs + x.table() + x.P(x.card(chosen)) >= x.target())) return chosen;
    for (const auto& step : correction) {
        const int k = step.pick(x);
        if (k != NoSlot) {
            rule = step.name;
            return k;
        }
    }
    return chosen;
}

} // namespace qel
