#pragma once
// Counts each finished hand and match into the statistics and saves them at once. The file is
// read the first time the counts are needed; a message (damaged file, failed write) goes to
// onMessage, once per kind of trouble, so a read-only folder does not repeat it after every hand.
#include <functional>
#include <string>

#include "presentation/statistics_file.h"

namespace qel {

class StatisticsKeeper {
public:
    explicit StatisticsKeeper(std::string path) : path_(std::move(path)) {}

    // Once after each hand the flow has ended: the hand, and the match when it is over.
    void handEnded(const TableState& state);
    // Every count back to zero, saved at once.
    void reset();
    const Statistics& stats();
    const std::string& path() const { return path_; }

    std::function<void(const std::string&)> onMessage;

private:
    void load();
    void save();
    void tell(const std::string& message);

    std::string path_;
    Statistics stats_;
    bool loaded_ = false;
    bool mayWrite_ = true;
    bool saveFailureShown_ = false;
};

} // namespace qel
