#pragma once
// Broken invariants of a run, counted; the first few are kept word for word.
#include <string>
#include <vector>

namespace qel::sim {

struct InvariantLog {
    long long count = 0;
    std::vector<std::string> first;
    void report(const std::string& what);
};

} // namespace qel::sim
