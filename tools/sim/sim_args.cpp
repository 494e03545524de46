/*
 * Turns the simulator's own command line into SimArgs and builds the usage text that network mode
 * also prints. Every option except --json takes the next word as its value. Numbers go through
 * from_chars and must use the whole word, and game names are checked against the known-games
 * table. The first bad word stops the parse and leaves an error message.
 */
#include "sim_args.h"

#include <charconv>

#include "sim_game.h"

namespace qel::sim {
namespace {

// The upper bound for --matches; the lower bound is 1.
constexpr long long MaxMatches = 100'000'000;

// The whole word must be consumed, so "12x" and "" both fail. For the unsigned seed a leading '-'
// fails, and a value beyond the type's range fails as out of range.
template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool parseSeat(const std::string& text, SeatKind& out) {
    if (text == "ai") out = SeatKind::Ai;
    else if (text == "random") out = SeatKind::Random;
    else return false;
    return true;
}

} // namespace

// Every line takes its game list from the known-games table, so adding a game there updates the
// help.
std::string usageText() {
    const std::string game = "--game " + gameNames();
    return "usage: qel-sim " + game + " --matches N --seed S [--seat0 ai|random] [--seat1 ai|random] [--json]\n"
           "       qel-sim --listen PORT " + game + " [--matches N] [--seed S] [--json]   (PORT 0: any free port)\n"
           "       qel-sim --connect HOST:PORT " + game + " [--matches N] [--seed S] [--json]\n"
           "       (both computers of a network match name the same game)\n";
}

std::optional<SimArgs> parseSimArgs(const std::vector<std::string>& args, std::string& error) {
    SimArgs a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& key = args[i];
        if (key == "--json") {
            a.json = true;
            continue;
        }
        // Every key other than --json needs a following word. A trailing key without one is
        // reported as missing its value, even when the key itself is unknown.
        if (i + 1 >= args.size()) {
            error = "missing value after " + key;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (key == "--game") {
            if (!findGame(value)) {
                error = "unsupported game '" + value + "' (" + gameNames() + ")";
                return std::nullopt;
            }
            a.game = value;
        } else if (key == "--matches") {
            // parseNumber has already written a.matches, but a failed check returns nothing, so
            // the bad value never leaves.
            if (!parseNumber(value, a.matches) || a.matches < 1 || a.matches > MaxMatches) {
                error = "--matches needs a whole number from 1 to " + std::to_string(MaxMatches);
                return std::nullopt;
            }
        } else if (key == "--seed") {
            if (!parseNumber(value, a.seed)) {
                error = "--seed needs a whole number from 0 to 2^64-1";
                return std::nullopt;
            }
        } else if (key == "--seat0" || key == "--seat1") {
            if (!parseSeat(value, key == "--seat0" ? a.seat0 : a.seat1)) {
                error = key + " must be ai or random";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + key;
            return std::nullopt;
        }
    }
    return a;
}

} // namespace qel::sim
