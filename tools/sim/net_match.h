#pragma once
// qel-sim's network mode: this process is one computer of a two-player direct game on
// loopback; the computer plays its seat and clicks everything itself.
//   qel-sim --listen PORT  [--game G] [--matches N] [--seed S] [--json]
//   qel-sim --connect HOST:PORT [--seed S] [--matches N] [--json]
#include <string>
#include <vector>

namespace qel::sim {

// True when the arguments ask for the network mode.
bool isNetworkMode(const std::vector<std::string>& args);

// Plays the matches and prints the report; the exit status.
int runNetMatch(const std::vector<std::string>& args);

} // namespace qel::sim
