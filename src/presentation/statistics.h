#pragma once
// The player's own statistics: for each game (with its variant) and player mode, the matches
// played, won and lost, the hands won and lost, and the longest run of matches won in a row.
// Plain data with a line-based text form; statistics_file.* keeps it on disk.
#include <array>
#include <optional>
#include <string>

#include "engine/card.h"

namespace qel {

struct TableState;

enum class StatsGame : int { Briscola = 0, DoubleBriscola, Tressette31, Tressette41, Madrasso };
constexpr int StatsGameCount = 5;
constexpr int StatsModeCount = 3;  // PlayerMode: single, two players, four players

struct StatsRow {
    int played = 0;
    int won = 0;
    int lost = 0;
    int handsWon = 0;
    int handsLost = 0;
    int longestRun = 0;
    int currentRun = 0;  // matches won in a row up to now; kept so a run goes on after a restart

    bool operator==(const StatsRow&) const = default;
};

// Who took a hand or a match, seen from this computer's side.
enum class Outcome { Won, Lost, Drawn };

class Statistics {
public:
    StatsRow& row(StatsGame game, PlayerMode mode);
    const StatsRow& row(StatsGame game, PlayerMode mode) const;

    void recordHand(StatsGame game, PlayerMode mode, Outcome outcome);
    // A finished match; a drawn match breaks a winning run like a lost one.
    void recordMatch(StatsGame game, PlayerMode mode, Outcome outcome);
    bool empty() const;
    void reset() { rows_ = {}; }

    // The text form: a heading line, then one line per row that holds anything.
    std::string serialize() const;
    // Nothing when the text is not a whole, well-formed statistics file.
    static std::optional<Statistics> parse(const std::string& text);

    bool operator==(const Statistics&) const = default;

private:
    std::array<std::array<StatsRow, StatsModeCount>, StatsGameCount> rows_{};
};

// The statistics game of the table's current game and variant.
StatsGame statsGameOf(const TableState& state);
// Side 0 is always this computer's side (its seat, or its pair).
Outcome handOutcome(const TableState& state);
Outcome matchOutcome(const TableState& state);
// Stable names used in the file ("briscola", "single", ...).
const char* statsGameName(StatsGame game);
const char* statsModeName(PlayerMode mode);

} // namespace qel
