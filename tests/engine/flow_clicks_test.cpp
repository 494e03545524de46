// Clicks the table refuses, clicks arriving inside the flow's waits, and New game ending every
// wait: none of them may change the table or corrupt it.
#include <gtest/gtest.h>

#include <sstream>

#include "flow_test_driver.h"

namespace qel::testing {
namespace {

// The parts of the table a refused click must leave alone.
std::string snapshot(const TableDriver& d) {
    // Writes every hand, trick and deck code, then the counters, flags and four control
    // visibilities, so two snapshots differ if any of these changed.
    const TableState& s = d.table.state();
    std::ostringstream o;
    for (Card c : s.hands) o << int(c) << ',';
    for (Card c : s.trick) o << int(c) << ',';
    for (Card c : s.deck) o << int(c) << ',';
    o << s.trickCount << s.talonCount << s.tricksDone << s.handPoints[0] << s.handPoints[1] << s.myTurn
      << s.trickComplete << s.leaderSeat << s.firstSeat << s.noGame << s.abortFlag
      << d.scene.cmdCont.visible << d.scene.Command3.visible << d.scene.picSplit.visible << d.scene.picIsland.visible;
    return o.str();
}

// beeps is how many beeps the click must cause; fullTrick picks which of the two waiting states
// the click meets.
struct RefusedCase {
    const char* name;
    bool fullTrick;  // false: at the player's turn; true: the trick waits for Next
    std::function<void(Table&)> click;
    int beeps;
};

class RefusedClick : public ::testing::TestWithParam<RefusedCase> {};

// With fullTrick, the player's first card is played and the computer answers, leaving a full trick
// waiting for Next. The snapshot and beep count are then taken just before the single refused
// click.
TEST_P(RefusedClick, ChangesNothing) {
    const RefusedCase& c = GetParam();
    TableDriver d(51);
    d.startMatch(GameKind::Briscola, false, 0);
    d.continueHand();
    ASSERT_TRUE(d.s().myTurn);
    if (c.fullTrick) {
        d.table.clickHandCard(d.firstHandSlot());
        ASSERT_TRUE(d.scene.Command3.visible);
    }
    const std::string before = snapshot(d);
    const int beeps = d.host.beeps();
    c.click(d.table);
    EXPECT_EQ(snapshot(d), before);
    EXPECT_EQ(d.host.beeps() - beeps, c.beeps);
}

// An ordinary hand holds three cards in slots 0 to 2, so slot 3 is empty and slot 5 is in the
// opponent's range. Only Next and a played card beep when the trick is not yet full; the other
// refused clicks stay silent.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedClick,
    ::testing::Values(
        RefusedCase{"NextBeforeTheTrickIsFull", false, [](Table& t) { t.clickNext(); }, 1},
        RefusedCase{"PlayedCardBeforeTheTrickIsFull", false, [](Table& t) { t.clickPlayedCard(0); }, 1},
        RefusedCase{"EmptyFourthSlotOfAnOrdinaryHand", false, [](Table& t) { t.clickHandCard(3); }, 0},
        RefusedCase{"OpponentsSlot", false, [](Table& t) { t.clickHandCard(5); }, 0},
        RefusedCase{"NegativeSlot", false, [](Table& t) { t.clickHandCard(-1); }, 0},
        RefusedCase{"SlotBeyondEveryHand", false, [](Table& t) { t.clickHandCard(25); }, 0},
        RefusedCase{"ContinueWhileAHandRuns", false, [](Table& t) { t.clickContinue(); }, 0},
        RefusedCase{"SplitWithoutTheDialog", false, [](Table& t) { t.clickSplit(); }, 0},
        RefusedCase{"StartWithoutTheStartScreen", false, [](Table& t) { t.clickStart(); }, 0},
        RefusedCase{"TrumpOutsideMadrasso", false, [](Table& t) { t.clickTrump(); }, 0},
        RefusedCase{"HandCardWhileTheTrickWaitsForNext", true, [](Table& t) { t.clickHandCard(1); }, 0},
        RefusedCase{"PlayedCardBeyondTheTable", true, [](Table& t) { t.clickPlayedCard(4); }, 0}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The player's card starts the computer's one-second think time, and the burst of clicks scheduled
// at 300 ms lands inside it.
TEST(NestedClicks, ClicksInsideTheComputersThinkTimeChangeNothing) {
    TableDriver d(52);
    d.startMatch(GameKind::Briscola, false, 0);
    d.continueHand();
    auto& s = d.s();
    ASSERT_TRUE(s.myTurn);
    const int slot = d.firstHandSlot();
    // The callback runs when the virtual clock passes 300 ms, which is during the wait started by
    // the click below.
    d.host.scheduleAfterMs(300, [&] {
        for (int i = 0; i < 4; ++i) d.table.clickHandCard(i);  // the same card again, and the others
        d.table.clickNext();
        d.table.clickPlayedCard(0);
        d.table.clickContinue();
        d.table.clickSplit();
        d.table.clickStart();
    });
    const int beeps = d.host.beeps();
    d.table.clickHandCard(slot);  // the computer answers after a second, the clicks come inside
    EXPECT_EQ(d.host.beeps() - beeps, 2) << "Next and the played card beep, the rest is ignored";
    EXPECT_EQ(s.trickCount, 2);
    EXPECT_TRUE(d.scene.Command3.visible);
    // Seat 0 holds slots 0 to 2, and exactly one of them is empty after its card was played.
    int empty = 0;
    for (int k = 0; k < 3; ++k) empty += s.hands[static_cast<std::size_t>(k)] == EmptySlot;
    EXPECT_EQ(empty, 1) << "one card of seat 0 on the table";
    d.expectCardsConserved();
}

// The computer plays for you, so after the first Next gathers the trick the computer plays the
// next trick for both seats.
TEST(NestedClicks, ASecondNextDuringTheGatherCollectsNothingTwice) {
    TableDriver d(53);
    d.options.clickComputerInsteadOfYou();
    d.startMatch(GameKind::Briscola, false, 0);
    d.continueHand();
    auto& s = d.s();
    ASSERT_TRUE(d.scene.Command3.visible);
    // Moving the played card away from its rest point makes the gather take frames, so the Next
    // scheduled at 20 ms arrives during it.
    d.scene.Bacam[0].x = 100;  // a gather that takes frames
    d.host.scheduleAfterMs(20, [&] { d.table.clickNext(); });
    const int beeps = d.host.beeps();
    d.table.clickNext();
    EXPECT_EQ(d.animator.gathers, 1);
    EXPECT_EQ(s.tricksDone, 1);
    EXPECT_EQ(d.host.beeps() - beeps, 1) << "the second Next is refused";
    EXPECT_TRUE(d.scene.Command3.visible) << "the computer played the next trick for both seats";
    d.expectCardsConserved();
}

// throwMs of 100 makes the throw animation last long enough for the clicks scheduled at 50 ms to
// arrive during it. Both the repeat click on slot 0 and the click on slot 1 must be ignored.
TEST(NestedClicks, ACardClickedTwiceDuringItsThrowIsPlayedOnce) {
    TableDriver d(54);
    d.startMatch(GameKind::Briscola, true, 0);
    d.continueHand(1);
    d.animator.throwMs = 100;
    auto& s = d.s();
    ASSERT_TRUE(s.myTurn);
    d.host.scheduleAfterMs(50, [&] { d.table.clickHandCard(0); d.table.clickHandCard(1); });
    const Card first = s.hands[0];
    const Card second = s.hands[1];
    d.table.clickHandCard(0);
    // The leader's card, then the computer's; the player's second card of the trick is still due.
    EXPECT_EQ(s.trickCount, 2);
    EXPECT_EQ(s.trick[0], first);
    EXPECT_EQ(s.hands[0], EmptySlot);
    EXPECT_EQ(s.hands[1], second);
    EXPECT_TRUE(s.myTurn);
    d.expectCardsConserved();
}

// New game at a moment inside a wait of the flow, measured from the click that runs it.
struct AbortCase {
    const char* name;
    int click;  // 0 Continue (shuffle), 1 the cut dialog's OK (cut, deal), 2 a hand card (think time)
    double atMs;
};

class NewGameDuringAWait : public ::testing::TestWithParam<AbortCase> {};

// The click field decides how far the hand goes before the timed click. For 1 the split dialog is
// open with option 0 selected, and for 2 the cards are dealt and it is the player's turn.
TEST_P(NewGameDuringAWait, EndsEveryWaitAndLeavesAClearTable) {
    const AbortCase& c = GetParam();
    TableDriver d(55);
    d.startMatch(GameKind::Briscola, false, 0);
    auto& s = d.s();
    auto& scene = d.scene;
    if (c.click >= 1) {
        d.table.clickContinue();
        d.table.selectCutOption(0);
    }
    if (c.click >= 2) {
        d.table.clickSplit();
        ASSERT_TRUE(s.myTurn);
    }
    const auto t0 = d.host.nowNs();
    d.host.scheduleAfterMs(c.atMs, [&] { d.table.newGame(); });
    switch (c.click) {
    case 0: d.table.clickContinue(); break;
    case 1:
        d.host.script = {0.0, 0.5};  // split at 20: the cut picture takes 704 ms, then 1000 ms
        d.table.clickSplit();
        break;
    default: d.table.clickHandCard(d.firstHandSlot()); break;
    }
    // Everything after New game returns at once: no further time passes.
    EXPECT_EQ(d.host.nowNs() - t0, static_cast<std::int64_t>(c.atMs * Ms));
    // After New game the table must be back at the start screen with no hand running: no turn, no
    // full trick, no cards, pictures or sprites shown.
    EXPECT_TRUE(s.abortFlag);
    EXPECT_TRUE(s.noGame);
    EXPECT_FALSE(s.myTurn);
    EXPECT_FALSE(s.trickComplete);
    EXPECT_TRUE(scene.picIsland.visible);
    EXPECT_FALSE(scene.Command3.visible || scene.imgBall.visible || scene.picSplit.visible || scene.lblTrump.visible);
    for (const auto& e : scene.Drzim) EXPECT_FALSE(e.visible);
    for (const auto& e : scene.Bacam) EXPECT_FALSE(e.visible);
    for (const auto& e : scene.mj) EXPECT_FALSE(e.visible);
    EXPECT_FALSE(scene.animationView.visible) << "no shuffle or cut picture left over the start screen";
    EXPECT_TRUE(scene.animationSprites.empty());
    EXPECT_FALSE(d.table.flowRunning());
    // Sounds are cleared first, then every pending scheduled event is run, so any sound now would
    // come from a wait that outlived New game.
    d.host.clearSounds();
    d.host.runAll();
    EXPECT_TRUE(d.host.sounds().empty());

    // A fresh match starts and deals normally.
    d.options.clickComputerInsteadOfYou();
    d.table.clickStart();
    EXPECT_FALSE(s.abortFlag);
    d.continueHand();
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(scene.Command3.visible);
    d.expectCardsConserved();
}

// Times refer to the split at 20, where the cut picture takes 704 ms and a 1000 ms wait follows.
// At 500 ms New game lands inside the picture and at 1200 ms inside the wait; 1800 and 2200 land
// later. For ThinkTime, 500 ms falls inside the computer's one-second think.
INSTANTIATE_TEST_SUITE_P(Waits, NewGameDuringAWait,
                         ::testing::Values(AbortCase{"Shuffle", 0, 200}, AbortCase{"CutPicture", 1, 500},
                                           AbortCase{"AfterTheCut", 1, 1200}, AbortCase{"TrumpSlide", 1, 1800},
                                           AbortCase{"AfterTheReveal", 1, 2200}, AbortCase{"ThinkTime", 2, 500}),
                         [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

// Start is clicked in the same callback as New game, at 300 ms inside the shuffle. It must beep
// and be refused while the abandoned flow is still unwinding, and a Start after clickContinue has
// returned must begin a match.
TEST(NewGame, StartRefusedWhileTheAbandonedGameIsStillUnwinding) {
    TableDriver d(56);
    d.startMatch(GameKind::Briscola, false, 1);
    // New game and OK arrive in one batch of events, inside the shuffle.
    d.host.scheduleAfterMs(300, [&] {
        d.table.newGame();
        d.table.clickStart();
    });
    const int beeps = d.host.beeps();
    d.table.clickContinue();
    EXPECT_EQ(d.host.beeps() - beeps, 1);
    EXPECT_TRUE(d.scene.picIsland.visible) << "the OK was refused";
    EXPECT_TRUE(d.s().abortFlag);
    d.table.clickStart();
    EXPECT_FALSE(d.scene.picIsland.visible);
    EXPECT_FALSE(d.s().abortFlag);
}

// New game also zeroes the match score, re-enables the options menu and hides the game count, and
// a later Next finds no trick to collect.
TEST(NewGame, DuringAMatchReturnsToTheStartScreenAndZeroesTheScores) {
    TableDriver d(57);
    d.options.clickComputerInsteadOfYou();
    d.startMatch(GameKind::Briscola, false, 0);
    d.continueHand();
    d.s().matchScore = {2, 1};
    d.table.newGame();
    EXPECT_EQ(d.s().matchScore, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(d.scene.picIsland.visible);
    EXPECT_TRUE(d.scene.optionsMenuEnabled);
    EXPECT_FALSE(d.scene.partija[0].visible);
    d.table.clickNext();  // nothing to collect any more
    EXPECT_EQ(d.s().tricksDone, 0);
}

} // namespace
} // namespace qel::testing
