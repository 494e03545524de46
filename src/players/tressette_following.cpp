// Following rules F1-F11: the opponent has led t0 and the mover answers.
#include <array>

#include "players/tressette_terms.h"

namespace qel {
namespace {

using X = TressetteTerms;

bool highCard(Card c) { return X::isAce(c) || X::isTwo(c) || X::isThree(c); }

// F1. A beating card that brings myTotal to the target: the one worth most.
int F1(X& x) {
    if (!x.anyBeats()) return NoSlot;
    return x.mostPoints([&](int, Card c) {
        return x.beats(c) && x.myTotal() <= x.target() && x.myTotal() + x.table() + x.P(c) >= x.target();
    });
}

// F2. Taking the trick keeps the opponent from reaching the target: the weakest beating card.
int F2(X& x) {
    if (!(x.theirTotal() <= x.target() && x.theirTotal() + x.table() >= x.target())) return NoSlot;
    return x.weakest([&](int, Card c) { return x.beats(c); });
}

// F3. Last two cards: keep the card that wins the last trick, beat t0 with the other.
int F3(X& x) {
    if (x.tricks() != 18) return NoSlot;
    const Card m1 = x.m1(), m2 = x.m2(), o1 = x.o1();
    return x.first([&](int, Card c) {
        return (c == m2 && !x.beatsCard(o1, m1) && x.beatsCard(m2, x.t0())) ||
               (c == m1 && !x.beatsCard(o1, m2) && x.beatsCard(m1, x.t0()));
    });
}

// F4. Last two cards, both beat the opponent's last card: give up the one worth less.
int F4(X& x) {
    if (x.tricks() != 18) return NoSlot;
    const Card m1 = x.m1(), m2 = x.m2(), o1 = x.o1();
    if (!(x.beatsCard(m1, o1) && x.beatsCard(m2, o1))) return NoSlot;
    return x.slotOf(x.P(m1) < x.P(m2) ? m1 : m2);
}

// F5. Last two cards: keep the one that takes the last trick, play the one that loses this.
int F5(X& x) {
    if (x.tricks() != 18) return NoSlot;
    const Card m1 = x.m1(), m2 = x.m2(), o1 = x.o1();
    return x.first([&](int, Card c) {
        return (c == m2 && x.beatsCard(m1, o1) && !x.beatsCard(m2, x.t0())) ||
               (c == m1 && x.beatsCard(m2, o1) && !x.beatsCard(m1, x.t0()));
    });
}

// F6. Take the trick with an ace.
int F6(X& x) {
    if (!x.anyBeats()) return NoSlot;
    return x.first([&](int, Card c) { return X::isAce(c) && x.beats(c); });
}

// F7. Take the trick, keeping the high cards whose suit's ace is still out.
int F7(X& x) {
    if (!x.anyBeats()) return NoSlot;
    return x.pick(
        [&](int k, Card c) {
            const bool out = x.t.highCardOut[static_cast<std::size_t>(k)];
            return x.beats(c) && (x.tricks() != 17 || !out) && !(highCard(c) && out);
        },
        [&](Card c, Card h) { return x.P(c) > 0 && x.S(c) < x.S(h); });
}

// F8. Near the end, discard from a suit the opponent cannot answer or where the mover's top
// card already rules.
int F8(X& x) {
    if (!(x.tricks() == 17 || (x.tricks() == 16 && x.suitsHeld() >= 3))) return NoSlot;
    return x.pick(
        [&](int, Card c) {
            const Suit u = x.suit(c);
            if (x.beats(c) || u == x.suit(x.t0())) return false;
            if (x.t.oppCount[u] == 0) return true;
            const Card top = x.slotCard(x.t.topSlot[u]);
            return x.tricks() == 17 && top == x.t.topLive[u] && c != top && x.t.ownCount[u] < 3;
        },
        [&](Card c, Card h) { return x.P(c) < x.P(h) || (x.P(c) == x.P(h) && x.S(c) < x.S(h)); });
}

// F9. Talon empty, two cards of the led suit: beat with the lower one, not a two.
int F9(X& x) {
    if (!x.talonEmpty() || !x.anyBeats()) return NoSlot;
    return x.last([&](int, Card c) {
        const Suit u = x.suit(c);
        return x.beats(c) && u == x.suit(x.t0()) && x.t.ownCount[u] == 2 && !X::isTwo(c) &&
               c != x.t.topLive[u] && x.t.strongCount[u] > 0;
    });
}

// F10. Talon empty, two cards of the led suit: beat with the two when it is not the top.
int F10(X& x) {
    if (!x.talonEmpty() || !x.anyBeats()) return NoSlot;
    return x.last([&](int, Card c) {
        const Suit u = x.suit(c);
        return x.beats(c) && u == x.suit(x.t0()) && x.t.ownCount[u] == 2 && X::isTwo(c) && c != x.t.topLive[u];
    });
}

// F11. Give a worthless card while the suit's ace is out.
int F11(X& x) {
    return x.first([&](int k, Card c) {
        return !x.beats(c) && x.P(c) == 0 && x.t.highCardOut[static_cast<std::size_t>(k)];
    });
}

constexpr std::array<TressetteRule, 11> rules = {{
    {"F1", F1}, {"F2", F2}, {"F3", F3}, {"F4", F4}, {"F5", F5}, {"F6", F6},
    {"F7", F7}, {"F8", F8}, {"F9", F9}, {"F10", F10}, {"F11", F11},
}};

} // namespace

std::span<const TressetteRule> followingRules() { return rules; }

} // namespace qel
