// Leading rules L1-L23: the table is empty, every occupied slot may be led.
#include <cstdlib>

#include "players/madrasso_rules.h"

namespace qel {
namespace {
constexpr Rank Ace = 0, Three = 2, Cavallo = 8, Re = 9;
constexpr int Limit = 400;
constexpr int Ceiling = 401;
} // namespace

using MP = MadrassoPlayer;

const std::array<MadrassoPlayer::Rule, 23> MadrassoRuleTables::leading = {{
    {"L1", &MP::ruleOf<&MP::L1>}, {"L2", &MP::ruleOf<&MP::L2>},
    {"L3", &MP::ruleOf<&MP::L3>}, {"L4", &MP::ruleOf<&MP::L4>},
    {"L5", &MP::ruleOf<&MP::L5>}, {"L6", &MP::ruleOf<&MP::L6>},
    {"L7", &MP::ruleOf<&MP::L7>}, {"L8", &MP::ruleOf<&MP::L8>},
    {"L9", &MP::ruleOf<&MP::L9>}, {"L10", &MP::ruleOf<&MP::L10>},
    {"L11", &MP::ruleOf<&MP::L11>}, {"L12", &MP::ruleOf<&MP::L12>},
    {"L13", &MP::ruleOf<&MP::L13>}, {"L14", &MP::ruleOf<&MP::L14>},
    {"L15", &MP::ruleOf<&MP::L15>}, {"L16", &MP::ruleOf<&MP::L16>},
    {"L17", &MP::ruleOf<&MP::L17>}, {"L18", &MP::ruleOf<&MP::L18>},
    {"L19", &MP::ruleOf<&MP::L19>}, {"L20", &MP::ruleOf<&MP::L20>},
    {"L21", &MP::ruleOf<&MP::L21>}, {"L22", &MP::ruleOf<&MP::L22>},
    {"L23", &MP::ruleOf<&MP::L23>},
}};

// Lead the strongest live trump when its points win the match.
int MadrassoPlayer::L1() {
    const Card hlt = m.highestLiveTrump;
    if (!isCard(hlt) || myTotal() > Ceiling) return EmptySlot;
    const Suit ts = trumpSuit();
    const bool aceAndThree = held(cardOf(ts, Ace)) && held(cardOf(ts, Three));
    const int after = myTotal() + P(hlt);
    if (!(after > Limit || (after >= 391 && aceAndThree))) return EmptySlot;
    return slotOf(hlt);
}

// Last two tricks, the opponent holds no trump: lead the side card, keep the trump.
int MadrassoPlayer::L2() {
    if (tricks() != 18 || !talonEmpty() || trump(o1()) || trump(o2())) return EmptySlot;
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || !legal(k)) continue;
        if (c == m2() && trump(m1())) return k;
        if (c == m1() && trump(m2())) return k;
    }
    return EmptySlot;
}

int MadrassoPlayer::L3() { return lastTwoQualifying(true); }
int MadrassoPlayer::L4() { return lastTwoQualifying(false); }

// L3 (winBoth): a lead after which the opponent, whatever legal card it answers with, takes
// neither trick. L4: a lead the opponent takes, after which the mover takes the last trick.
int MadrassoPlayer::lastTwoQualifying(bool winBoth) {
    if (tricks() != 18 || !talonEmpty()) return EmptySlot;
    const Card a = m1(), b = m2(), x = o1(), y = o2();
    if (!isCard(a) || !isCard(b)) return EmptySlot;
    const auto opp = static_cast<std::size_t>(f.opponent());
    const int xs = m.endSlot[opp][0], ys = m.endSlot[opp][1];
    auto reply = [&](int oslot) { return oslot != EmptySlot && f.w.opponentReply[static_cast<std::size_t>(oslot)]; };
    f.MarkOpponentReplies(b);
    const bool xAnswersB = reply(xs), yAnswersB = reply(ys);
    f.MarkOpponentReplies(a);
    const bool xAnswersA = reply(xs), yAnswersA = reply(ys);
    auto bc = [&](Card c, Card other) { return beatsCard(c, other); };
    const int slotA = slotOf(a), slotB = slotOf(b);

    if (winBoth) {
        const bool qb = (yAnswersB && !bc(x, a) && !bc(y, b)) || (xAnswersB && !bc(y, a) && !bc(x, b));
        const bool qa = (yAnswersA && !bc(x, b) && !bc(y, a)) || (xAnswersA && !bc(y, b) && !bc(x, a));
        if (qa != qb) return qa ? slotA : slotB;
        if (!qa) return EmptySlot;
        if (suit(a) == suit(b)) return S(a) < S(b) ? slotA : slotB;
        return slotA > slotB ? slotA : slotB;
    }

    bool qb = false, qa = false;
    int valueB = 0, valueA = 0;
    if (yAnswersB && bc(a, x) && bc(y, b)) qb = true, valueB = P(a) + P(x);
    if (xAnswersB && bc(a, y) && bc(x, b)) qb = true, valueB = P(a) + P(y);
    if (yAnswersA && bc(b, x) && bc(y, a)) qa = true, valueA = P(b) + P(x);
    if (xAnswersA && bc(b, y) && bc(x, a)) qa = true, valueA = P(b) + P(y);
    if (qa != qb) return qa ? slotA : slotB;
    if (!qa) return EmptySlot;
    const bool sameSuit = suit(x) == suit(y);
    if (sameSuit && P(b) == 10) return slotB;
    if (valueB < valueA || (P(a) == 10 && sameSuit)) return slotA;
    return slotB;
}

