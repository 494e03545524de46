#pragma once
// One headless match: the real table flow on a virtual clock, a scene nobody paints, and
// a computer player or a random player on each seat.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim_args.h"

namespace qel::sim {

// Broken invariants, counted; the first few are kept word for word.
struct InvariantLog {
    long long count = 0;
    std::vector<std::string> first;
    void report(const std::string& what);
};

struct MatchResult {
    int winner = -1;  // the seat that won four games, -1 when the match did not end
    int hands = 0;
    std::array<int, 2> handsWon{};
    std::array<long long, 2> handPoints{};  // summed over the match's hands
    long long decisions = 0;
};

// Plays match number index; seat 0 starts the first hand of even matches, seat 1 of odd ones.
MatchResult playMatch(const SimArgs& args, std::uint64_t seed, long long index, InvariantLog& log);

// The seed of match number index, spread from the run's seed.
std::uint64_t matchSeed(std::uint64_t runSeed, long long index);

} // namespace qel::sim
