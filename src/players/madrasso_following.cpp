// Following rules F1-F17: the opponent has led.
#include "players/madrasso_rules.h"

namespace qel {
namespace {
constexpr Rank Ace = 0, Three = 2, Cavallo = 8, Re = 9;
constexpr int Limit = 400;   // a match is won by passing it
constexpr int Ceiling = 401;
} // namespace

using MP = MadrassoPlayer;

const std::array<MadrassoPlayer::Rule, 17> MadrassoRuleTables::following = {{
    {"F1", &MP::ruleOf<&MP::F1>}, {"F2", &MP::ruleOf<&MP::F2>},
    {"F3", &MP::ruleOf<&MP::F3>}, {"F4", &MP::ruleOf<&MP::F4>},
    {"F5", &MP::ruleOf<&MP::F5>}, {"F6", &MP::ruleOf<&MP::F6>},
    {"F7", &MP::ruleOf<&MP::F7>}, {"F8", &MP::ruleOf<&MP::F8>},
    {"F9", &MP::ruleOf<&MP::F9>}, {"F10", &MP::ruleOf<&MP::F10>},
    {"F11", &MP::ruleOf<&MP::F11>}, {"F12", &MP::ruleOf<&MP::F12>},
    {"F13", &MP::ruleOf<&MP::F13>}, {"F14", &MP::ruleOf<&MP::F14>},
    {"F15", &MP::ruleOf<&MP::F15>}, {"F16", &MP::ruleOf<&MP::F16>},
    {"F17", &MP::ruleOf<&MP::F17>},
}};

// Talon empty: take the trick with the top trump while it is not the strongest one left.
int MadrassoPlayer::F1() {
    if (!talonEmpty() || !holdsTrump()) return EmptySlot;
    const Card t = top();
    const bool take = P(t) > 0 && count(m.ownCount, trumpSuit()) < 5 && t != m.highestLiveTrump &&
                      legal(m.topTrumpSlot) && beats(t);
    return take ? m.topTrumpSlot : EmptySlot;
}

// Win the match with this trick: a side card, most points.
int MadrassoPlayer::F2() {
    if (!anyBeats() || myTotal() > Ceiling) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && beats(c) && myTotal() + table() + P(c) > Limit; },
                By::MostPoints);
}

// Win the match with this trick: a trump, the strongest.
int MadrassoPlayer::F3() {
    if (!holdsTrump() || !anyBeats() || myTotal() > Ceiling) return EmptySlot;
    return pick([&](Card c, int) { return trump(c) && beats(c) && myTotal() + table() + P(c) > Limit; },
                By::Strongest);
}

// Lose the trick before the last draw so as to draw the valuable face-up card.
int MadrassoPlayer::F4() {
    if (!faceUp() || !m.finalDraw || !(P(bottom()) >= 3 || bottomIsHighestLive())) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && !beats(c); }, By::LeastPoints);
}

// The opponent would win the match with this trick: take it with a side card.
int MadrassoPlayer::F5() {
    if (!anyBeats() || !losing() || theirTotal() > Ceiling || theirTotal() + table() <= Limit) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && beats(c); }, By::MostPoints);
}

// ... or with the weakest trump that does it, keeping the strongest live one.
int MadrassoPlayer::F6() {
    if (!anyBeats() || !losing() || theirTotal() > Ceiling || theirTotal() + table() <= Limit) return EmptySlot;
    return pick([&](Card c, int) { return trump(c) && beats(c) && c != m.highestLiveTrump; }, By::Weakest);
}

// Last two tricks: take this one with the card that leaves the other safe for the last.
int MadrassoPlayer::F7() {
    if (tricks() != 18 || !talonEmpty()) return EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k)) continue;
        if (c == m2() && !beatsCard(o1(), m1()) && beatsCard(m2(), t0())) return k;
        if (c == m1() && !beatsCard(o1(), m2()) && beatsCard(m1(), t0())) return k;
    }
    return EmptySlot;
}

// Last two tricks, both cards beat the opponent's last: give away the cheaper now.
int MadrassoPlayer::F8() {
    if (tricks() != 18 || !beatsCard(m1(), o1()) || !beatsCard(m2(), o1())) return EmptySlot;
    return slotOf(P(m1()) < P(m2()) ? m1() : m2());
}

// Last two tricks: keep the card that beats the opponent's last, play the one that loses now.
int MadrassoPlayer::F9() {
    if (tricks() != 18) return EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k)) continue;
        if (c == m2() && beatsCard(m1(), o1()) && !beatsCard(m2(), t0())) return k;
        if (c == m1() && beatsCard(m2(), o1()) && !beatsCard(m1(), t0())) return k;
    }
    return EmptySlot;
}

