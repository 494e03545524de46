#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel::sim {

enum class SeatKind { Ai, Random };

struct SimArgs {
    std::string game = "briscola";  // a name from knownGames()
    long long matches = 100;
    std::uint64_t seed = 1;
    SeatKind seat0 = SeatKind::Ai;
    SeatKind seat1 = SeatKind::Random;
    bool json = false;
};

// Parses the arguments (without the program name). On a fault returns nothing and sets error.
std::optional<SimArgs> parseSimArgs(const std::vector<std::string>& args, std::string& error);

std::string usageText();

} // namespace qel::sim
