// The scene animator over a virtual clock: what each routine leaves on the scene, how long
// its frames take, and that abortFlag stops it at its next frame.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/hand_sort.h"
#include "engine/pacer.h"
#include "engine/table_state.h"
#include "engine/virtual_host.h"
#include "presentation/animation_cut.h"
#include "presentation/animation_path.h"
#include "presentation/animation_shuffle.h"
#include "presentation/scene_animator.h"

namespace qel {
namespace {

// What the view showed when a frame said so.
struct Shown {
    // Virtual time of the repaint in milliseconds, read from the bench's host.
    double atMs;
    // Copies of the scene's arrays taken at the repaint, so a later frame cannot overwrite what an
    // earlier one showed.
    std::array<SceneElement, 20> Drzim;
    std::array<SceneElement, 4> Bacam;
    std::array<SceneElement, 2> mj;
    std::vector<SceneSprite> sprites;
    // Whether the scene was flagged as animating at that repaint.
    bool animating;
};

// A table of one game in one graphics mode with the animator plugged in.
class AnimatorBench {
public:
    // The graphics mode is set before attach and placeCards, so the geometry used to lay out the
    // cards is the one for the requested mode. The repaint hook goes in last, and run() clears
    // shown before each routine anyway.
    explicit AnimatorBench(GameKind game = GameKind::Briscola, int mode = 0) {
        state.game = game;
        state.abortFlag = false;
        state.noGame = false;
        animator.setGraphicsMode(mode);
        // The sound callback records each sound number in order, so tests can check how many
        // sounds played and which ones.
        animator.attach({&scene, &state, &pacer, [this](int n) { sounds.push_back(n); }});
        placeCards(scene, animator.geometry(), game, false);
        scene.onChanged = [this] {
            shown.push_back({nowMs(), scene.Drzim, scene.Bacam, scene.mj, scene.animationSprites, scene.animating});
        };
    }

    // The host clock counts nanoseconds; dividing by 1e6 gives the milliseconds the expectations
    // use.
    double nowMs() { return static_cast<double>(host.nowNs()) / 1e6; }

    // Runs a routine and gives the virtual time it took.
    double run(const std::function<void()>& routine) {
        shown.clear();
        const double start = nowMs();
        routine();
        return nowMs() - start;
    }

    // The flag is set when the virtual clock passes ms, that is, during whichever wait the routine
    // is in at that moment.
    void abortAfter(double ms) {
        host.scheduleAfterMs(ms, [this] { state.abortFlag = true; });
    }

    const TableGeometry& g() const { return animator.geometry(); }
    // Mode scale factor used with scaled() and scaledStep() to turn base distances into pixels for
    // the current mode.
    double s() const { return animator.geometry().modeScale; }

