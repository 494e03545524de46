/*
 * Adds per-match results into RunTotals and formats the totals either as readable lines or as a
 * single JSON object. Rates are worked out only at output time through ratio, which gives 0 for an
 * empty denominator. Every figure is printed with six significant digits.
 */
#include "sim_report.h"

#include <cstdio>

#include "sim_game.h"

namespace qel::sim {
namespace {

// Example: ratio(3, 4) is 0.75, and ratio(3, 0) is 0 rather than a division by zero.
double ratio(long long part, long long whole) { return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

// %.6g switches to exponent form for large values: 1234567 prints as 1.23457e+06.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string pair(double a, double b) { return "[" + number(a) + ", " + number(b) + "]"; }

const char* seatName(SeatKind k) { return k == SeatKind::Ai ? "ai" : "random"; }

// Falls back to "points" for a name missing from the known-games table.
const char* pointUnit(const SimArgs& args) {
    const GameSpec* game = findGame(args.game);
    return game ? game->pointUnit : "points";
}

} // namespace

void RunTotals::add(const MatchResult& r) {
    ++matches;
    hands += r.hands;
    fullHands += r.fullHands;
    if (r.tie) ++ties;
    decisions += r.decisions;
    // Winner -1, from a tie or an unfinished match, counts for neither seat.
    if (r.winner >= 0) ++wins[static_cast<std::size_t>(r.winner)];
    for (std::size_t seat = 0; seat < 2; ++seat) {
        handsWon[seat] += r.handsWon[seat];
        handPoints[seat] += r.handPoints[seat];
    }
}

std::string textReport(const SimArgs& args, const RunTotals& t) {
    std::string out;
    // With no measured time the hand count is divided by 1 instead.
    out += args.game + ": " + std::to_string(t.matches) + " matches, " + std::to_string(t.hands) + " hands in " +
           number(t.seconds) + " s (" + number(ratio(t.hands, 1) / (t.seconds > 0 ? t.seconds : 1)) + " hands/s)\n";
    for (int seat = 0; seat < 2; ++seat) {
        const auto k = static_cast<std::size_t>(seat);
        // The hand rates and points divide by full hands, not by all hands dealt, because only
        // full hands were summed.
        out += "seat " + std::to_string(seat) + " (" + seatName(seat == 0 ? args.seat0 : args.seat1) +
               "): matches won " + std::to_string(t.wins[k]) + " (" + number(100 * ratio(t.wins[k], t.matches)) +
               "%), full hands won " + std::to_string(t.handsWon[k]) + " (" +
               number(100 * ratio(t.handsWon[k], t.fullHands)) + "%), " + pointUnit(args) + " per full hand " +
               number(ratio(t.handPoints[k], t.fullHands)) + "\n";
    }
    out += "full hands " + std::to_string(t.fullHands) + ", matches ended level " + std::to_string(t.ties) + "\n";
    out += "invariant errors: " + std::to_string(t.invariantErrors) + "\n";
    return out;
}

std::string jsonReport(const SimArgs& args, const RunTotals& t) {
    const double seconds = t.seconds;
    std::string out = "{";
    out += "\"game\": \"" + args.game + "\"";
    out += ", \"seats\": [\"" + std::string(seatName(args.seat0)) + "\", \"" + seatName(args.seat1) + "\"]";
    out += ", \"seed\": " + std::to_string(args.seed);
    out += ", \"matches\": " + std::to_string(t.matches);
    out += ", \"hands\": " + std::to_string(t.hands);
    out += ", \"seconds\": " + number(seconds);
    // Unlike the text report, a zero duration gives 0 hands per second here.
    out += ", \"hands_per_second\": " + number(seconds > 0 ? static_cast<double>(t.hands) / seconds : 0.0);
    out += ", \"wins\": [" + std::to_string(t.wins[0]) + ", " + std::to_string(t.wins[1]) + "]";
    out += ", \"win_rate\": " + pair(ratio(t.wins[0], t.matches), ratio(t.wins[1], t.matches));
    out += ", \"ties\": " + std::to_string(t.ties);
    out += ", \"full_hands\": " + std::to_string(t.fullHands);
    out += ", \"hand_win_rate\": " + pair(ratio(t.handsWon[0], t.fullHands), ratio(t.handsWon[1], t.fullHands));
    out += ", \"avg_hand_points\": " + pair(ratio(t.handPoints[0], t.fullHands), ratio(t.handPoints[1], t.fullHands));
    out += ", \"point_unit\": \"" + std::string(pointUnit(args)) + "\"";
    out += ", \"invariant_errors\": " + std::to_string(t.invariantErrors);
    out += "}\n";
    return out;
}

} // namespace qel::sim
