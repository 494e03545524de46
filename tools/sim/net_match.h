#pragma once
// qel-sim's network mode: this process is one computer of a two-player direct game, or of a
// four-player one (--players 4: one server and three clients), on loopback; the computer plays
// its seat and clicks everything itself. A four-player server approves the lobby as it stands
// once three clients have given their names.
//   qel-sim --listen PORT  [--players 2|4] [--game G] [--matches N] [--seed S] [--first 0..4] [--json]
//   qel-sim --connect HOST:PORT [--players 2|4] [--name NAME] [--seed S] [--matches N] [--json]
#include <string>
#include <vector>

namespace qel::sim {

// True when the arguments ask for the network mode.
bool isNetworkMode(const std::vector<std::string>& args);

// Plays the matches and prints the report; the exit status.
int runNetMatch(const std::vector<std::string>& args);

} // namespace qel::sim