    // Seeded host for the virtual clock and random numbers.
    VirtualHost host{7};
    Scene scene;
    TableState state;
    // Declared after host and state, so both exist when the pacer is built with references to
    // them.
    Pacer pacer{host, state.abortFlag};
    SceneAnimator animator;
    std::vector<int> sounds;
    std::vector<Shown> shown;
};

// Frames of a routine: the changes that came with a wait after them (the last change only
// settles the layout).
std::vector<Shown> framesOf(const AnimatorBench& b) {
    // Every change but the last was followed by a frame wait. The last only puts the finished
    // layout in place, so it is dropped.
    std::vector<Shown> frames = b.shown;
    if (!frames.empty()) frames.pop_back();
    return frames;
}

// ---- Straight-line moves --------------------------------------------------------------------

struct MoveCase {
    std::string name;
    GameKind game;
    int mode;
    int handIndex;  // Drzim
    int position;   // Bacam
};

// Each MoveCase picks a game, a graphics mode, a hand element and a table position; the name
// becomes the case name.
class ThrowInMode : public testing::TestWithParam<MoveCase> {};

TEST_P(ThrowInMode, CardTravelsFromTheHandToItsTablePlaceIn14msFrames) {
    const MoveCase& c = GetParam();
    AnimatorBench b(c.game, c.mode);
    // The throw starts where the hand element was laid out and ends at the table place for this
    // game and position.
    const Point from{b.scene.Drzim[c.handIndex].x, b.scene.Drzim[c.handIndex].y};
    const Point to = playedCardPlace(b.g(), c.game, c.position, false);
    // The destination element is made visible before the throw; afterwards it must still be
    // visible.
    b.scene.Bacam[c.position].visible = true;

    // Elements 0 to 9 are passed as seat 0 and elements 10 to 19 as seat 1.
    const double took = b.run([&] { b.animator.throwCard(c.handIndex < 10 ? 0 : 1, c.handIndex, c.position); });

    // The path is rebuilt here with the same step, scaled for the mode, to predict every frame.
    // With a 30-point path the throw must take 30 × 14 = 420 ms.
    const int step = scaledStep(15, b.s());
    const auto path = straightLinePath(from, to, step);
    ASSERT_FALSE(path.empty());
    // Exactly one 14 ms frame per path point; the closing layout change adds no wait.
    EXPECT_DOUBLE_EQ(took, 14.0 * static_cast<double>(path.size()));
    const std::vector<Shown> frames = framesOf(b);
    ASSERT_EQ(frames.size(), path.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(frames[f].Bacam[c.position].x, path[f].x) << f;
        EXPECT_EQ(frames[f].Bacam[c.position].y, path[f].y) << f;
        EXPECT_TRUE(frames[f].animating);
        // Frame times are measured from the first frame, so setup time before it does not count.
        EXPECT_DOUBLE_EQ(frames[f].atMs - frames.front().atMs, 14.0 * static_cast<double>(f));
    }
    const SceneElement& card = b.scene.Bacam[c.position];
    EXPECT_EQ(Point(card.x, card.y), to);
    EXPECT_TRUE(card.visible);
    // The scene is no longer flagged as animating once the routine returns.
    EXPECT_FALSE(b.scene.animating);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, ThrowInMode,
    testing::Values(MoveCase{"BriscolaMode0", GameKind::Briscola, 0, 1, 0},
                    MoveCase{"BriscolaOpponentMode1", GameKind::Briscola, 1, 5, 1},
                    MoveCase{"TressetteMode2", GameKind::Tressette, 2, 9, 0},
                    MoveCase{"MadrassoOpponentMode4", GameKind::Madrasso, 4, 10, 1}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// The step length is 20 minus the slot index: slot 0 moves 20 units a frame and slot 7 only 13, so
// later slots need more frames over a similar distance.
TEST(SceneAnimatorMoves, DrawnCardLeavesTheTalonAndLaterSlotsTravelSlower) {
    AnimatorBench b(GameKind::Tressette, 0);
    const Point talon{b.scene.mj[1].x, b.scene.mj[1].y};
    for (int index : {0, 7}) {
        const Point to = handCardPlace(b.g(), GameKind::Tressette, 0, index);
        const double took = b.run([&] { b.animator.drawCard(index); });
        const auto path = straightLinePath(talon, to, 20 - index);
        EXPECT_DOUBLE_EQ(took, 14.0 * static_cast<double>(path.size())) << index;
        EXPECT_EQ(framesOf(b).front().Drzim[index].x, path.front().x);
        EXPECT_EQ(Point(b.scene.Drzim[index].x, b.scene.Drzim[index].y), to);
    }
}

// Element 14 is seat 1's slot 4. showOnTalon holds it on the talon for the given 1000 ms, and
// drawCard then brings it in with step 20 − 4 = 16.
TEST(SceneAnimatorMoves, DrawnCardLiesOnTheTalonUntilItIsBroughtIn) {
    for (GameKind game : {GameKind::Tressette, GameKind::Madrasso}) {
        AnimatorBench b(game, 0);
        const Point talon{b.scene.mj[1].x, b.scene.mj[1].y};
        const Point slot = handCardPlace(b.g(), game, 1, 4);
        // The whole waiting time is spent in frames; the neighbouring element 13 must stay at its
        // hand place during them.
        EXPECT_DOUBLE_EQ(b.run([&] { b.animator.showOnTalon(14, 1000); }), 1000.0);
        ASSERT_FALSE(framesOf(b).empty());
        for (const Shown& f : framesOf(b)) {
            EXPECT_EQ(Point(f.Drzim[14].x, f.Drzim[14].y), talon) << "shown on the talon, not in the hand";
            EXPECT_EQ(Point(f.Drzim[13].x, f.Drzim[13].y), handCardPlace(b.g(), game, 1, 3)) << "the others stay";
            EXPECT_TRUE(f.animating) << "the view leaves it there";
        }
        b.run([&] { b.animator.drawCard(14); });
        const auto path = straightLinePath(talon, slot, 20 - 4);
        ASSERT_FALSE(framesOf(b).empty());
        EXPECT_EQ(Point(framesOf(b).front().Drzim[14].x, framesOf(b).front().Drzim[14].y), path.front())
            << "it travels from the talon";
        EXPECT_EQ(Point(b.scene.Drzim[14].x, b.scene.Drzim[14].y), slot);
    }
}

// The pacer waits until each frame's deadline rather than for a fixed 14 ms, so work done inside a
// frame is absorbed. The total is 14 ms per frame plus the 5 ms of the final repaint, which has no
// wait after it.
TEST(SceneAnimatorMoves, WorkInsideAFrameDoesNotLengthenIt) {
    AnimatorBench b(GameKind::Briscola, 0);
    // Every repaint costs 5 ms of the frame; frames still start 14 ms apart.
    b.scene.onChanged = [&b] {
        b.shown.push_back({b.nowMs(), b.scene.Drzim, b.scene.Bacam, b.scene.mj, {}, true});
        b.host.advanceMs(5);
    };
    const double took = b.run([&] { b.animator.throwCard(0, 0, 0); });
    const std::vector<Shown> frames = framesOf(b);
    ASSERT_GE(frames.size(), 3u);
    for (std::size_t f = 1; f < frames.size(); ++f) EXPECT_DOUBLE_EQ(frames[f].atMs - frames[f - 1].atMs, 14.0);
    EXPECT_DOUBLE_EQ(took, 14.0 * static_cast<double>(frames.size()) + 5);  // the closing repaint
}

// ---- The trump card ---------------------------------------------------------------------

TEST(SceneAnimatorTrump, TwentyStepsOf14msTake280msAndEndAtTheLaidOutPlace) {
    // slideTrumpCard(200, 20) moves the card 10 units a frame for 20 frames: 20 × 14 = 280 ms. The
    // first frame already sits at rest + 190 scaled, and the last at rest.
    for (int mode = 0; mode < GraphicsModeCount; ++mode) {
        AnimatorBench b(GameKind::Briscola, mode);
        const int rest = b.scene.mj[0].x;
        b.scene.mj[0].visible = true;
        const double took = b.run([&] { b.animator.slideTrumpCard(200, 20); });
        EXPECT_DOUBLE_EQ(took, 280.0) << "mode " << mode;
        const std::vector<Shown> frames = framesOf(b);
        ASSERT_EQ(frames.size(), 20u);
        EXPECT_EQ(frames.front().mj[0].x, rest + scaled(190, b.s()));
        // x strictly decreases from each frame to the next, so the card slides one way only.
        for (std::size_t f = 1; f < frames.size(); ++f) EXPECT_LT(frames[f].mj[0].x, frames[f - 1].mj[0].x);
        EXPECT_EQ(frames.back().mj[0].x, rest);
        EXPECT_EQ(b.scene.mj[0].x, rest);
    }
    AnimatorBench tressette(GameKind::Tressette, 0);
    // With 100 units in 10 steps the slide takes 10 × 14 = 140 ms, here in Tressette.
    EXPECT_DOUBLE_EQ(tressette.run([&] { tressette.animator.slideTrumpCard(100, 10); }), 140.0);
}

// ---- Shuffle, cut and the card turned round ------------------------------------------------

TEST(SceneAnimatorShuffle, PlaysThreePhasesIntoTheViewAndLeavesTheClosedDeck) {
    // Expected time: 7 frames of 22 ms plus 26 frames of 33 ms, 154 + 858 = 1012 ms, with sound 0
    // played once.
    AnimatorBench b(GameKind::Briscola, 0);
    b.scene.mj[1].visible = true;
    const double took = b.run([&] { b.animator.shuffleDeck(); });
    EXPECT_DOUBLE_EQ(took, 7 * 22.0 + 26 * 33.0);
    EXPECT_EQ(b.sounds, std::vector<int>{0});
    const SceneElement& view = b.scene.animationView;
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.x, 50);
    EXPECT_EQ(view.y, 120);
    EXPECT_EQ(view.width, 400);
    EXPECT_EQ(view.height, 220);
    EXPECT_FALSE(b.scene.backgroundMenuEnabled);
    // The routine ends with the talon element hidden, the first element turned sideways and the
    // view showing the last frame of the mode's shuffle plan.
    EXPECT_FALSE(b.scene.mj[1].visible);
    EXPECT_TRUE(b.scene.mj[0].sideways);
    EXPECT_EQ(b.scene.animationSprites, planShuffle(0).frames.back().sprites);
}

// With shuffleAnimation off, no time passes, no sound plays and a single change shows the closed
// deck for mode 3.
TEST(SceneAnimatorShuffle, WithTheAnimationOffTheClosedDeckShowsAtOnce) {
    AnimatorBench b(GameKind::Tressette, 3);
    b.animator.shuffleAnimation = false;
    const double took = b.run([&] { b.animator.shuffleDeck(); });
    EXPECT_DOUBLE_EQ(took, 0.0);
    EXPECT_TRUE(b.sounds.empty());
    EXPECT_TRUE(b.scene.animationView.visible);
    EXPECT_EQ(b.scene.animationSprites, planShuffle(3).closedDeck);
    EXPECT_EQ(b.shown.size(), 1u);
}

// Abort times fall in different frames; each run must return no later than one 33 ms frame after
// the abort. The view keeps whatever sprites the last repaint showed, not the closed deck.
TEST(SceneAnimatorShuffle, AbortReturnsWithinOneFrameAndLeavesThePartlyDrawnView) {
    for (double abortAt : {10.0, 160.0, 500.0, 1000.0}) {
        AnimatorBench b(GameKind::Briscola, 0);
        b.abortAfter(abortAt);
        const double took = b.run([&] { b.animator.shuffleDeck(); });
        EXPECT_GE(took, abortAt);
        EXPECT_LE(took, abortAt + 33.0) << "abort at " << abortAt;
        EXPECT_FALSE(b.scene.animationSprites.empty());
        EXPECT_EQ(b.scene.animationSprites, b.shown.back().sprites);
        EXPECT_NE(b.scene.animationSprites, planShuffle(0).closedDeck);
        EXPECT_TRUE(b.scene.animationView.visible);
        EXPECT_FALSE(b.scene.animating);
    }
}

// noGame set at 100 ms ends the shuffle within one 22 ms frame. Because it stays set, a later
// cutDeck returns without spending any time.
TEST(SceneAnimatorShuffle, NoGameInProgressStopsThePicture) {
    AnimatorBench b(GameKind::Briscola, 0);
    b.host.scheduleAfterMs(100, [&b] { b.state.noGame = true; });
    EXPECT_LE(b.run([&] { b.animator.shuffleDeck(); }), 100.0 + 22.0);
    EXPECT_DOUBLE_EQ(b.run([&] { b.animator.cutDeck(20); }), 0.0);
}

// The deck is laid out first with the shuffle animation off. For a cut at point 20 the time is 8 ×
// 32 + cutSlideFrames(20) × 20 + 100 + 9 × 32 ms, with two drop sounds; point 0 gives one.
TEST(SceneAnimatorCut, DropSoundOnceAtPointZeroTwiceOtherwise) {
    for (int point : {0, 20}) {
        AnimatorBench b(GameKind::Briscola, 1);
        b.animator.shuffleAnimation = false;
        b.animator.shuffleDeck();
        const double took = b.run([&] { b.animator.cutDeck(point); });
        EXPECT_EQ(b.sounds, std::vector<int>(point == 0 ? 1 : 2, 3)) << "point " << point;
        EXPECT_DOUBLE_EQ(took, 8 * 32.0 + cutSlideFrames(point) * 20.0 + 100.0 + 9 * 32.0);
        EXPECT_EQ(b.scene.animationSprites.size(), 40u);
    }
}

// turnRound adds one face-up sprite on top of the 40 sprites of the closed deck, sized like a
// table card.
TEST(SceneAnimatorCut, TurnedCardLiesFaceUpOverTheDeck) {
    AnimatorBench b(GameKind::Briscola, 0);
    b.animator.shuffleAnimation = false;
    b.animator.shuffleDeck();
    b.animator.turnRound(17);
    ASSERT_EQ(b.scene.animationSprites.size(), 41u);
    const SceneSprite& card = b.scene.animationSprites.back();
    EXPECT_EQ(card.card, 17);
    EXPECT_TRUE(card.faceUp);
    EXPECT_FALSE(card.sideways);
    EXPECT_EQ(card.width, b.g().cardWidth);
    EXPECT_EQ(card.height, b.g().cardHeight);
    EXPECT_EQ(card.x, 143);      // the last sprite's left
    EXPECT_EQ(card.y, -5 + 76);  // its top on the work surface, 76 lower
}

// ---- Gathering a trick --------------------------------------------------------------------

struct GatherCase {
    std::string name;
    GameKind game;
    int trickSize;
    int winner;
};

class GatherTrick : public testing::TestWithParam<GatherCase> {};

// Gathering runs in three stages: the cards close up, slide right, then take 20 steps off the
// table toward the winner. Every stage uses 14 ms frames.
TEST_P(GatherTrick, CardsCloseUpSlideRightAndLeaveTowardTheWinner) {
    const GatherCase& c = GetParam();
    AnimatorBench b(c.game, 1);
    // Only the first trickSize table elements are made visible; the double-Briscola case uses
    // four.
    b.state.briscolaTrickSize = c.trickSize;
    for (int n = 0; n < c.trickSize; ++n) b.scene.Bacam[n].visible = true;
    const double s = b.s();

    const double took = b.run([&] { b.animator.gatherTrick(c.winner); });

    const std::vector<Shown> frames = framesOf(b);
    ASSERT_GE(frames.size(), 22u);
    EXPECT_DOUBLE_EQ(took, 14.0 * static_cast<double>(frames.size()));
    // Closed up.
    const auto& first = frames.front().Bacam;
    // After closing up, neighbouring cards sit 5 scaled units apart in Briscola and 20 in the
    // other games, within one pixel of rounding.
    const double gap = c.game == GameKind::Briscola ? 5 * s : 20 * s;
    EXPECT_NEAR(first[1].x - first[0].x, gap, 1.0);
    // The slide stops once the first card's left edge has reached 400 units.
    const auto& slid = frames[frames.size() - 21].Bacam;
    EXPECT_GE(slid[0].x, scaled(400, s));
    // The slide stops on the first step that reaches 400 scaled, so it can pass 400 by less than
    // one 20-unit step; the −1 allows for rounding.
    EXPECT_LT(slid[0].x - scaled(20, s) - 1, scaled(400, s));
    // Then 20 steps off the table, down for seat 0 and up for seat 1.
    const auto& gone = frames.back().Bacam;
    for (int n = 0; n < c.trickSize; ++n) {
        if (c.winner == 0)
            EXPECT_GT(gone[n].y, b.g().height) << n;
        else
            EXPECT_LT(gone[n].y + gone[n].height, 0) << n;
        // The 20 steps move each card 400 scaled units in total, 20 per step: downward for seat 0
        // and upward for seat 1.
        EXPECT_EQ(gone[n].y, first[n].y + (c.winner == 0 ? 1 : -1) * scaled(400, s));
    }
    // Gathered: hidden, and back at the laid-out places.
    for (int n = 0; n < c.trickSize; ++n) {
        EXPECT_FALSE(b.scene.Bacam[n].visible);
        // After the gather the table elements are hidden and back at their laid-out places, ready
        // for the next trick.
        EXPECT_EQ(Point(b.scene.Bacam[n].x, b.scene.Bacam[n].y), playedCardPlace(b.g(), c.game, n, false));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tricks, GatherTrick,
    testing::Values(GatherCase{"BriscolaToMe", GameKind::Briscola, 2, 0},
                    GatherCase{"DoubleBriscolaToOpponent", GameKind::Briscola, 4, 1},
                    GatherCase{"TressetteToOpponent", GameKind::Tressette, 2, 1},
                    GatherCase{"MadrassoToMe", GameKind::Madrasso, 2, 0}),
    [](const testing::TestParamInfo<GatherCase>& info) { return info.param.name; });

// ---- Exchanging two hand cards -------------------------------------------------------------

TEST(SceneAnimatorSwap, MovingCardsCrossAndTheHandShowsTheExchange) {
    AnimatorBench b(GameKind::Tressette, 0);
    // sortAnimation must be on; with it off swapHandCards does nothing, as the next test shows.
    b.animator.sortAnimation = true;
    for (int k = 0; k < 10; ++k) {
        b.state.hands[k] = static_cast<Card>(k);
        b.scene.Drzim[k].card = k;
        b.scene.Drzim[k].visible = true;
    }
    // The flow exchanges cards and pictures first, then asks for the animation.
    swapHandCards(b.state, 0, 2, 5);
    std::swap(b.scene.Drzim[2].card, b.scene.Drzim[5].card);
    const Point slot2{b.scene.Drzim[2].x, b.scene.Drzim[2].y};
    const Point slot5{b.scene.Drzim[5].x, b.scene.Drzim[5].y};

    const double took = b.run([&] { b.animator.swapHandCards(0, 2, 5); });

    const std::vector<Shown> frames = framesOf(b);
    ASSERT_FALSE(frames.empty());
    EXPECT_DOUBLE_EQ(took, 14.0 * static_cast<double>(frames.size()));
    const Shown& first = frames.front();
    EXPECT_FALSE(first.Drzim[2].visible);
    EXPECT_FALSE(first.Drzim[5].visible);
    EXPECT_EQ(first.Bacam[0].card, 2);  // the card that was at slot 2 travels right
    EXPECT_EQ(first.Bacam[1].card, 5);
    const Shown& last = frames.back();
    // The animation ends once the two copies have crossed, either the first reaching slot 5's x or
    // the second reaching slot 2's x, and both stay on the hand's row.
    EXPECT_TRUE(last.Bacam[0].x >= slot5.x || last.Bacam[1].x <= slot2.x);
    EXPECT_EQ(last.Bacam[0].y, slot2.y);

    // Afterwards both hand slots are visible with their exchanged cards, at unchanged places, and
    // the flying copies are hidden.
    EXPECT_TRUE(b.scene.Drzim[2].visible);
    EXPECT_TRUE(b.scene.Drzim[5].visible);
    EXPECT_EQ(b.scene.Drzim[2].card, 5);
    EXPECT_EQ(b.scene.Drzim[5].card, 2);
    EXPECT_EQ(Point(b.scene.Drzim[2].x, b.scene.Drzim[2].y), slot2);
    EXPECT_EQ(Point(b.scene.Drzim[5].x, b.scene.Drzim[5].y), slot5);
    EXPECT_FALSE(b.scene.Bacam[0].visible);
    EXPECT_FALSE(b.scene.Bacam[1].visible);
}

// Seat 1's slots 6 and 5 are hand elements 16 and 15. With sortAnimation off, the call takes no
// time and causes no repaint.
TEST(SceneAnimatorSwap, OpponentsHiddenCardsTravelFaceDownAndNothingMovesWithTheOptionOff) {
    AnimatorBench b(GameKind::Madrasso, 0);
    for (int k = 10; k < 20; ++k) {
        b.scene.Drzim[k].card = k;
        b.scene.Drzim[k].faceUp = false;
        b.scene.Drzim[k].visible = true;
    }
    EXPECT_DOUBLE_EQ(b.run([&] { b.animator.swapHandCards(1, 6, 5); }), 0.0);
    EXPECT_TRUE(b.shown.empty());

    b.animator.sortAnimation = true;
    b.run([&] { b.animator.swapHandCards(1, 6, 5); });
    const std::vector<Shown> frames = framesOf(b);
    ASSERT_FALSE(frames.empty());
    // The opponent's cards are face down, so the flying copy is face down too.
    EXPECT_FALSE(frames.front().Bacam[0].faceUp);
    // Slot 6 heads toward slot 5, so its x must not grow; the +1 allows for rounding.
    EXPECT_LT(frames.back().Bacam[0].x, frames.front().Bacam[0].x + 1);  // slot 6 moves left
    EXPECT_TRUE(b.scene.Drzim[15].visible);
    EXPECT_TRUE(b.scene.Drzim[16].visible);
}

// ---- abortFlag ends every routine at its next frame -------------------------------------

struct AbortCase {
    std::string name;
    double longestFrameMs;
    std::function<void(AnimatorBench&)> routine;
};

class AbortStops : public testing::TestWithParam<AbortCase> {};

// The abort fires at 20 ms, so each routine must return within its longest frame after that. Once
// the flag is already set, a second call must take no time and play no sound.
TEST_P(AbortStops, WithinOneFrame) {
    const AbortCase& c = GetParam();
    AnimatorBench b(GameKind::Briscola, 2);
    b.animator.sortAnimation = true;
    // Every table element is made visible so the gather case has cards to move.
    for (auto& e : b.scene.Bacam) e.visible = true;
    b.abortAfter(20);
    const double took = b.run([&] { c.routine(b); });
    EXPECT_LE(took, 20 + c.longestFrameMs);
    EXPECT_FALSE(b.scene.animating);
    // Already set: nothing moves at all.
    const std::size_t before = b.sounds.size();
    EXPECT_DOUBLE_EQ(b.run([&] { c.routine(b); }), 0.0);
    EXPECT_EQ(b.sounds.size(), before);
}

// Longest frame per routine: 14 ms for moves, slides, the gather and the swap, 33 ms for the
// shuffle, and 100 ms for the cut, whose single 100 ms wait is its longest.
INSTANTIATE_TEST_SUITE_P(
    Routines, AbortStops,
    testing::Values(AbortCase{"Throw", 14, [](AnimatorBench& b) { b.animator.throwCard(0, 0, 0); }},
                    AbortCase{"Draw", 14, [](AnimatorBench& b) { b.animator.drawCard(6); }},
                    AbortCase{"TrumpSlide", 14, [](AnimatorBench& b) { b.animator.slideTrumpCard(200, 20); }},
                    AbortCase{"Gather", 14, [](AnimatorBench& b) { b.animator.gatherTrick(1); }},
                    AbortCase{"Swap", 14, [](AnimatorBench& b) { b.animator.swapHandCards(0, 0, 3); }},
                    AbortCase{"Cut", 100, [](AnimatorBench& b) { b.animator.cutDeck(30); }},
                    AbortCase{"Shuffle", 33, [](AnimatorBench& b) { b.animator.shuffleDeck(); }}),
    [](const testing::TestParamInfo<AbortCase>& info) { return info.param.name; });

} // namespace
} // namespace qel
