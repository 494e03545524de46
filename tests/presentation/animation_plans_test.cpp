// The arithmetic of the card animations, without a clock: straight-line paths, the shuffle
// positions of each graphics mode and the frames of the cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/table_animator.h"
#include "presentation/animation_cut.h"
#include "presentation/animation_path.h"
#include "presentation/animation_shuffle.h"
#include "presentation/graphics_modes.h"

namespace qel {
namespace {

// ---- Straight-line paths ------------------------------------------------------------------

struct PathCase {
    // One straight-line case: the test name, the start and target points, the step in pixels and
    // every point the path visits after the start.
    std::string name;
    Point start, target;
    int step;
    std::vector<Point> path;
};

class StraightLine : public testing::TestWithParam<PathCase> {};

// The path ends on the target, so its length is also the frame count. straightLineFrames gets the
// two deltas and a step of at least 1, so a zero step still counts frames.
TEST_P(StraightLine, MovesByTheStepsAndEndsExactlyOnTheTarget) {
    const PathCase& c = GetParam();
    EXPECT_EQ(straightLinePath(c.start, c.target, c.step), c.path);
    // The pacing default counts the same frames.
    EXPECT_EQ(static_cast<int>(c.path.size()),
              straightLineFrames(c.target.x - c.start.x, c.target.y - c.start.y, std::max(c.step, 1)));
}

// Horizontal, step 15 over 100: 15, 30, ... 90, then the last step is cut short to land on 100,
// giving seven points. UpAndLeft moves y by 50 / 100 x 25 = 12.5 -> 12, plus one, so 13 per frame:
// 37, 24, 11, then 0. The same spot gives no frames, and a zero step moves one pixel at a time.
INSTANTIATE_TEST_SUITE_P(
    Paths, StraightLine,
    testing::Values(
        PathCase{"Horizontal", {0, 0}, {100, 0}, 15,
                 {{15, 0}, {30, 0}, {45, 0}, {60, 0}, {75, 0}, {90, 0}, {100, 0}}},
        PathCase{"ExactMultiple", {10, 20}, {55, 20}, 15, {{25, 20}, {40, 20}, {55, 20}}},
        // The shorter axis moves 30 / 100 x 15 = 4.5 -> 4, plus one, and arrives first.
        PathCase{"ShortAxisArrivesFirst", {0, 0}, {30, 100}, 15,
                 {{5, 15}, {10, 30}, {15, 45}, {20, 60}, {25, 75}, {30, 90}, {30, 100}}},
        PathCase{"UpAndLeft", {100, 50}, {0, 0}, 25, {{75, 37}, {50, 24}, {25, 11}, {0, 0}}},
        PathCase{"StepLongerThanDistance", {0, 0}, {10, 3}, 15, {{10, 3}}},
        PathCase{"SameSpot", {40, 40}, {40, 40}, 15, {}},
        PathCase{"ZeroStepStillArrives", {0, 0}, {2, 0}, 0, {{1, 0}, {2, 0}}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// The step is multiplied by the mode's factor and truncated, not rounded: 15 x 1.22 = 18.3 -> 18
// and 25 x 2.2727273 = 56.8 -> 56. A zero result is raised to 1 so a path always advances.
TEST(StraightLine, StepsScaleWithTheModeAndNeverVanish) {
    EXPECT_EQ(scaledStep(15, 1.0), 15);
    EXPECT_EQ(scaledStep(15, 1.22), 18);
    EXPECT_EQ(scaledStep(25, 2.2727273), 56);
    EXPECT_EQ(scaledStep(0, 1.0), 1);
}

// ---- Shuffle positions per mode -----------------------------------------------------------

struct ShuffleCase {
    // Graphics mode 0 to 4, also used to name the test.
    int mode;
    // The per-mode values.
    double w, e, i, h;
    // w, e, i and h are checked against spreadDivisor, spreadScale, slopeDivisor and slopeFactor,
    // in that order.
    int phase1End, phase1Increment, correction, phase3End;
    // Frames of the three phases.
    int fanFrames, interleaveFrames, closeFrames;
    // The first fan (b = -18): x0, x1, y0, y1, x36, y36.
    double x0, x1, y0, y1, x36, y36;
    // The closed deck.
    double closedX0, closedX39, closedY0, closedY39;
};

class ShuffleInMode : public testing::TestWithParam<ShuffleCase> {};

// shuffleValuesFor must return the table's values for the mode exactly, with no tolerance.
TEST_P(ShuffleInMode, UsesTheModesValues) {
    const ShuffleCase& c = GetParam();
    const ShuffleModeValues v = shuffleValuesFor(c.mode);
    EXPECT_EQ(v.spreadDivisor, c.w);
    EXPECT_EQ(v.spreadScale, c.e);
    EXPECT_EQ(v.slopeDivisor, c.i);
    EXPECT_EQ(v.slopeFactor, c.h);
    EXPECT_EQ(v.phase1End, c.phase1End);
    EXPECT_EQ(v.phase1Increment, c.phase1Increment);
    EXPECT_EQ(v.phase2Correction, c.correction);
    EXPECT_EQ(v.phase3End, c.phase3End);
}

TEST_P(ShuffleInMode, FirstFanPositions) {
    const ShuffleCase& c = GetParam();
    // The fan at b = -18 is the first one drawn; x and y hold one coordinate per card.
    const ShufflePositions at = shuffleFan(c.mode, -18);
    EXPECT_EQ(at.x[0], c.x0);
    EXPECT_EQ(at.x[1], c.x1);
    EXPECT_EQ(at.y[0], c.y0);
    EXPECT_EQ(at.y[1], c.y1);
    EXPECT_EQ(at.x[36], c.x36);
    EXPECT_EQ(at.y[36], c.y36);

    // Phase 1 draws pairs 0, 4, 8, ... on a strip copied 130 x s down into the view.
    const ShufflePlan plan = planShuffle(c.mode);
    const double s = modeScaleOf(c.mode);
    const std::vector<SceneSprite>& first = plan.frames.front().sprites;
    // Pairs 0, 4, ..., 36 make ten pairs of two sprites, 20 in all, so sprite 18 is the first card
    // of pair 36.
    ASSERT_EQ(first.size(), 20u);
    // x is truncated toward zero, while y is rounded after the strip offset is added.
    EXPECT_EQ(first[0].x, static_cast<int>(c.x0));
    EXPECT_EQ(first[0].y, std::lround(c.y0 + 130 * s));
    EXPECT_EQ(first[18].x, static_cast<int>(c.x36));
    EXPECT_EQ(first[0].width, std::lround(124 * s));
    EXPECT_EQ(first[0].height, std::lround(69 * s));
}

TEST_P(ShuffleInMode, PhasesHaveTheirFramesTimersAndTheSound) {
    const ShuffleCase& c = GetParam();
    const ShufflePlan plan = planShuffle(c.mode);
    // Every frame belongs to one phase, named by its timer 1, 2 or 3; mode 0 has 7 + 20 + 6 = 33
    // frames.
    ASSERT_EQ(static_cast<int>(plan.frames.size()), c.fanFrames + c.interleaveFrames + c.closeFrames);
    // Indexed by timer, so slot 0 stays unused.
    int counts[4] = {0, 0, 0, 0};
    std::vector<int> soundFrames;
    for (std::size_t f = 0; f < plan.frames.size(); ++f) {
        const AnimationFrame& frame = plan.frames[f];
        ASSERT_GE(frame.timer, 1);
        ASSERT_LE(frame.timer, 3);
        ++counts[frame.timer];
        // The fan timer ticks every 22 ms, the other two every 33 ms.
        EXPECT_EQ(frame.ms, frame.timer == 1 ? 22 : 33);
        if (frame.soundBefore >= 0) soundFrames.push_back(static_cast<int>(f));
    }
    EXPECT_EQ(counts[1], c.fanFrames);
    EXPECT_EQ(counts[2], c.interleaveFrames);
    EXPECT_EQ(counts[3], c.closeFrames);
    // Clip 0 starts on the second step of pair 4: the sixth drawn frame of phase 2.
    EXPECT_EQ(soundFrames, std::vector<int>{c.fanFrames + 5});
    EXPECT_EQ(plan.frames[static_cast<std::size_t>(c.fanFrames + 5)].soundBefore, 0);
}

TEST_P(ShuffleInMode, DeckClosesWithoutGaps) {
    const ShuffleCase& c = GetParam();
    const ShufflePlan plan = planShuffle(c.mode);
    EXPECT_NEAR(plan.closed.x[0], c.closedX0, 1e-6);
    EXPECT_NEAR(plan.closed.x[39], c.closedX39, 1e-6);
    EXPECT_EQ(plan.closed.y[0], c.closedY0);
    EXPECT_EQ(plan.closed.y[39], c.closedY39);
    // Neighbouring cards of the closed deck are at most one pixel apart in x, so no gap shows;
    // mode 0 spreads its 40 cards from 137 to 143.
    for (int i = 1; i < 40; ++i) EXPECT_LE(std::abs(plan.closed.x[i] - plan.closed.x[i - 1]), 1 + 1e-9) << i;

    // The closed deck holds all 40 sprites where the last frame shows them, and lies inside
    // the view.
    const double s = modeScaleOf(c.mode);
    ASSERT_EQ(plan.closedDeck.size(), 40u);
    // Closed-deck y values are relative to the strip top, 130 x s minus the mode's correction;
    // mode 1 has correction -1, so its top is one pixel further down.
    const double top = 130 * s - c.correction;
    EXPECT_EQ(plan.closedDeck[39].x, std::lround(c.closedX39));
    EXPECT_EQ(plan.closedDeck[39].y, std::lround(c.closedY39 + top));
    // The closed deck is the same set of sprites as the last shuffle frame, and planCut takes
    // closedDeck as its starting picture.
    EXPECT_EQ(plan.frames.back().sprites.back(), plan.closedDeck.back());
    for (const SceneSprite& sprite : plan.closedDeck) {
        EXPECT_GE(sprite.x, 0);
        EXPECT_GE(sprite.y, 0);
        // The view is 400 x 220 scaled by the mode and rounded.
        EXPECT_LE(sprite.x + sprite.width, std::lround(400 * s));
        EXPECT_LE(sprite.y + sprite.height, std::lround(220 * s));
    }
}

// Fields follow ShuffleCase's order: mode, w, e, i, h, the four phase integers, the three frame
// counts, the six fan coordinates and the four closed-deck values.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShuffleInMode,
    testing::Values(
        ShuffleCase{0, 1, 8, 10, 1, 198, 36, 0, 20, 7, 20, 6, 36, 241, 10, 9, 41, 6, 137, 143, 9, -5},
        ShuffleCase{1, 7, 1, 2, 1, 30, 12, -1, 20, 5, 20, 6, 29, 309, 12, 12, 34, 9, 167.28, 174.28, 11, -2},
        ShuffleCase{2, 5, 1, 1, 1, 42, 12, 1, 20, 6, 20, 6, 47, 419, 16, 16, 54, 9, 231.32, 240.32, 15, -2},
        ShuffleCase{3, 5, 1, 1, 1, 54, 12, 0, 20, 7, 20, 6, 56, 474, 19, 18, 63, 11, 269.34, 278.34, 18, 0},
        ShuffleCase{4, 2, 1, 1, 1.5, 80, 12, 0, 24, 9, 20, 7, 79, 552, 22, 22, 88, 10, 308.818184, 319.818184, 21,
                    -1}),
    [](const testing::TestParamInfo<ShuffleCase>& info) { return "Mode" + std::to_string(info.param.mode); });

// ---- Cut frames ----------------------------------------------------------------------------

TEST(CutPlan, SlideFramesRoundHalvesToEven) {
    // Pairs of cut point and slide frames. Points 0 to 5 all give one frame, so a slide never has
    // zero frames.
    const std::vector<std::pair<int, int>> cases = {
        {0, 1}, {1, 1}, {5, 1}, {12, 2}, {13, 3}, {21, 3}, {29, 5}, {39, 6}};
    for (const auto& [point, frames] : cases) EXPECT_EQ(cutSlideFrames(point), frames) << "point " << point;
}

TEST(CutPlan, UpperPartLiftsAndSlidesThenLowerPartRisesOverIt) {
    const double s = 1.22;
    const ShufflePlan deck = planShuffle(1);
    const int point = 13;
    const std::vector<AnimationFrame> frames = planCut(deck.closedDeck, point, s);
    const int slide = cutSlideFrames(point);
    // With point 13 the slide takes 3 frames, so the cut has 8 lift frames, 3 slide frames, one
    // pause frame and 9 rise frames: 21 in all.
    ASSERT_EQ(static_cast<int>(frames.size()), 8 + slide + 1 + 9);

    // Each frame's timer and interval; timers 14 to 17 name the four stages in order.
    std::vector<std::pair<int, double>> timing;
    for (const AnimationFrame& f : frames) timing.emplace_back(f.timer, f.ms);
    std::vector<std::pair<int, double>> expected;
    expected.insert(expected.end(), 8, {14, 32.0});
    expected.insert(expected.end(), static_cast<std::size_t>(slide), {15, 20.0});
    expected.emplace_back(16, 100.0);
    expected.insert(expected.end(), 9, {17, 32.0});
    EXPECT_EQ(timing, expected);
    // Sound 3 is asked for before the 100 ms pause frame, which is index 8 + 3 = 11 here.
    EXPECT_EQ(frames[static_cast<std::size_t>(8 + slide)].soundBefore, 3);

    // Last frame: the upper part (13..39) drawn first, lifted 80 x s and moved 2 per slide
    // frame to the left; the lower part (0..12) over it, raised 90 x s.
    const std::vector<SceneSprite>& last = frames.back().sprites;
    ASSERT_EQ(last.size(), 40u);
    // With s = 1.22, card 13 ends 2 x 3 = 6 pixels to the left and lround(97.6) = 98 pixels up.
    const SceneSprite& upperBottom = last[0];  // card 13
    EXPECT_EQ(upperBottom.x, deck.closedDeck[13].x - 2 * slide);
    EXPECT_EQ(upperBottom.y, deck.closedDeck[13].y - std::lround(80 * s));
    // Card 12 keeps its x and rises lround(109.8) = 110 pixels.
    const SceneSprite& lowerTop = last.back();  // card 12
    EXPECT_EQ(lowerTop.x, deck.closedDeck[12].x);
    EXPECT_EQ(lowerTop.y, deck.closedDeck[12].y - std::lround(90 * s));
    // While lifting, the upper part is on top.
    EXPECT_EQ(frames[0].sprites.back().x, deck.closedDeck[39].x);
    EXPECT_EQ(frames[0].sprites.back().y, deck.closedDeck[39].y - std::lround(10 * s));
}

TEST(CutPlan, CutPointOutsideTheDeckIsClamped) {
    const ShufflePlan deck = planShuffle(0);
    // A negative point cuts as 0 and a point past the deck cuts as 39; the final sprites are
    // compared to show this.
    EXPECT_EQ(planCut(deck.closedDeck, -5, 1.0).back().sprites, planCut(deck.closedDeck, 0, 1.0).back().sprites);
    EXPECT_EQ(planCut(deck.closedDeck, 400, 1.0).back().sprites, planCut(deck.closedDeck, 39, 1.0).back().sprites);
}

} // namespace
} // namespace qel
