#include "presentation/statistics_keeper.h"

#include "engine/table_state.h"

namespace qel {

void StatisticsKeeper::load() {
    if (loaded_) return;
    loaded_ = true;
    StatsLoad l = loadStatistics(path_);
    stats_ = l.stats;
    mayWrite_ = l.mayWrite;
    if (!l.message.empty()) tell(l.message);
}

const Statistics& StatisticsKeeper::stats() {
    load();
    return stats_;
}

void StatisticsKeeper::save() {
    if (!mayWrite_) return;
    const StatsSave s = saveStatistics(path_, stats_);
    if (s.ok) {
        saveFailureShown_ = false;
    } else if (!saveFailureShown_) {
        saveFailureShown_ = true;
        tell(s.message);
    }
}

void StatisticsKeeper::tell(const std::string& message) {
    if (onMessage) onMessage(message);
}

void StatisticsKeeper::handEnded(const TableState& state) {
    load();
    const StatsGame game = statsGameOf(state);
    stats_.recordHand(game, state.playerMode, handOutcome(state));
    // No hand follows the one that ends a match, so each match is counted once.
    if (state.matchOver) stats_.recordMatch(game, state.playerMode, matchOutcome(state));
    save();
}

void StatisticsKeeper::reset() {
    load();
    stats_.reset();
    // Reset is the user's own choice: it may replace a damaged file that could not be moved.
    mayWrite_ = true;
    saveFailureShown_ = false;
    save();
}

} // namespace qel