// Last two tricks: the weakest side card of a suit the opponent lacks.
int MadrassoPlayer::L5() {
    if (tricks() != 18) return EmptySlot;
    return pick([&](Card c, int) { return side(c) && oppVoid(suit(c)); }, By::Weakest);
}

// The opponent's lone card of a suit it had lacked: catch it with the ace.
int MadrassoPlayer::L6() {
    const Card l = lone();
    if (talonEmpty() || !isCard(l) || count(m.oppCount, suit(l)) != 1) return EmptySlot;
    const Suit su = suit(l);
    return pick(
        [&](Card c, int) {
            if (c != cardOf(su, Ace)) return false;
            return rankOfCard(l) == Three ||
                   (side(c) && (count(m.strongCount, su) == 2 || played(cardOf(su, Three))));
        },
        By::First);
}

// ... with a side three when the lone card is not the ace.
int MadrassoPlayer::L7() {
    const Card l = lone();
    if (talonEmpty() || !isCard(l) || rankOfCard(l) == Ace || count(m.oppCount, suit(l)) != 1) return EmptySlot;
    return pick([&](Card c, int) { return c == cardOf(suit(l), Three) && side(c); }, By::First);
}

// ... the lone card is the ace: draw it out with a cheap card of the suit.
int MadrassoPlayer::L8() {
    const Card l = lone();
    if (talonEmpty() || !isCard(l) || rankOfCard(l) != Ace || count(m.oppCount, suit(l)) != 1) return EmptySlot;
    const Suit su = suit(l);
    return pick([&](Card c, int) { return suit(c) == su && (P(c) < 3 || (declared(su) && P(c) < 10)); },
                By::Weakest);
}

// Talon empty, the opponent's one trump is accounted for and the three is out: trump ace.
int MadrassoPlayer::L9() {
    const Suit ts = trumpSuit();
    if (!talonEmpty() || ts > 3) return EmptySlot;
    const bool oneLeft = m.oppCount[ts] == 1 && m.playedCount[ts] + m.ownCount[ts] + m.oppCount[ts] == 10 &&
                         !played(cardOf(ts, Three)) && !oppVoid(ts);
    if (!oneLeft) return EmptySlot;
    return pick([&](Card c, int) { return trump(c) && rankOfCard(c) == Ace; }, By::First);
}

// No trump can come back: cash a side ace.
int MadrassoPlayer::L10() {
    if (m.trumpOutstanding) return EmptySlot;
    return pick(
        [&](Card c, int) {
            if (!side(c) || rankOfCard(c) != Ace) return false;
            const Suit su = suit(c);
            const Card three = cardOf(su, Three);
            const bool threeGone = played(three) || held(three);
            const bool a = !talonEmpty() || threeGone || (count(m.oppCount, su) == 1 && talonEmpty());
            const bool figuresFree = !(played(cardOf(su, Re)) || held(cardOf(su, Re))) &&
                                     !(played(cardOf(su, Cavallo)) || held(cardOf(su, Cavallo)));
            const bool b = trumpSuit() <= 3 || figuresFree || threeGone;
            return a && b;
        },
        By::First);
}

// No trump can come back: cash a side three whose ace is gone or in hand.
int MadrassoPlayer::L11() {
    if (m.trumpOutstanding) return EmptySlot;
    return pick(
        [&](Card c, int) {
            if (!side(c) || rankOfCard(c) != Three) return false;
            const Card ace = cardOf(suit(c), Ace);
            return held(ace) || played(ace) || oppVoid(suit(c));
        },
        By::First);
}

// Before the last draw with a good face-up card: lead a weak side card to lose the trick.
int MadrassoPlayer::L12() {
    if (!faceUp() || !m.finalDraw || !(P(bottom()) >= 3 || bottomIsHighestLive())) return EmptySlot;
    const bool keepHigh = S(m.highestLiveTrump) < 8;
    return pick(
        [&](Card c, int) {
            const Rank r = rankOfCard(c);
            return side(c) && !(keepHigh && (r == Ace || r == Three));
        },
        By::Weakest);
}

