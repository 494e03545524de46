#pragma once
// One headless match: the real table flow on a virtual clock, a scene nobody paints, and
// a computer player or a random player on each seat.
#include <array>
#include <cstdint>

#include "sim_args.h"
#include "sim_log.h"

namespace qel::sim {

struct MatchResult {
    int winner = -1;  // the seat with the larger match score; -1 on equal scores or when the match did not end
    bool tie = false;  // the match ended with equal scores (Tressette, Madrasso)
    int hands = 0;      // hands dealt
    int fullHands = 0;  // hands played out and scored; the figures below count only these
    std::array<int, 2> handsWon{};          // more than half of the hand's card points
    std::array<long long, 2> handPoints{};  // summed over the full hands
    long long decisions = 0;
};

// Plays match number index; seat 0 starts the first hand of even matches, seat 1 of odd ones.
MatchResult playMatch(const SimArgs& args, std::uint64_t seed, long long index, InvariantLog& log);

// The seed of match number index, spread from the run's seed.
std::uint64_t matchSeed(std::uint64_t runSeed, long long index);

} // namespace qel::sim
