/*
 * Every report is counted, but only the first ten messages are kept.
 */
#include "sim_log.h"

namespace qel::sim {
namespace {
constexpr std::size_t MaxKeptErrors = 10;
}

void InvariantLog::report(const std::string& what) {
    ++count;
    if (first.size() < MaxKeptErrors) first.push_back(what);
}

} // namespace qel::sim