// Take with an ace when it is safe or the score asks for it.
int MadrassoPlayer::F10() {
    if (!anyBeats()) return EmptySlot;
    return pick(
        [&](Card c, int) {
            if (rankOfCard(c) != Ace || !beats(c)) return false;
            const Suit su = suit(c);
            const Card three = cardOf(su, Three);
            const bool threeAccounted = count(m.playedCount, su) + count(m.ownCount, su) == 9 &&
                                        (!seen(three) || played(three)) && !talonEmpty();
            const bool worth = threeAccounted || count(m.strongCount, su) == 2 || t0() == three ||
                               played(three) || myTotal() > 390 || theirTotal() > 350;
            const bool affordable = side(c) || t0() == three || myTotal() > 360;
            return worth && affordable;
        },
        By::First);
}

// Take with a three, a trump one only near the end of the match.
int MadrassoPlayer::F11() {
    if (m.finalDraw || !anyBeats()) return EmptySlot;
    return pick([&](Card c, int) { return rankOfCard(c) == Three && beats(c) && (side(c) || myTotal() > 380); },
                By::First);
}

// Before the last draw with an ace or three of trump face up: lose cheaply to draw it.
int MadrassoPlayer::F12() {
    if (!faceUp() || !m.finalDraw || !bottomIsHighestLive() || P(bottom()) <= 9) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && !beats(c) && table() + P(c) <= 19; }, By::LeastPoints);
}

// Before the last draw, holding the strongest live trump just above the face-up card.
int MadrassoPlayer::F13() {
    if (!holdsTrump() || !faceUp() || !m.finalDraw || top() != m.highestLiveTrump || S(top()) >= S(bottom()) + 2)
        return EmptySlot;
    return pick([&](Card c, int) { return side(c) && !beats(c) && table() + P(c) <= 19; }, By::MostPoints);
}

// Take with a side cavallo or re when its marriage no longer matters.
int MadrassoPlayer::F14() {
    if (m.finalDraw || talonEmpty() || !anyBeats()) return EmptySlot;
    return pick(
        [&](Card c, int) {
            const Suit su = suit(c);
            const Rank r = rankOfCard(c);
            return side(c) && (r == Cavallo || r == Re) && beats(c) &&
                   (declared(su) || seen(cardOf(su, Re)) || t0() == cardOf(su, Cavallo));
        },
        By::MostPoints);
}

// Take with a safe side card other than an ace.
int MadrassoPlayer::F15() {
    if (!anyBeats()) return EmptySlot;
    return pick(
        [&](Card c, int k) {
            const Suit su = suit(c);
            const Rank r = rankOfCard(c);
            if (!side(c) || !beats(c) || r == Ace) return false;
            const bool safe = !m.highCardOut[static_cast<std::size_t>(k)] || (count(m.oppCount, su) < 3 && talonEmpty());
            const bool figureFree = (r != Cavallo && r != Re) || talonEmpty() || declared(su) ||
                                    rankOfCard(t0()) == Cavallo || played(cardOf(suit(t0()), Re));
            return safe && figureFree;
        },
        By::MostPoints);
}

// Trump a trick worth more than 9 with a trump well below the top one.
int MadrassoPlayer::F16() {
    if (!holdsTrump() || !anyBeats()) return EmptySlot;
    if (m.finalDraw && ((bottomIsHighestLive() && P(bottom()) > 9) || !faceUp())) return EmptySlot;
    if (table() <= 9 || !(losing() || (m.trumpOutstanding && !trump(t0())))) return EmptySlot;
    int held = EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k) || !trump(c) || !beats(c)) continue;
        if (held == EmptySlot) held = m.topTrumpSlot;
        if (S(c) + 1 < S(card(held))) held = k;
    }
    if (held == EmptySlot) return EmptySlot;
    if (faceUp() && m.finalDraw && (P(bottom()) >= 3 || bottomIsHighestLive())) {
        for (int k = 0; k < 10; ++k) {
            const Card c = card(k);
            if (isCard(c) && legal(k) && !beats(c) && P(c) < P(card(held))) held = k;
        }
    }
    return held;
}

// Throw the strongest worthless side card that could be beaten anyway.
int MadrassoPlayer::F17() {
    return pick([&](Card c, int k) { return side(c) && !beats(c) && P(c) == 0 && m.highCardOut[static_cast<std::size_t>(k)]; },
                By::Strongest);
}

} // namespace qel
