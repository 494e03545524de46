// Whole Briscola matches from the start screen to "Game over", clicked through the same entry
// points the window uses.
#include <gtest/gtest.h>

#include <numeric>

#include "flow_test_driver.h"

namespace qel::testing {
namespace {

struct MatchCase {
    const char* name;
    bool doubleBriscola;
    bool victoryBreak;
    bool computerForMe;
    // Seed for the driver, one per case.
    std::uint64_t seed;
};

class BriscolaMatch : public ::testing::TestWithParam<MatchCase> {};

// Empty slots count as zero, so whole hands and the talon can be summed.
int pointsOf(const TableState& s, Card c) { return isCard(c) ? s.tables.pointsOf[c] : 0; }

TEST_P(BriscolaMatch, PlaysFromStartScreenToGameOverWithEveryPointAccounted) {
    const MatchCase& mc = GetParam();
    TableDriver d(mc.seed);
    // Clicked only for cases without victory break, so the option starts on.
    if (!mc.victoryBreak) d.options.clickOnVictoryBreak();
    // Seat 0 becomes computer-played and then never has a turn to click.
    if (mc.computerForMe) d.options.clickComputerInsteadOfYou();
    d.startMatch(GameKind::Briscola, mc.doubleBriscola);
    auto& s = d.s();
    auto& scene = d.scene;
    ASSERT_FALSE(scene.picIsland.visible);
    ASSERT_TRUE(scene.cmdCont.visible);

    // A double Briscola trick takes 4 cards, so 40 cards make 10 tricks; otherwise 2 cards make
    // 20.
    const int handLength = mc.doubleBriscola ? 10 : 20;
    std::array<int, 2> gamesWon{};
    int hands = 0, tricks = 0;
    int firstSeatOfHand = -1;
    for (int clicks = 0; clicks < 5000 && !scene.gameover.visible; ++clicks) {
        if (scene.cmdCont.visible) {
            // clicks % 3 varies the cut kind from hand to hand.
            d.continueHand(clicks % 3);
            ++hands;
            tricks = 0;
            firstSeatOfHand = s.firstSeat;
            EXPECT_EQ(s.briscolaTrickSize, mc.doubleBriscola ? 4 : 2);
            // The trump is the suit of the bottom card.
            EXPECT_EQ(s.trumpSuit, s.tables.suitOf[s.deck[0]]);
        } else if (s.myTurn) {
            ASSERT_FALSE(mc.computerForMe);
            d.table.clickHandCard(d.firstHandSlot());
        } else if (scene.Command3.visible) {
            ASSERT_EQ(s.trickCount, s.briscolaTrickSize);
            d.expectCardsConserved();
            // What is still out of the players' reach when a break stops the hand.
            const std::array<int, 2> before = s.handPoints;
            int trickPoints = 0;
            for (int p = 0; p < s.trickCount; ++p) trickPoints += pointsOf(s, s.trick[static_cast<std::size_t>(p)]);
            // Points still in the hands or the talon, for the early-end total.
            int unplayed = 0;
            for (Card c : s.hands) unplayed += pointsOf(s, c);
            for (int i = 0; i < s.talonCount; ++i) unplayed += pointsOf(s, s.deck[static_cast<std::size_t>(i)]);

            d.table.clickNext();
            ++tricks;
            // All of each trick's points go to one side.
            ASSERT_EQ(s.handPoints[0] + s.handPoints[1], before[0] + before[1] + trickPoints);
            const bool handOver = scene.cmdCont.visible || scene.gameover.visible;
            if (!handOver) {
                d.expectCardsConserved();
                continue;
            }
            const int taken = s.handPoints[0] + s.handPoints[1];
            // Fewer tricks than a full hand means a break ended it.
            if (tricks < handLength) {
                // Only "On victory break" ends a hand early, right after the trick passing 60.
                ASSERT_TRUE(mc.victoryBreak);
                EXPECT_LE(std::max(before[0], before[1]), 60);
                EXPECT_GT(std::max(s.handPoints[0], s.handPoints[1]), 60);
                // Points taken plus points never played still total 120.
                EXPECT_EQ(taken + unplayed, 120);
            } else {
                EXPECT_EQ(taken, 120);
            }
            // A hand is won with more than 60; at 60 to 60 neither side wins it.
            for (int seat = 0; seat < 2; ++seat)
                if (s.handPoints[static_cast<std::size_t>(seat)] > 60) ++gamesWon[static_cast<std::size_t>(seat)];
            EXPECT_EQ(s.matchScore, gamesWon);
            EXPECT_EQ(scene.partija[0].text(), std::to_string(gamesWon[0]));
            EXPECT_EQ(scene.punti[0].text(), std::to_string(s.handPoints[0]));
            EXPECT_TRUE(scene.punti[0].visible && scene.punti[1].visible);
            // A drawn hand keeps the same first seat; otherwise the first seat passes to the other
            // side.
            const bool drawn = s.handPoints[0] == 60 && s.handPoints[1] == 60;
            EXPECT_EQ(s.firstSeat, drawn ? firstSeatOfHand : 1 - firstSeatOfHand);
        } else {
            FAIL() << "the table waits for nothing that can be clicked";
        }
    }
    ASSERT_TRUE(scene.gameover.visible);
    EXPECT_TRUE(s.matchOver);
    // The match ends when a side wins its fourth hand.
    EXPECT_EQ(std::max(s.matchScore[0], s.matchScore[1]), 4);
    EXPECT_LT(std::min(s.matchScore[0], s.matchScore[1]), 4);
    EXPECT_FALSE(scene.cmdCont.visible);
    EXPECT_GE(hands, 4);

    // "Game over" leaves only New game: Continue does nothing.
    const auto deck = s.deck;
    d.table.clickContinue();
    EXPECT_EQ(s.deck, deck);
    EXPECT_TRUE(scene.gameover.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, BriscolaMatch,
    ::testing::Values(MatchCase{"OrdinaryClicked", false, true, false, 11},
                      MatchCase{"OrdinaryPlayedOut", false, false, false, 12},
                      MatchCase{"DoubleClicked", true, true, false, 13},
                      MatchCase{"DoublePlayedOut", true, false, false, 14},
                      MatchCase{"OrdinaryComputerInsteadOfYou", false, true, true, 15},
                      MatchCase{"DoubleComputerInsteadOfYou", true, false, true, 16}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(BriscolaMatchSounds, SoundsOnlyWhileSoundIsOnAndAGameRuns) {
    for (bool on : {true, false}) {
        TableDriver d(21);
        d.table.soundOn = on;
        // The computer plays both seats, so only Next needs clicking.
        d.options.clickComputerInsteadOfYou();
        d.startMatch(GameKind::Briscola);
        EXPECT_TRUE(d.host.sounds().empty()) << "nothing sounds before a hand";
        d.continueHand();
        while (d.scene.Command3.visible && d.s().talonCount > 0) d.table.clickNext();
        const auto& sounds = d.host.sounds();
        if (!on) {
            EXPECT_TRUE(sounds.empty());
            continue;
        }
        // Sound ids 0 to 3 each play at least once while the talon lasts, and id 4 never does.
        for (int n : {0, 1, 2, 3}) EXPECT_NE(std::find(sounds.begin(), sounds.end(), n), sounds.end()) << n;
        EXPECT_EQ(std::find(sounds.begin(), sounds.end(), 4), sounds.end());
        d.host.clearSounds();
        // New game is scheduled 10 ms ahead so that it runs while this Next click plays out. At
        // most one sound may come before it.
        d.host.scheduleAfterMs(10, [&] { d.table.newGame(); });
        d.table.clickNext();
        EXPECT_TRUE(d.host.sounds().size() <= 1u) << "at most the pick sound before New game";
    }
}

} // namespace
} // namespace qel::testing
