#pragma once
// The one place where the table's flow asks a rule that differs between the games. Each
// function switches on the game kind and calls that game's own file (briscola.h,
// tressette.h, madrasso.h), so the flow exists once for all three.
#include <string>

#include "engine/table_state.h"

namespace qel::rules {

// The seat that wins the full trick on the table (two players).
int trickWinner(const TableState& state);

// Whether seat may play its slot (relative to its hand base) now.
bool mayPlay(const TableState& state, int seat, int slot);

// The same test for the mover's click; in Madrasso it also refreshes the mover's isTrump
// flags, which the rule marks on the way.
bool mayPlayMarkingTrumps(TableState& state, int seat, int slot);

// A rule ends the hand right after the trick just gathered.
bool endsHandEarly(const TableState& state);

// Adds the hand to the match score at the end of a hand.
void scoreHandEnd(TableState& state);

// The match is decided by the match scores.
bool matchOver(const TableState& state);

// The same seat cuts and leads the next hand (Briscola 60 to 60).
bool keepsFirstSeat(const TableState& state);

// How a hand score label reads its figure: Tressette counts thirds ("6  2/3"); null, the plain
// number, in the other games.
using ScoreFormat = std::string (*)(int);
ScoreFormat handScoreFormat(const TableState& state);

// Slots in a seat's row for the current game (3 or 4 in Briscola, 10 otherwise).
int rowSlots(const TableState& state);

} // namespace qel::rules
