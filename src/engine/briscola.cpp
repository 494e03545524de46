/*
 * Briscola rules over a TableState. It finds which trick position holds the winning card, which
 * seat that position belongs to, when a hand stops early, and how hand points turn into games and
 * a finished match. Only briscolaScoreHand changes the state, by adding to matchScore.
 */
#include "engine/briscola.h"

namespace qel {

int briscolaBestPosition(const TableState& state, int cards) {
    const auto& t = state.tables;
    // When trumpSuit is EmptySlot no card is a trump, so only same-suit strength decides.
    auto isTrump = [&](Card c) { return state.trumpSuit != EmptySlot && t.suitOf[c] == state.trumpSuit; };
    int best = 0;
    // Each later card is compared with the best so far. Positions from four on are ignored, and an
    // empty slot on either side skips the comparison. An off-suit card that is not a trump never
    // wins, even with higher strength: with no trump, a spade after a danari lead leaves position
    // 0 best.
    for (int c = 1; c < cards && c < 4; ++c) {
        const Card challenger = state.trick[static_cast<std::size_t>(c)];
        const Card holder = state.trick[static_cast<std::size_t>(best)];
        if (!isCard(challenger) || !isCard(holder)) continue;
        const bool sameSuitHigher =
            t.suitOf[challenger] == t.suitOf[holder] && t.strengthOf[challenger] > t.strengthOf[holder];
        if (sameSuitHigher || (isTrump(challenger) && !isTrump(holder))) best = c;
    }
    return best;
}

int briscolaTrickWinner(const TableState& state) {
    const int best = briscolaBestPosition(state, state.briscolaTrickSize);
    // Positions alternate between the two seats, so an odd position flips the leader's seat
    // through XOR. With leader 1 and best position 3, the winner is seat 0.
    return state.leaderSeat ^ (best % 2);
}

bool briscolaVictoryBreak(const TableState& state) {
    return state.onVictoryBreak &&
           (state.handPoints[0] > BriscolaHalfPoints || state.handPoints[1] > BriscolaHalfPoints);
}

// Only a total above 60 adds a game. At 60 to 60 neither seat scores, which briscolaDrawnHand
// reports.
void briscolaScoreHand(TableState& state) {
    for (int seat = 0; seat < 2; ++seat)
        if (state.handPoints[static_cast<std::size_t>(seat)] > BriscolaHalfPoints)
            state.matchScore[static_cast<std::size_t>(seat)] += 1;
}

bool briscolaDrawnHand(const TableState& state) {
    return state.handPoints[0] == BriscolaHalfPoints && state.handPoints[1] == BriscolaHalfPoints;
}

bool briscolaMatchOver(const TableState& state) {
    return state.matchScore[0] >= BriscolaGamesToWin || state.matchScore[1] >= BriscolaGamesToWin;
}

} // namespace qel
