// Following rules: at least one card is on the table.
#include <array>

#include "players/briscola_rule_walk.h"
#include "players/briscola_rules.h"

namespace qel {
namespace {

using T = const BriscolaTerms;
using X = BriscolaTerms;

// The mover's points with the trick and card s: more than 60, or exactly 60 without spending
// the strongest live trump.
bool takesItToSixty(T& x, int s) {
    // Example: mine 45, table 10 and card 5 make exactly 60. That counts only when card s is not
    // the highest live trump.
    const int sum = x.mine() + x.table() + x.Ps(s);
    // A mover already at 61 or more never qualifies.
    return x.mine() < 61 && (sum > 60 || (sum == 60 && !x.is(s, x.HLT())));
}

// Unlike takesItToSixty, exactly 60 is enough even with the highest live trump. Example: mine 50,
// table 4, card 6.
bool reachesSixty(T& x, int s) { return x.mine() <= 60 && x.mine() + x.table() + x.Ps(s) >= 60; }

// F1, F2: the top trump takes the trick while a stronger trump is still live.
bool topTakesBelowHighest(T& x, int s) { return x.isTop(s) && !x.is(s, x.HLT()) && x.beats(s); }

// Playing last, the trick is taken with the weakest qualifying trump; earlier in the trick, with
// the strongest.
int pickF9(T& x, const SlotList& c) { return x.last() ? pickWeakest(x, c) : pickStrongest(x, c); }

// F14: the last slot with a side ace or three that beats, counted only without trumps and
// with more than two side aces and threes.
int lastBeatingSideHigh(T& x) {
    // Only a mover holding no trumps and more than two side aces and threes gets a slot.
    if (x.holdsTrump() || x.a.sideAceThreeCount <= 2) return EmptySlot;
    int m = EmptySlot;
    // Later matches overwrite earlier ones, so the highest beating slot is returned.
    for (int s = 0; s < x.handSize(); ++s)
        if (x.side(s) && (x.ace(s) || x.three(s)) && x.beats(s)) m = s;
    return m;
}

// bottomIs is false when HLT is EmptySlot.
bool bottomIsHighestAndWorth10(T& x) { return x.bottomIs(x.HLT()) && x.P(x.bottom()) > 9; }
// Keeping means a bottom worth at least 4 points, or the highest live trump.
bool bottomWorthKeeping(T& x) { return x.P(x.bottom()) >= 4 || x.bottomIs(x.HLT()); }

// F18, F19: the mover holds the highest free trump and it beats.
bool holdsWinningFreeTop(X& x) {
    // Either the trick brings the mover to 46 or more, or, before the final draw, more than two
    // aces and threes are held.
    return x.isDouble() && x.pos() == 1 && x.topIs(x.HFT()) && x.beats(x.a.topTrumpSlot) &&
           (x.mine() + x.table() >= 46 || (!x.a.finalDraw && x.a.aceThreeCount > 2));
}

// F21, F22: the mover led a trump that is winning; draws m, k and z afresh.
bool ledTrumpHolds(X& x) {
    // Returns before any draw when there is no free trump or the mover is not winning. F21 and F22
    // each call this, so each draws its own m, k and z.
    if (x.HFT() == EmptySlot || !x.winning()) return false;
    // The three draws happen in this order whatever the later tests decide.
    x.draw.m = x.randomBelow(4);
    x.draw.k = x.randomBelow(8);
    x.draw.z = x.randomBelow(2);
    const Card t0 = x.t0();
    // Only the third card of a double trick, with a side ace or three held and a trump led first.
    if (!(x.isDouble() && x.pos() == 2 && x.a.sideAceThreeCount > 0 && x.trumpCard(t0))) return false;
    const bool answerOrFree = t0 == x.a.answerTrump || t0 == x.HFT();
    if (!(x.P(x.t1()) < 10 || answerOrFree)) return false;
    const int m = x.draw.m;
    // Strength above 1 always passes, strength 1 passes for m of 0 or 1 (half the draws), and
    // strength 0 passes only for m of 0 (one in four).
    const bool lowRank = x.S(t0) > 1 || (x.S(t0) == 1 && m < 2) || (x.S(t0) == 0 && m == 0);
    // Example: theirs 25 with k of 3 gives 25 < 26, which passes. The table must be under 4
    // points, or under 10 when z is 0.
    const bool cheap = x.P(t0) == 0 && x.theirs() < 23 + x.draw.k && lowRank &&
                       (x.table() < 4 || (x.table() < 10 && x.draw.z == 0));
    return x.P(t0) > 0 || answerOrFree || cheap;
}

// F28, F29: a losing side card that keeps the trick small (the rows ask only side cards).
bool smallLoser(T& x, int s) { return !x.beats(s) && x.table() + x.Ps(s) <= 19; }
// A double trick gives the most points of the losing side cards, an ordinary trick the least.
int pickF28(T& x, const SlotList& c) { return x.isDouble() ? pickMostPoints(x, c) : pickLeastPoints(x, c); }

// F33, F34: which trump takes a valuable trick. The walk starts from the top trump.
bool trumpForTrickWhen(T& x) {
    // Taking is considered when the opponent is winning, in ordinary Briscola, or when trumps are
    // still out and the led card is not a trump.
    return x.losing() || x.ordinary() || (x.a.trumpOutstanding && !x.trumpCard(x.t0()));
}

int walkTrumpForTrick(T& x, const SlotList& c) {
    // h starts at the top trump slot whether or not that slot is among the candidates, so it can
    // be returned when no candidate moves it.
    int h = x.a.topTrumpSlot;
    for (int s : c) {
        if (x.ordinary() || x.pos() == 3) {
            // Moves only to a trump at least two strength steps weaker. With h at strength 9,
            // strength 7 moves and strength 8 does not.
            if (x.Ss(s) + 1 < x.Ss(h)) h = s;
        }
        if (x.isDouble() && x.pos() == 2) {
            // Moves to a non-top trump with strength at least Ss(h) - 1 when the trick is under 16
            // points.
            if (x.table() < 16 && x.Ss(h) < x.Ss(s) + 2 && !x.isTop(s)) h = s;
            // The second free trump replaces h when the highest free trump is the highest live
            // one, but a later candidate can still move h.
            if (x.is(s, x.SFT()) && x.HFT() == x.HLT()) h = s;
        }
    }
    return h;
}

// F33: in the trick before the talon runs out a small trick is given the cheapest card instead.
int walkF33(T& x, const SlotList& c) {
    const int taken = walkTrumpForTrick(x, c);
    // A trick of at most 15 points, at the final draw, with a bottom worth keeping, from the third
    // card on.
    if (!(x.table() <= 15 && x.a.finalDraw && bottomWorthKeeping(x) && x.pos() >= 2)) return taken;
    int cheapest = EmptySlot;
    // The cheapest slot is sought among all occupied slots, not only the candidates, and a tie
    // keeps the lower slot.
    for (int s = 0; s < x.handSize(); ++s)
        if (x.occupied(s) && (cheapest == EmptySlot || x.Ps(s) < x.Ps(cheapest))) cheapest = s;
    return cheapest;
}

// Order decides which rule wins and which draws are made: F15, F16, F21, F22, F31 and F38 draw in
// their applies, but only when a decision reaches them.
constexpr std::array<BriscolaRule, 39> followingRules{{
    {"F1", Double3, AnySlot, [](X& x) { return x.isDouble() && x.pos() == 3 && x.talonEmpty() && x.losing() && x.holdsTrump(); },
     topTakesBelowHighest, Pick::First},
    {"F2", Ordinary1, AnySlot,
     [](X& x) {
         return x.ordinary() && x.pos() == 1 && x.tricksDone() == 18 && x.talonEmpty() && x.holdsTrump();
     },
     topTakesBelowHighest, Pick::First},
    {"F3", Double1, AnySlot, [](X& x) { return x.isDouble() && x.pos() == 1 && x.holdsTrump() && x.HFT() != EmptySlot; },
     [](T& x, int s) { return briscolaReachesWithTop(x, s, x.table()); }, Pick::MostPoints},
    {"F4", Double3, AnySlot,
     [](X& x) {
         // The mover is winning the last card of a double trick with the talon empty. Any occupied
         // slot is a candidate, and the most points go on.
         return x.isDouble() && x.pos() == 3 && x.winning() && x.talonEmpty() && x.holdsTrump() && !x.topIs(x.HLT());
     },
     [](T&, int) { return true; }, Pick::MostPoints},
    {"F5", LastCard, Sides, [](X& x) { return x.last(); },
     [](T& x, int s) { return x.beats(s) && reachesSixty(x, s); }, Pick::MostPoints},
    {"F6", LastCard, Trumps, [](X& x) { return x.last(); },
     [](T& x, int s) { return x.beats(s) && reachesSixty(x, s); }, Pick::MostPoints},
    {"F7", Double2, Sides, [](X& x) { return x.pos() == 2 && x.a.finalDraw; },
     [](T& x, int s) {
         // A side card worth 10 or more qualifies only when the bottom is the highest live trump
         // worth more than 9. Either the card beats or the mover is already winning.
         return (x.Ps(s) < 10 || bottomIsHighestAndWorth10(x)) && (x.beats(s) || x.winning()) &&
                reachesSixty(x, s);
     },
     Pick::MostPoints},
    {"F8", Double2, Trumps,
     [](X& x) {
         return x.pos() == 2 && x.holdsTrump() && x.talonEmpty() && x.SFT() != EmptySlot && x.a.trumpCount > 1;
     },
     [](T& x, int s) { return x.beats(s) && !x.is(s, x.SFT()) && takesItToSixty(x, s); },
     Pick::Strongest},
    {"F9", Ordinary1 | Double2 | Double3, Trumps, [](X& x) { return x.pos() >= (x.ordinary() ? 1 : 2) && x.holdsTrump(); },
     [](T& x, int s) {
         // A trump worth 10 or more is spent only when it is the highest free trump, the mover is
         // losing, the bottom is worth 11, or the mover plays last.
         const bool worth = x.is(s, x.HFT()) || x.losing() || x.Ps(s) < 10 || x.P(x.bottom()) == 11 || x.last();
         return x.beats(s) && worth && takesItToSixty(x, s);
     },
     Pick::Walk, pickF9},
    {"F10", Double2 | Double3, Trumps, [](X& x) { return x.isDouble() && x.pos() >= 2 && x.talonEmpty(); },
     [](T& x, int s) { return x.beats(s) && !x.isTop(s) && x.table() <= 14; }, Pick::Strongest},
    {"F11", Double2, Sides, [](X& x) { return x.pos() == 2 && !x.a.trumpOutstanding && x.winning(); },
     [](T& x, int s) { return x.ace(s); }, Pick::First},
    {"F12", Double2, Sides, [](X& x) { return x.pos() == 2 && !x.a.trumpOutstanding && x.winning(); },
     [](T& x, int s) { return x.threeWithAceKnown(s); }, Pick::First},
    {"F13", Double2 | Double3, Trumps,
     [](X& x) {
         return x.isDouble() && x.pos() >= 2 && x.talonEmpty() && !x.a.trumpOutstanding && x.SFT() != EmptySlot;
     },
     [](T& x, int s) { return x.beats(s); }, Pick::Weakest},
    {"F14", Double1, Sides,
     [](X& x) {
         // F14 applies when the led card is a trump or no side ace or three beats.
         // lastBeatingSideHigh gives EmptySlot for a mover holding trumps, so such a mover also
         // passes.
         if (!(x.isDouble() && x.pos() == 1)) return false;
         const int m = lastBeatingSideHigh(x);
         return x.a.sideAceThreeCount > 2 && (x.trumpCard(x.t0()) || m == EmptySlot);
     },
     [](T& x, int s) { return x.Ps(s) > 9; }, Pick::Weakest},
    {"F15", AnyFollowing, Sides,
     [](X& x) {
         // w, from 0 to 5, is drawn every time F15 is tried, before any condition.
         x.draw.w = x.randomBelow(6);
         // Example: third card with 15 on the table. Theirs at 14 gives 29, under 30 for any w;
         // theirs at 18 gives 33 and needs w of at least 4.
         const bool small = x.table() < 10 || (x.pos() == 2 && x.table() < 20 && x.bottomIs(x.HLT()) &&
                                               x.theirs() + x.table() < 30 + x.draw.w);
         return small && x.a.finalDraw && bottomWorthKeeping(x) && x.pos() >= 2 && x.winning();
     },
     [](T&, int) { return true; }, Pick::MostPoints},
    {"F16", AnyFollowing, Sides,
     [](X& x) {
         // F16 draws its own w, independent of F15's.
         x.draw.w = x.randomBelow(6);
         return x.table() < 10 && x.bottomIs(x.SLT()) && x.theirs() + x.table() < 30 + x.draw.w && x.a.finalDraw &&
                x.pos() >= 2 && x.winning();
     },
     [](T&, int) { return true; }, Pick::MostPoints},
    {"F17", Double2 | Double3, AnySlot,
     [](X& x) {
         // With a small trick and a bottom worth keeping at the final draw, a non-beating card
         // with the least points is given.
         return (x.losing() || x.pos() == 2) && x.table() < 16 && x.a.finalDraw && bottomWorthKeeping(x) &&
                x.pos() >= 2;
     },
     [](T& x, int s) { return !x.beats(s); }, Pick::LeastPoints},
    {"F18", Double1, Sides, holdsWinningFreeTop, [](T& x, int s) { return x.ace(s); }, Pick::First},
    {"F19", Double1, Sides, holdsWinningFreeTop, [](T& x, int s) { return x.three(s); }, Pick::First},
    {"F20", Double1, Sides,
     [](X& x) {
         if (!(x.isDouble() && x.pos() == 1 && x.a.sideAceThreeCount > 0 && x.holdsTrump())) return false;
         if (!x.beats(x.a.topTrumpSlot)) return false;
         const int sat = x.a.sideAceThreeCount;
         const int pTop = x.P(x.top());
         // The top trump has points, fewer than two side aces and threes are held (or exactly two
         // with the top worth more than 9), the trick is under 10 points, and the top is not the
         // highest live trump.
         const bool cheapTop = pTop > 0 && (sat < 2 || (sat == 2 && pTop > 9)) && x.table() < 10 && !x.topIs(x.HLT());
         // Alternatively the top is the highest free trump and more than one side ace or three, or
         // more than one trump, is held.
         const bool freeTop = x.topIs(x.HFT()) && (sat > 1 || x.a.trumpCount > 1);
         return cheapTop || freeTop;
     },
     [](T& x, int s) { return x.ace(s) || x.three(s); }, Pick::First},
    {"F21", AnyFollowing, Sides, ledTrumpHolds, [](T& x, int s) { return x.ace(s); }, Pick::First},
    {"F22", AnyFollowing, Sides,
     ledTrumpHolds, [](T& x, int s) { return x.ace(s) || x.three(s); }, Pick::First},
    {"F23", Double3, Sides,
     [](X& x) { return x.isDouble() && x.pos() == 3 && x.winning(); }, [](T&, int) { return true; },
     Pick::MostPoints},
    {"F24", LastCard, Sides, [](X& x) { return x.last() && x.losing() && x.theirs() <= 60 && x.theirs() + x.table() >= 60; },
     [](T& x, int s) { return x.beats(s); }, Pick::MostPoints},
    {"F25", AnyFollowing, Trumps,
     [](X& x) { return x.losing() && x.theirs() <= 60 && x.theirs() + x.table() >= 60 && x.table() >= 1; },
     [](T& x, int s) { return x.beats(s) && !x.is(s, x.HLT()); }, Pick::Weakest},
    {"F26", LastCard, Sides, [](X& x) { return x.last(); },
     [](T& x, int s) { return x.ace(s) && (x.beats(s) || x.winning()); }, Pick::First},
    {"F27", LastCard, Sides, [](X& x) { return x.last(); },
     [](T& x, int s) { return x.three(s) && (x.beats(s) || x.winning()); }, Pick::First},
    {"F28", Ordinary1 | Double2, Sides,
     [](X& x) {
         // In ordinary Briscola, or on the third card of a double trick while the mover is
         // winning.
         return x.a.finalDraw && bottomIsHighestAndWorth10(x) && (x.ordinary() || (x.pos() == 2 && x.winning()));
     },
     smallLoser, Pick::Walk, pickF28},
    {"F29", Ordinary1 | Double2 | Double3, Sides,
     [](X& x) {
         // The top trump is the highest live one and less than two strength steps above the bottom
         // card.
         return x.holdsTrump() && x.a.finalDraw && x.topIs(x.HLT()) && x.S(x.top()) < x.S(x.bottom()) + 2 &&
                (x.ordinary() || x.pos() == 3 || (x.pos() == 2 && x.winning()));
     },
     smallLoser, Pick::Walk, pickF28},
    {"F30", Double3, Sides, [](X& x) { return x.isDouble() && x.pos() == 3 && x.table() > 9; },
     [](T& x, int s) { return x.beats(s); }, Pick::MostPoints},
    {"F31", AnyFollowing, Sides,
     [](X& x) {
         // c is 0 in one draw of six, which lets the rule apply at any position before the final
         // draw.
         x.draw.c = x.randomBelow(6);
         return !x.a.finalDraw &&
                (x.pos() == 2 || x.draw.c == 0 || (!x.a.ledSuitAceThree && x.a.sideAceThreeCount >= 1));
     },
     [](T& x, int s) {
         // Ordinary Briscola needs more than 4 points with card s; a double trick needs the second
         // or third card.
         const bool kind = (x.ordinary() && x.table() + x.Ps(s) > 4) || (x.isDouble() && (x.pos() == 1 || x.pos() == 2));
         return (x.Ps(s) < 10 || x.ordinary()) && x.beats(s) && x.table() < 10 && kind;
     },
     Pick::MostPoints},
    {"F32", Double1, Trumps,
     [](X& x) {
         const int sat = x.a.sideAceThreeCount;
         // Two or more side aces and threes, or exactly one when the led suit holds no ace or
         // three of the mover's.
         return !x.a.finalDraw && x.isDouble() && x.pos() == 1 && (sat >= 2 || (sat == 1 && !x.a.ledSuitAceThree));
     },
     [](T& x, int s) { return x.Ps(s) <= 9 && x.beats(s) && !x.is(s, x.HLT()); }, Pick::Weakest},
    {"F33", Ordinary1 | Double2 | Double3, Trumps,
     [](X& x) { return x.holdsTrump() && !(x.a.finalDraw && bottomIsHighestAndWorth10(x)); },
     [](T& x, int s) {
         // The applies check has already excluded the final draw with the highest live trump worth
         // 10 or more at the bottom.
         return x.beats(s) && x.table() > 9 && (x.ordinary() || x.pos() >= 2) && trumpForTrickWhen(x);
     },
     Pick::Walk, walkF33},
    {"F34", Ordinary1 | Double2 | Double3, Trumps, [](X& x) { return x.holdsTrump(); },
     [](T& x, int s) {
         // In a double trick, a top trump worth exactly 10 allows taking only if it is also the
         // highest free trump.
         const bool when = x.ordinary() || (x.pos() >= 2 && (x.P(x.top()) != 10 || x.topIs(x.HFT())));
         return x.beats(s) && x.table() > 19 && when && trumpForTrickWhen(x);
     },
     Pick::Walk, walkTrumpForTrick},
    {"F35", Double2, Sides, [](X& x) { return x.pos() == 2 && x.a.aceThreeCount > 2; },
     [](T& x, int s) { return x.three(s) && x.beats(s); }, Pick::First},
    {"F36", Double2, Sides, [](X& x) { return x.pos() == 2 && x.a.sideAceThreeCount > 2; },
     [](T& x, int s) { return x.ace(s) && x.beats(s); }, Pick::First},
    {"F37", Double2, AnySlot, [](X& x) { return !x.a.finalDraw && !x.talonEmpty() && x.pos() == 2 && x.losing(); },
     [](T& x, int s) { return !x.is(s, x.HLT()) && x.beats(s) && x.Ps(s) <= 2; }, Pick::Weakest},
    {"F38", AnyFollowing, Sides,
     [](X& x) {
         // y is drawn from 0 to 3. When fewer than two aces and threes are held, the rule applies
         // only for y of 0, one in four.
         x.draw.y = x.randomBelow(4);
         return x.table() < 10 && !x.a.finalDraw && x.theirs() < 30 && x.pos() == 2 &&
                (x.a.aceThreeCount >= 2 || x.draw.y == 0);
     },
     [](T& x, int s) {
         // Card s takes if it beats, or if the mover is already winning a trick led with a trump.
         const bool takes = x.beats(s) || (x.winning() && x.trumpCard(x.t0()));
         return takes && (x.ace(s) || x.threeWithAceKnown(s));
     },
     Pick::LeastPoints},
    {"F39", AnyFollowing, Sides,
     nullptr, [](T& x, int s) { return !x.beats(s) && x.Ps(s) == 0 && x.highCardOut(s); },
     Pick::First},
}};

} // namespace

const BriscolaRuleList& briscolaFollowingRules() {
    // Built on first use from the same table that firstFollowingRule walks.
    static const BriscolaRuleList list(followingRules);
    return list;
}

int firstFollowingRule(BriscolaTerms& x, std::string_view& name) { return briscola_walk::firstRow<followingRules>(x, name); }

} // namespace qel
