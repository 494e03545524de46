#pragma once
// What is particular to Briscola: who wins a trick, when a hand stops early, how a hand
// counts in the match.
#include "engine/table_state.h"

namespace qel {

// Position (0..cards-1) of the card that wins the trick: a card beats the best so far when it
// has its suit and a higher strength, or is a trump and the best is not.
int briscolaBestPosition(const TableState& state, int cards);

// The winning seat of a two-player trick of briscolaTrickSize cards; positions alternate
// leader, other, leader, other.
int briscolaTrickWinner(const TableState& state);

// "On victory break": a seat has passed 60 points.
bool briscolaVictoryBreak(const TableState& state);

// A seat with more than 60 points wins the game.
void briscolaScoreHand(TableState& state);

// 60 to 60: nobody scores and the same seat cuts and leads again.
bool briscolaDrawnHand(const TableState& state);

bool briscolaMatchOver(const TableState& state);

inline constexpr int BriscolaGamesToWin = 4;
inline constexpr int BriscolaHalfPoints = 60;

} // namespace qel
