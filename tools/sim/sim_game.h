#pragma once
// The games the simulator plays and what a full hand of each must add up to.
#include <string>
#include <vector>

#include "engine/table_state.h"

namespace qel::sim {

struct GameSpec {
    std::string name;             // as on the command line
    GameKind kind = GameKind::Briscola;
    int variant = 0;              // the Briscola type (ordinary, double) or the Tressette type (31, 41)
    int handCardPoints = 120;     // a full hand's card points, the last trick's bonus included
    int wholePointsPerHand = 0;   // Tressette: whole points a full hand adds to the match; else 0
    const char* pointUnit = "points";
};

const std::vector<GameSpec>& knownGames();

// The game of that name, or nullptr.
const GameSpec* findGame(const std::string& name);

// "briscola|briscola-double|..." for the usage text and messages.
std::string gameNames();

// Right after a trick's points were credited: does the match end inside this hand (the table
// stops the hand without its end-of-hand scoring)? Briscola never does in the simulator.
bool matchEndsInsideHand(const TableState& s);

} // namespace qel::sim
