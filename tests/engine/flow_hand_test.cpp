// The start of a Briscola hand and the draws after a trick: cuts, deal orders, the trump card.
#include <gtest/gtest.h>

#include "flow_test_driver.h"

namespace qel::testing {
namespace {

// Deal events as "F1".."S4" (relative to the first seat) and "R" for the trump reveal.
std::vector<std::string> dealPattern(const RecordingAnimator& a, int firstSeat) {
    // Events are "R" or a letter followed by a hand index. index / 4 is the seat and index % 4 + 1
    // the slot, so with first seat 1, index 5 becomes "F2" and index 2 becomes "S3".
    std::vector<std::string> out;
    for (const auto& e : a.events) {
        if (e == "R") {
            out.push_back("R");
            continue;
        }
        const int index = std::stoi(e.substr(1));
        out.push_back(std::string(index / 4 == firstSeat ? "F" : "S") + std::to_string(index % 4 + 1));
    }
    return out;
}

// pattern is the expected dealPattern output for the chosen variant and cut.
struct DealCase {
    const char* name;
    bool doubleBriscola;
    int cut;  // 0 split, 1 don't split, 2 turn round
    std::vector<std::string> pattern;
};

class BriscolaDeal : public ::testing::TestWithParam<DealCase> {};

// After the deal the talon is 40 minus two hands: 34 for three-card hands, 32 for four-card hands.
// Only don't-split (cut 1) leaves deckCut false.
TEST_P(BriscolaDeal, DealsInTheVariantsOrder) {
    const DealCase& c = GetParam();
    TableDriver d(31);
    d.startMatch(GameKind::Briscola, c.doubleBriscola, 0);
    d.table.clickContinue();
    ASSERT_TRUE(d.scene.picSplit.visible);
    d.table.selectCutOption(c.cut);
    d.table.clickSplit();
    EXPECT_EQ(dealPattern(d.animator, d.s().firstSeat), c.pattern);
    EXPECT_EQ(d.s().deckCut, c.cut != 1);
    EXPECT_EQ(d.s().talonCount, 40 - 2 * (c.doubleBriscola ? 4 : 3));
    EXPECT_FALSE(d.s().dealPending);
    EXPECT_TRUE(d.s().myTurn);
    EXPECT_TRUE(d.scene.imgBall.visible);
    EXPECT_TRUE(d.scene.mj[0].visible);
    EXPECT_TRUE(d.scene.lblTrump.visible);
    d.expectCardsConserved();
}

// Turned-round deals have no "R" because the trump card already lies face up. A double split deals
// two cards each, reveals, then deals two each again, while a double not-split deals four to the
// first seat before the reveal.
INSTANTIATE_TEST_SUITE_P(
    Deals, BriscolaDeal,
    ::testing::Values(
        DealCase{"OrdinarySplit", false, 0, {"F1", "F2", "F3", "R", "S1", "S2", "S3"}},
        DealCase{"OrdinaryNotSplit", false, 1, {"F1", "F2", "F3", "R", "S1", "S2", "S3"}},
        DealCase{"OrdinaryTurnedRound", false, 2, {"F1", "F2", "F3", "S1", "S2", "S3"}},
        DealCase{"DoubleSplit", true, 0, {"F1", "F2", "S1", "S2", "R", "F3", "F4", "S3", "S4"}},
        DealCase{"DoubleNotSplit", true, 1, {"F1", "F2", "F3", "F4", "R", "S1", "S2", "S3", "S4"}},
        DealCase{"DoubleTurnedRound", true, 2, {"F1", "F2", "S1", "S2", "F3", "F4", "S3", "S4"}}),
    [](const ::testing::TestParamInfo<DealCase>& info) { return std::string(info.param.name); });

// Script values feed the cut in order. A split point of 0 leaves the deck as it was shuffled, yet
// deckCut is set and the split dealing order is used, because the order follows the chosen option.
// dealPattern is given seat 0, the first seat passed to startMatch.
TEST(BriscolaCut, SplitAtZeroKeepsTheOrderButCountsAsACut) {
    TableDriver d(32);
    d.startMatch(GameKind::Briscola, true, 0);
    d.table.clickContinue();
    ASSERT_TRUE(d.scene.picSplit.visible);
    const auto shuffled = d.s().deck;
    d.table.selectCutOption(0);
    d.host.script = {0.0, 0.0};  // the drawn kind (unused: the player chose) and split point 0
    d.table.clickSplit();
    EXPECT_EQ(d.s().deck, shuffled);
    EXPECT_TRUE(d.s().deckCut);
    EXPECT_EQ(d.animator.cuts, std::vector<int>{0});
    EXPECT_EQ(dealPattern(d.animator, 0), (std::vector<std::string>{"F1", "F2", "S1", "S2", "R", "F3", "F4", "S3", "S4"}));
}

// 13.0 / 40 gives split point 13. The 27 cards from shuffled[13] to shuffled[39] move to indexes 0
// to 26, and shuffled[0] follows at index 27.
TEST(BriscolaCut, SplitAtAPointPutsTheUpperPartBelow) {
    TableDriver d(33);
    d.startMatch(GameKind::Briscola, false, 0);
    d.table.clickContinue();
    const auto shuffled = d.s().deck;
    d.table.selectCutOption(0);
    d.host.script = {0.0, 13.0 / 40};  // split point 13
    d.table.clickSplit();
    EXPECT_EQ(d.s().deck[0], shuffled[13]);
    EXPECT_EQ(d.s().deck[26], shuffled[39]);
    EXPECT_EQ(d.s().deck[27], shuffled[0]);
    EXPECT_EQ(d.animator.cuts, std::vector<int>{13});
}

// Turning round moves the bottom card shuffled[39] to deck[0] and shifts the rest down one, so
// shuffled[0] sits at index 1. That card fixes the trump suit at once and is shown face up.
TEST(BriscolaCut, TurnedCardIsTheBottomCardAndTheTrumpFromTheStart) {
    TableDriver d(34);
    d.startMatch(GameKind::Briscola, false, 0);
    d.table.clickContinue();
    const auto shuffled = d.s().deck;
    d.table.selectCutOption(2);
    d.table.clickSplit();
    EXPECT_EQ(d.s().deck[0], shuffled[39]);
    EXPECT_EQ(d.s().deck[1], shuffled[0]);
    EXPECT_EQ(d.s().trumpSuit, suitOfCard(shuffled[39]));
    EXPECT_TRUE(d.s().trumpShownAtOnce);
    EXPECT_EQ(d.scene.mj[0].card, shuffled[39]);
    EXPECT_TRUE(d.scene.mj[0].faceUp);
    for (bool shown : d.animator.bottomShownAtDraw) EXPECT_TRUE(shown) << "the turned card lies face up from the start";
    EXPECT_EQ(std::count(d.animator.events.begin(), d.animator.events.end(), "R"), 0);
    EXPECT_EQ(d.scene.lblTrump.text, "TRUMP:\n" + suitNames[d.s().trumpSuit]);
}

// The split dialog never opens: the computer cuts and deals six cards, leaving 34. For the
// computer going first, the turn then passes to the player; when it plays for you, the table waits
// with Command3 shown.
TEST(BriscolaCut, TheComputerCutsWhenItGoesFirstOrPlaysForYou) {
    for (bool forMe : {false, true}) {
        TableDriver d(35);
        if (forMe) d.options.clickComputerInsteadOfYou();
        d.startMatch(GameKind::Briscola, false, forMe ? 0 : 1);
        d.host.script = {};
        d.table.clickContinue();
        EXPECT_FALSE(d.scene.picSplit.visible);
        EXPECT_FALSE(d.s().dealPending);
        EXPECT_EQ(d.s().talonCount, 34);
        // It plays its own lead (and, for you, yours), so the table waits for Next or a click.
        EXPECT_TRUE(d.s().myTurn != forMe || d.scene.Command3.visible);
    }
}

// Playing slots 2 and 0 leaves seat 0's empty slots not at the end of its hand. Each seat's empty
// slots are gathered in ascending order, so the expected draws are winner's lowest, loser's
// lowest, winner's next and loser's next.
TEST(BriscolaDraws, DoubleTrickDrawsWinnerLoserWinnerLoserIntoTheLowestEmptySlots) {
    TableDriver d(36);
    d.startMatch(GameKind::Briscola, true, 0);
    d.continueHand(1);
    auto& s = d.s();
    // Play slots 2 and 0 of seat 0 so the empty slots are not the last ones.
    for (int slot : {2, 0}) {
        ASSERT_TRUE(s.myTurn);
        d.table.clickHandCard(slot);
    }
    ASSERT_TRUE(d.scene.Command3.visible);
    std::array<std::vector<int>, 2> emptyBefore;
    for (int seat = 0; seat < 2; ++seat)
        for (int k = 0; k < 4; ++k)
            if (s.hands[static_cast<std::size_t>(4 * seat + k)] == EmptySlot) emptyBefore[seat].push_back(4 * seat + k);
    const int talon = s.talonCount;
    d.animator.draws.clear();
    d.table.clickNext();
    // After Next, leaderSeat holds the trick's winner.
    const int w = s.leaderSeat;
    ASSERT_EQ(d.animator.draws.size(), 4u);
    const std::vector<int> expected = {emptyBefore[w][0], emptyBefore[1 - w][0], emptyBefore[w][1], emptyBefore[1 - w][1]};
    EXPECT_EQ(d.animator.draws, expected);
    // Draws take cards from the high end of the talon: the first drawn is deck[talon - 1] and the
    // fourth is deck[talon - 4].
    EXPECT_EQ(s.hands[static_cast<std::size_t>(expected[0])], s.deck[static_cast<std::size_t>(talon - 1)]);
    EXPECT_EQ(s.hands[static_cast<std::size_t>(expected[3])], s.deck[static_cast<std::size_t>(talon - 4)]);
}

// The loop clicks Next until no more than one trick's draws remain in the talon, and the
// last-cards sign must stay hidden until then. The card at deck[0] is the last one drawn.
TEST(BriscolaDraws, LastTrumpCardGoesToTheLoserOfTheTrickThatEmptiesTheTalon) {
    for (bool doubleBriscola : {false, true}) {
        TableDriver d(37 + doubleBriscola);
        d.options.clickOnVictoryBreak();  // play the hand out
        d.options.clickComputerInsteadOfYou();
        d.startMatch(GameKind::Briscola, doubleBriscola, 0);
        d.continueHand();
        auto& s = d.s();
        while (s.talonCount > s.briscolaTrickSize) {
            ASSERT_TRUE(d.scene.Command3.visible);
            EXPECT_FALSE(d.scene.zadnja.visible);
            d.table.clickNext();
        }
        EXPECT_TRUE(d.scene.zadnja.visible) << "the last-cards sign shows before the last draws";
        ASSERT_TRUE(d.scene.Command3.visible);
        const Card trumpCard = s.deck[0];
        d.animator.draws.clear();
        d.animator.drawnCards.clear();
        d.table.clickNext();
        EXPECT_EQ(s.talonCount, 0);
        EXPECT_FALSE(d.scene.zadnja.visible);
        EXPECT_FALSE(d.scene.mj[0].visible);
        EXPECT_FALSE(d.scene.mj[1].visible);
        // The loser's last draw is the trump card (the next trick may already be on the table).
        const int loser = 1 - s.leaderSeat;
        ASSERT_EQ(d.animator.draws.size(), static_cast<std::size_t>(s.briscolaTrickSize));
        EXPECT_EQ(d.animator.draws.back() / 4, loser);
        EXPECT_EQ(d.animator.drawnCards.back(), trumpCard) << (doubleBriscola ? "double" : "ordinary");
    }
}

// points are the hand's points per side; scoreBefore and scoreAfter are match game counts, and
// firstSeatKept says the first seat does not change.
struct HandEndCase {
    const char* name;
    std::array<int, 2> points;
    std::array<int, 2> scoreBefore;
    std::array<int, 2> scoreAfter;
    bool firstSeatKept;
    bool gameOver;
};

class BriscolaHandEnd : public ::testing::TestWithParam<HandEndCase> {};

// Setting tricksDone to the hand length and calling afterTrick directly scores the hand without
// playing it.
TEST_P(BriscolaHandEnd, ScoresTheGameAndOffersContinueOrGameOver) {
    const HandEndCase& c = GetParam();
    TableDriver d(40);
    d.startMatch(GameKind::Briscola, false, 0);
    d.continueHand();
    auto& s = d.s();
    s.matchScore = c.scoreBefore;
    s.handPoints = c.points;
    s.tricksDone = s.handLength();
    const int first = s.firstSeat;
    s.myTurn = false;
    d.table.afterTrick();
    EXPECT_EQ(s.matchScore, c.scoreAfter);
    EXPECT_EQ(s.firstSeat == first, c.firstSeatKept);
    EXPECT_EQ(d.scene.gameover.visible, c.gameOver);
    EXPECT_EQ(s.matchOver, c.gameOver);
    EXPECT_EQ(d.scene.cmdCont.visible, !c.gameOver);
    EXPECT_TRUE(d.scene.punti[0].visible);
    EXPECT_EQ(d.scene.partija[1].text(), std::to_string(c.scoreAfter[1]));
}

// A side reaching four games ends the match. At 60 to 60 no side scores a game and the first seat
// stays the same.
INSTANTIATE_TEST_SUITE_P(
    HandEnds, BriscolaHandEnd,
    ::testing::Values(HandEndCase{"SixtyOneToFiftyNine", {61, 59}, {0, 0}, {1, 0}, false, false},
                      HandEndCase{"OpponentWins", {20, 100}, {2, 1}, {2, 2}, false, false},
                      HandEndCase{"SixtyToSixtyKeepsFirstSeat", {60, 60}, {1, 1}, {1, 1}, true, false},
                      HandEndCase{"FourthGameEndsTheMatch", {61, 59}, {3, 2}, {4, 2}, false, true},
                      HandEndCase{"OpponentsFourthGame", {0, 120}, {0, 3}, {0, 4}, false, true}),
    [](const ::testing::TestParamInfo<HandEndCase>& info) { return std::string(info.param.name); });

// Hand points are shown when view scores or the computer playing for you is set, and the LEARN
// MODE label only in learn mode without the computer for you. Opponent cards Drzim[4..6] are face
// up in learn mode or with the computer for you, and own cards Drzim[0..2] in every case.
TEST(BriscolaScoreView, HandScoresHiddenDuringPlayUnlessViewScoresOrComputerForYou) {
    struct Case {
        bool viewScores, computerForMe, learnMode;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        TableDriver d(41);
        if (c.viewScores) d.options.clickViewScores();
        if (c.computerForMe) d.options.clickComputerInsteadOfYou();
        if (c.learnMode) d.options.clickLearnMode();
        d.startMatch(GameKind::Briscola, false, 0);
        d.continueHand();
        const bool shown = c.viewScores || c.computerForMe;
        EXPECT_EQ(d.scene.punti[0].visible, shown);
        EXPECT_EQ(d.scene.Label1.visible, shown);
        EXPECT_TRUE(d.scene.partija[0].visible);
        EXPECT_EQ(d.scene.Label3.visible, c.learnMode && !c.computerForMe) << "LEARN MODE label";
        const bool opponentFaceUp = c.learnMode || c.computerForMe;
        for (int i = 4; i < 7; ++i) EXPECT_EQ(d.scene.Drzim[static_cast<std::size_t>(i)].faceUp, opponentFaceUp);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.scene.Drzim[static_cast<std::size_t>(i)].faceUp);
    }
}

} // namespace
} // namespace qel::testing