// The opponent's lone card is a three: lead the ace of its suit.
int MadrassoPlayer::L13() {
    const Card l = lone();
    if (!isCard(l) || rankOfCard(l) != Three || count(m.oppCount, suit(l)) != 1) return EmptySlot;
    return pick([&](Card c, int) { return c == cardOf(suit(l), Ace); }, By::First);
}

// A cheap side card of a suit the opponent lacks.
int MadrassoPlayer::L14() {
    if (!holdsSideSuit([&](Suit u) { return oppVoid(u); })) return EmptySlot;
    return pick(
        [&](Card c, int) {
            if (!side(c) || !oppVoid(suit(c))) return false;
            return P(c) < 3 || (talonEmpty() && (tricks() > 15 || P(c) < 10));
        },
        By::Weakest);
}

// A side ace when it is safe or the score asks for it.
int MadrassoPlayer::L15() {
    if (!holdsSideSuit([&](Suit u) { return held(cardOf(u, Ace)) && !oppVoid(u); })) return EmptySlot;
    return pick(
        [&](Card c, int) {
            const Suit su = suit(c);
            if (!side(c) || rankOfCard(c) != Ace || oppVoid(su)) return false;
            const bool lastOfSuit = talonEmpty() && m.playedCount[su] + m.ownCount[su] + m.oppCount[su] == 10 &&
                                    m.oppCount[su] == 1;
            return lastOfSuit || m.strongCount[su] == 2 || played(cardOf(su, Three)) || myTotal() > 350 ||
                   theirTotal() > 350;
        },
        By::First);
}

// A card worth ten whose ace is gone (a three); a trump one only near the end of the match.
int MadrassoPlayer::L16() {
    return pick(
        [&](Card c, int) {
            const Suit su = suit(c);
            return P(c) > 9 && played(cardOf(su, Ace)) && !oppVoid(su) && (side(c) || myTotal() > 360);
        },
        By::First);
}

// Near the end of the match: lead the strongest live trump.
int MadrassoPlayer::L17() {
    const Card hlt = m.highestLiveTrump;
    if (!isCard(hlt) || myTotal() > Ceiling || myTotal() + P(hlt) < 380) return EmptySlot;
    return slotOf(hlt);
}

// Talon empty: a side card below an ace the opponent must hold alone.
int MadrassoPlayer::L18() {
    if (!talonEmpty()) return EmptySlot;
    return pick(
        [&](Card c, int) {
            const Suit su = suit(c);
            const Card ace = cardOf(su, Ace);
            return side(c) && rankOfCard(c) != Ace && m.oppCount[su] == 1 && !held(ace) && !played(ace);
        },
        By::Weakest);
}

// Talon empty: draw trumps with a cheap one.
int MadrassoPlayer::L19() {
    const Suit ts = trumpSuit();
    if (ts > 3 || !holdsTrump() || !talonEmpty() || top() == m.highestLiveTrump || held(cardOf(ts, Three)))
        return EmptySlot;
    const int mine = m.ownCount[ts], theirs = m.oppCount[ts];
    if (!(theirs >= mine || std::abs(theirs - mine) > 2)) return EmptySlot;
    return pick([&](Card c, int) { return trump(c) && P(c) < 10; }, By::Weakest);
}

// Talon empty: a side card of a suit whose ace and three are gone wins the match.
int MadrassoPlayer::L20() {
    if (!talonEmpty() || myTotal() > Ceiling) return EmptySlot;
    return pick(
        [&](Card c, int) {
            const Suit su = suit(c);
            return side(c) && played(cardOf(su, Ace)) && played(cardOf(su, Three)) && myTotal() + P(c) > Limit;
        },
        By::Strongest);
}

// Talon empty: the strongest side card of a suit without ace and three in hand.
int MadrassoPlayer::L21() {
    if (!talonEmpty()) return EmptySlot;
    return pick(
        [&](Card c, int) { return side(c) && !held(cardOf(suit(c), Ace)) && !held(cardOf(suit(c), Three)); },
        By::Strongest);
}

// Holding a trump: a side figure whose suit's high cards are gone.
int MadrassoPlayer::L22() {
    if (!holdsTrump()) return EmptySlot;
    return pick(
        [&](Card c, int k) {
            return side(c) && P(c) > 0 && P(c) < 10 && !m.highCardOut[static_cast<std::size_t>(k)] &&
                   (talonEmpty() || declared(suit(c)));
        },
        By::Strongest);
}

// A cheap side card whose suit's high cards are gone.
int MadrassoPlayer::L23() {
    return pick([&](Card c, int k) { return side(c) && P(c) <= 2 && !m.highCardOut[static_cast<std::size_t>(k)]; },
                By::Weakest);
}

} // namespace qel
