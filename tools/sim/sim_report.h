#pragma once
// Totals of a simulator run and their two forms: lines for people, one JSON object.
#include <array>
#include <string>

#include "sim_args.h"
#include "sim_match.h"

namespace qel::sim {

struct RunTotals {
    long long matches = 0;
    long long hands = 0;
    long long fullHands = 0;
    long long ties = 0;
    long long decisions = 0;
    double seconds = 0;
    std::array<long long, 2> wins{};
    std::array<long long, 2> handsWon{};
    std::array<long long, 2> handPoints{};
    long long invariantErrors = 0;

    void add(const MatchResult& r);
};

std::string textReport(const SimArgs& args, const RunTotals& t);
std::string jsonReport(const SimArgs& args, const RunTotals& t);

} // namespace qel::sim
