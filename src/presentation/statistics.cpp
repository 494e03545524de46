/*
 * Holds counters per game and player mode in a fixed 5 by 3 array and updates them as hands and
 * matches finish. serialize writes a heading, one line for each non-empty row with its seven
 * counts in StatsRow order, and a closing "end". parse accepts only that shape and rejects unknown
 * names, repeated rows, bad or out-of-range numbers, inconsistent rows and anything after "end".
 * The free functions at the end map a TableState to the game and the outcomes that get recorded.
 */
#include "presentation/statistics.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/table_state.h"

namespace qel {

namespace {

constexpr const char* Heading = "QELPro statistics 1";
constexpr std::array<const char*, StatsGameCount> gameNames = {"briscola", "double-briscola", "tressette-31",
                                                                "tressette-41", "madrasso"};
constexpr std::array<const char*, StatsModeCount> modeNames = {"single", "two-players", "four-players"};
// This is the number of counts per line: the seven StatsRow members, written and read in the same
// order.
constexpr int FieldCount = 7;
// Far above any real count; a larger number means the file is not ours.
constexpr int MaxCount = 1'000'000'000;

std::size_t gi(StatsGame g) { return static_cast<std::size_t>(g); }
std::size_t mi(PlayerMode m) { return static_cast<std::size_t>(m); }
// Record calls ignore a mode outside 0..2, and statsModeName gives "" for it, because such a mode
// would index past rows_.
bool validMode(PlayerMode m) { return static_cast<int>(m) >= 0 && static_cast<int>(m) < StatsModeCount; }

int indexOf(const auto& names, const std::string& word) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (word == names[i]) return static_cast<int>(i);
    return -1;
}

// The whole word must be a number from 0 to MaxCount: "12x" fails the end check, "-1" fails the
// sign check, and a value too large for int fails through ec.
std::optional<int> count(const std::string& word) {
    int value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0 || value > MaxCount) return std::nullopt;
    return value;
}

// Splitting is on any whitespace, so extra spaces or tabs between fields are accepted. A blank
// line yields no words and fails the field count in parse.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Drawn matches allow won + lost to fall short of played. For example, played 5, won 3, lost 1,
// longest 2, current 1 passes, while won 3 with lost 3 in 5 matches fails.
bool consistent(const StatsRow& r) {
    return r.won + r.lost <= r.played && r.longestRun <= r.won && r.currentRun <= r.longestRun;
}

Outcome compare(int mine, int theirs) {
    if (mine > theirs) return Outcome::Won;
    if (mine < theirs) return Outcome::Lost;
    return Outcome::Drawn;
}

} // namespace

StatsRow& Statistics::row(StatsGame game, PlayerMode mode) { return rows_[gi(game)][mi(mode)]; }
const StatsRow& Statistics::row(StatsGame game, PlayerMode mode) const { return rows_[gi(game)][mi(mode)]; }

void Statistics::recordHand(StatsGame game, PlayerMode mode, Outcome outcome) {
    if (!validMode(mode)) return;
    StatsRow& r = row(game, mode);
    // A drawn hand changes no counter.
    if (outcome == Outcome::Won) ++r.handsWon;
    if (outcome == Outcome::Lost) ++r.handsLost;
}

void Statistics::recordMatch(StatsGame game, PlayerMode mode, Outcome outcome) {
    if (!validMode(mode)) return;
    StatsRow& r = row(game, mode);
    ++r.played;
    if (outcome == Outcome::Won) {
        ++r.won;
        // The run W, W, L, W ends with current 1 and longest 2.
        ++r.currentRun;
        if (r.currentRun > r.longestRun) r.longestRun = r.currentRun;
    } else {
        if (outcome == Outcome::Lost) ++r.lost;
        r.currentRun = 0;
    }
}

bool Statistics::empty() const {
    for (const auto& game : rows_)
        for (const StatsRow& r : game)
            if (!(r == StatsRow{})) return false;
    return true;
}

std::string Statistics::serialize() const {
    std::string out = std::string(Heading) + "\n";
    for (std::size_t g = 0; g < rows_.size(); ++g)
        for (std::size_t m = 0; m < rows_[g].size(); ++m) {
            const StatsRow& r = rows_[g][m];
            // An all-zero row is left out; parse leaves it at zero, so a serialize–parse round
            // trip compares equal.
            if (r == StatsRow{}) continue;
            out += std::string(gameNames[g]) + " " + modeNames[m];
            for (int v : {r.played, r.won, r.lost, r.handsWon, r.handsLost, r.longestRun, r.currentRun})
                out += " " + std::to_string(v);
            out += "\n";
        }
    // The closing line tells a whole file from one cut short.
    out += "end\n";
    return out;
}

std::optional<Statistics> Statistics::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // The heading must match the first line exactly. getline keeps a trailing carriage return, so
    // a file with CRLF line ends does not match.
    if (!std::getline(in, line) || line != Heading) return std::nullopt;
    Statistics s;
    bool ended = false;
    std::array<std::array<bool, StatsModeCount>, StatsGameCount> seen{};
    while (std::getline(in, line)) {
        // Any line after "end" fails, even an empty one. The final newline written by serialize
        // yields no further line.
        if (ended) return std::nullopt;  // nothing may follow the closing line
        if (line == "end") {
            ended = true;
            continue;
        }
        const auto w = words(line);
        if (w.size() != 2 + FieldCount) return std::nullopt;
        const int g = indexOf(gameNames, w[0]);
        const int m = indexOf(modeNames, w[1]);
        // seen rejects a second line for the same game and mode.
        if (g < 0 || m < 0 || seen[g][m]) return std::nullopt;
        seen[g][m] = true;
        std::array<int, FieldCount> v{};
        for (int i = 0; i < FieldCount; ++i) {
            const auto c = count(w[static_cast<std::size_t>(2 + i)]);
            if (!c) return std::nullopt;
            v[static_cast<std::size_t>(i)] = *c;
        }
        StatsRow r{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
        if (!consistent(r)) return std::nullopt;
        s.rows_[static_cast<std::size_t>(g)][static_cast<std::size_t>(m)] = r;
    }
    // A text without "end" is taken as cut short.
    if (!ended) return std::nullopt;
    return s;
}

StatsGame statsGameOf(const TableState& state) {
    // variantChecked[0] picks the first variant, Briscola over double Briscola or Tressette 31
    // over 41; Madrasso ignores it.
    const bool first = state.variantChecked[0];
    switch (state.game) {
    case GameKind::Briscola: return first ? StatsGame::Briscola : StatsGame::DoubleBriscola;
    case GameKind::Tressette: return first ? StatsGame::Tressette31 : StatsGame::Tressette41;
    case GameKind::Madrasso: return StatsGame::Madrasso;
    }
    // This answers a GameKind value outside the listed cases.
    return StatsGame::Briscola;
}

// Side 0's points are compared with side 1's; equal totals give Drawn.
Outcome handOutcome(const TableState& state) { return compare(state.handPoints[0], state.handPoints[1]); }
Outcome matchOutcome(const TableState& state) { return compare(state.matchScore[0], state.matchScore[1]); }

const char* statsGameName(StatsGame game) { return gameNames[gi(game)]; }
const char* statsModeName(PlayerMode mode) { return validMode(mode) ? modeNames[mi(mode)] : ""; }

} // namespace qel
