// qel-sim: plays Briscola, Tressette or Madrasso matches headless and reports win rates, points
// and speed; a broken invariant (a chosen slot without a card or against the rule, a full hand
// whose points do not add up, a marriage declared twice, a match that never ends) is printed
// and makes the exit status non-zero.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "net_match.h"
#include "sim_args.h"
#include "sim_match.h"
#include "sim_report.h"

int main(int argc, char** argv) {
    using namespace qel::sim;
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (isNetworkMode(words)) return runNetMatch(words);
    std::string error;
    const auto args = parseSimArgs(words, error);
    if (!args) {
        std::fprintf(stderr, "qel-sim: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }

    InvariantLog log;
    RunTotals totals;
    const auto start = std::chrono::steady_clock::now();
    for (long long m = 0; m < args->matches; ++m) totals.add(playMatch(*args, matchSeed(args->seed, m), m, log));
    totals.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    totals.invariantErrors = log.count;

    const std::string report = args->json ? jsonReport(*args, totals) : textReport(*args, totals);
    std::fputs(report.c_str(), stdout);
    if (log.count == 0) return 0;
    for (const auto& e : log.first) std::fprintf(stderr, "qel-sim: invariant broken: %s\n", e.c_str());
    if (log.count > static_cast<long long>(log.first.size()))
        std::fprintf(stderr, "qel-sim: ... and %lld more\n", log.count - static_cast<long long>(log.first.size()));
    return 1;
}
