#pragma once
// Watches one hand at a time from outside the table: the tricks gathered, the Madrasso
// marriages as they are declared, and at the end of a full hand its card points and what it
// added to the match score.
//
// A hand that the match ends inside (a side reaching the target during play) stops without
// the end-of-hand scoring, so its totals are not checked; it still counts as a hand played.
#include <array>
#include <functional>
#include <string>

#include "engine/table_state.h"
#include "presentation/scene/scene.h"
#include "sim_game.h"
#include "sim_log.h"

namespace qel::sim {

struct HandOutcome {
    bool full = false;  // played out and scored: its figures count
    std::array<int, 2> handPoints{};
};

class HandWatch {
public:
    HandWatch(const GameSpec& game, const TableState& state, const Scene& scene, InvariantLog& log,
              std::function<std::string()> where);

    void handStarting();   // before "Continue"
    void observe();        // a seat is about to choose, or "Next" is about to be clicked
    void trickGathered();  // the trick's points are credited; the marriage lines are about to go
    void beforeNext();     // right before "Next"
    HandOutcome handEnded();  // after the "Next" that ended the hand

private:
    void readMarriageLines(const std::string& lines);
    void readMarriageLine(const std::string& line);
    void checkFullHand();
    void report(const std::string& what) { log_.report(where_() + ": " + what); }

    const GameSpec& game_;
    const TableState& s_;
    const Scene& scene_;
    InvariantLog& log_;
    std::function<std::string()> where_;

    int gathers_ = 0;
    bool endsInside_ = false;
    std::array<int, 2> scoreAtStart_{};
    std::array<int, 2> scoreBeforeNext_{};
    std::string linesRead_;                 // the part of Label4 already read
    std::array<bool, 4> marriageSeen_{};    // suits declared in this hand
    std::array<int, 2> marriagePoints_{};
};

} // namespace qel::sim
