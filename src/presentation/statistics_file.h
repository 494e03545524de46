#pragma once
// The statistics file in the user's data folder. Saving writes a temporary file beside it,
// flushes it to the disk and renames it over the old one, so a crash or a full disk leaves
// either the old file or the new one, never a mixture. A file that cannot be read as
// statistics is moved aside (kept for the user) and the counts start afresh, with a message.
#include <string>

#include "presentation/statistics.h"

namespace qel {

struct StatsLoad {
    Statistics stats;
    std::string message;  // empty when all went well; otherwise what the user should read
    bool mayWrite = true;  // false while a damaged file could not be moved out of the way
};

struct StatsSave {
    bool ok = false;
    std::string message;  // why the file was not written; the old file is untouched
};

// A missing file is empty statistics without a message.
StatsLoad loadStatistics(const std::string& path);
StatsSave saveStatistics(const std::string& path, const Statistics& stats);
// Where a damaged file is moved: the path with ".damaged" (and a number when that is taken).
std::string damagedPathFor(const std::string& path);

} // namespace qel
