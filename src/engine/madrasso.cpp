/*
 * Implements the two-player Madrasso rules as free functions over TableState, reading suit,
 * strength and points from its card tables. The mover's hand is the ten slots of hands from
 * handBase, and mayPlayMadrasso refreshes isTrump for them as a side effect. A trick is settled by
 * testing the second card against the led one: the winner becomes leaderSeat and gains the points.
 * handPoints are later folded into matchScore, and passing 400 sets matchOver and stops the hand
 * with tricksDone 20 and talonCount 0.
 */
#include "engine/madrasso.h"

namespace qel {

// Built on the first call; every later call returns the same object.
const MadrassoTexts& englishMadrassoTexts() {
    static const MadrassoTexts texts;
    return texts;
}

namespace {

Suit suitOf(const TableState& s, Card c) { return s.tables.suitOf[c]; }
int strengthOf(const TableState& s, Card c) { return s.tables.strengthOf[c]; }
int pointsOf(const TableState& s, Card c) { return s.tables.pointsOf[c]; }

bool isTrump(const TableState& s, Card c) {
    // While trumpSuit is EmptySlot, before the trump is chosen, no card counts as a trump.
    return isCard(c) && s.trumpSuit != EmptySlot && suitOf(s, c) == s.trumpSuit;
}

Card moverCard(const TableState& s, int slot) {
    return s.hands[static_cast<std::size_t>(s.handBase + slot)];
}

bool moverHoldsSuit(const TableState& s, Suit suit) {
    for (int k = 0; k < 10; ++k) {
        const Card c = moverCard(s, k);
        if (isCard(c) && suitOf(s, c) == suit) return true;
    }
    return false;
}

} // namespace

MadrassoDealPlan madrassoDealPlan(bool deckCut, bool turnedRound) {
    // Three cases. Not cut: the bottom card is shown lying sideways. Turned round: it is shown
    // upright. Split: it is revealed later and stands upright.
    if (!deckCut) return {true, false, false};
    if (turnedRound) return {true, false, true};
    return {false, true, true};  // split: the bottom card comes in the middle of the deal
}

void setMadrassoTrumpAtDeal(TableState& s) {
    // When the deck was not cut, or deck[0] holds no card, trumpSuit stays EmptySlot until a trump
    // is chosen.
    s.trumpSuit = (s.deckCut && isCard(s.deck[0])) ? suitOf(s, s.deck[0]) : EmptySlot;
}

std::string madrassoTrumpLabel(const TableState& s, const MadrassoTexts& texts) {
    // Any value outside 0..3 shows the no-trump word instead of indexing suitNames.
    const bool set = s.trumpSuit != EmptySlot && s.trumpSuit < 4;
    return texts.trumpPrefix + texts.lineBreak + (set ? suitNames[s.trumpSuit] : texts.noTrump);
}

void markMoverTrumps(TableState& s) {
    for (int k = 0; k < 10; ++k) s.isTrump[static_cast<std::size_t>(k)] = isTrump(s, moverCard(s, k));
}

bool mayPlayMadrasso(TableState& s, int slot) {
    if (slot < 0 || slot > 9) return false;
    const Card c = moverCard(s, slot);
    if (!isCard(c)) return false;
    // Leading allows any card. Order matters: following suit is always allowed, and holding the
    // led suit forbids everything else. Example: coppe led, no coppe held, a trump held: a bastoni
    // card is refused and the trump is accepted.
    if (s.trickCount == 0 || !isCard(s.trick[0])) return true;
    const Suit led = suitOf(s, s.trick[0]);
    if (suitOf(s, c) == led) return true;
    if (moverHoldsSuit(s, led)) return false;
    markMoverTrumps(s);
    if (s.isTrump[static_cast<std::size_t>(slot)]) return true;
    // Reached only for a slot that is not a trump: it is refused while any marked slot holds a
    // trump.
    for (bool t : s.isTrump)
        if (t) return false;
    return true;
}

bool madrassoBeats(const TableState& s, Card c, Card best) {
    if (!isCard(c) || !isCard(best)) return false;
    // A card of a third suit never beats, however strong it is.
    if (suitOf(s, c) == suitOf(s, best) && strengthOf(s, c) > strengthOf(s, best)) return true;
    return isTrump(s, c) && !isTrump(s, best);
}

int madrassoTrickWinner(const TableState& s) {
    const bool secondWins = madrassoBeats(s, s.trick[1], s.trick[0]);
    // Seats are 0 and 1, so 1 - leaderSeat is the other seat. With leaderSeat 1 and the second
    // card winning, the result is 0.
    return secondWins ? 1 - s.leaderSeat : s.leaderSeat;
}

int collectMadrassoTrick(TableState& s) {
    const int winner = madrassoTrickWinner(s);
    int points = 0;
    for (int p = 0; p < 2; ++p)
        if (isCard(s.trick[static_cast<std::size_t>(p)])) points += pointsOf(s, s.trick[static_cast<std::size_t>(p)]);
    // leaderSeat is changed only after madrassoTrickWinner has read the old one.
    s.leaderSeat = winner;
    s.handPoints[static_cast<std::size_t>(winner)] += points;
    return winner;
}

MadrassoScoreReport refreshMadrassoScores(TableState& s, bool label4Visible) {
    MadrassoScoreReport r;
    r.writeHandScores = !s.matchOver;
    // The test is strictly above the limit. 371 + 30 = 401 ends the match; 400 does not.
    const bool past = s.handPoints[0] + s.matchScore[0] > MadrassoMatchLimit ||
                      s.handPoints[1] + s.matchScore[1] > MadrassoMatchLimit;
    if (!past) return r;
    r.matchEnded = true;
    s.myTurn = false;
    // On a later refresh after the match is over, past is still true, and this guard keeps
    // handPoints from being added a second time.
    if (!s.matchOver) {
        s.matchScore[0] += s.handPoints[0];
        s.matchScore[1] += s.handPoints[1];
    }
    s.tricksDone = 20;
    s.talonCount = 0;
    // A marriage that pushed the score over shows its line first; "Game over" follows at a
    // later refresh, once the trick is under way.
    r.showGameOver = s.throwing || !label4Visible;
    s.matchOver = true;
    return r;
}

bool endMadrassoHandEarly(TableState& s) {
    // Only matchScore counts here; handPoints not yet added cannot end the hand early.
    if (s.matchScore[0] <= MadrassoMatchLimit && s.matchScore[1] <= MadrassoMatchLimit) return false;
    s.tricksDone = 20;
    s.talonCount = 0;
    return true;
}

MadrassoHandEnd endMadrassoHand(TableState& s) {
    MadrassoHandEnd r;
    // With four players the bonus goes to the side that took the last trick.
    r.lastTrickSeat = s.playerMode == PlayerMode::Network4 ? (s.lastTrickSide & 1) : s.leaderSeat;
    if (s.matchOver) {
        r.gameOver = true;
        return r;
    }
    r.scored = true;
    // Example: handPoints {50, 60} and the last trick to seat 1 give {50, 70} before they are
    // added to matchScore.
    s.handPoints[static_cast<std::size_t>(r.lastTrickSeat & 1)] += MadrassoLastTrickBonus;
    s.matchScore[0] += s.handPoints[0];
    s.matchScore[1] += s.handPoints[1];
    if (s.matchScore[0] > MadrassoMatchLimit || s.matchScore[1] > MadrassoMatchLimit) {
        s.matchOver = true;
        r.gameOver = true;
    }
    return r;
}

} // namespace qel
