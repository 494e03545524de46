// Tressette through the table's flow on fixed deals: following suit on a click, declarations
// and when they count, the match ending at once, the cut without "turn round", the drawn
// cards shown to both players, and the sorting of the hands.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow_ten_card_fixture.h"

namespace qel::testing {
namespace {

// Card codes named for the cards the follow cases turn on: the lead, the three that beats it, and
// the off-suit card that is clicked first.
constexpr Card FourCoppe = 23, ThreeCoppe = 22, ThreeSpade = 32;

// Seat 1 leads; its first card is scripted, seat 0's hand is the case's.
struct FollowCase {
    const char* name;
    // Seat 0's ten cards. They are laid as the second hand because seat 1 goes first.
    std::vector<Card> mine;
    // True when seat 0 still holds coppe. The click on ThreeSpade must then beep and change
    // nothing, and ThreeCoppe is clicked instead.
    bool spadeRefused;
    // Seat that takes the trick. It must lead next and gain exactly one third of hand points.
    int winner;
};

class TressetteFollow : public ::testing::TestWithParam<FollowCase> {};

// whoGoesFirst 1 puts seat 1 on lead and the scripted player plays FourCoppe. When the deal stops,
// seat 0 must answer a coppe lead, and the first card clicked is always ThreeSpade.
TEST_P(TressetteFollow, ACoppeLeadIsAnsweredByAnotherSuitOnlyWhenVoid) {
    const FollowCase& c = GetParam();
    TableDriver d(101);
    ScriptedPlayer player(d);
    player.plays = {FourCoppe};
    d.table.setComputerPlayer(&player);
    d.startMatch(GameKind::Tressette, false, 1);
    // Seat 1's hand begins with FourCoppe so the scripted play is one it holds.
    const std::vector<Card> theirs{FourCoppe, 3, 4, 5, 6, 7, 13, 14, 15, 16};
    dealFixed(d, CutDontSplit, layDeck(theirs, c.mine, false));
    auto& s = d.s();
    ASSERT_TRUE(s.myTurn);
    ASSERT_EQ(s.trick[0], FourCoppe);
    // suitLastLed[1] records the suit seat 1 led, 2 here. That is the index voidSuit is checked
    // with below.
    EXPECT_EQ(s.suitLastLed[1], 2);

    // Beeps and hands are taken before the click, so a refusal shows as exactly one more beep with
    // nothing moved.
    const int beeps = d.host.beeps();
    const auto hands = s.hands;
    d.table.clickHandCard(slotOf(s, 0, ThreeSpade));
    if (c.spadeRefused) {
        EXPECT_EQ(d.host.beeps(), beeps + 1);
        EXPECT_TRUE(s.myTurn);
        // The whole hands array is compared, so a refused click may not touch any slot, not only
        // the clicked one.
        EXPECT_EQ(s.hands, hands);
        EXPECT_EQ(s.trickCount, 1);
        d.table.clickHandCard(slotOf(s, 0, ThreeCoppe));
    } else {
        // Without coppe any card may be played, so the spade goes down with no beep.
        EXPECT_EQ(d.host.beeps(), beeps);
        EXPECT_TRUE(s.voidSuit[2][0]) << "seat 0 showed it holds no coppe";
    }
    // With both cards down the table waits on Command3, and clickNext gathers the trick and
    // credits its thirds.
    ASSERT_TRUE(d.scene.Command3.visible);
    d.table.clickNext();
    EXPECT_EQ(s.leaderSeat, c.winner);
    EXPECT_EQ(s.handPoints[static_cast<std::size_t>(c.winner)], 1);  // a three is a third, a four nothing
    EXPECT_EQ(s.handPoints[static_cast<std::size_t>(1 - c.winner)], 0);
}

// In the first case ThreeCoppe beats the led four and seat 0 takes the trick. In the second, seat
// 0 is void and its spade cannot win, so seat 1 keeps the lead.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TressetteFollow,
    ::testing::Values(FollowCase{"HoldingCoppeTheSpadeBeepsAndTheThreeWins",
                                 {ThreeCoppe, ThreeSpade, 33, 34, 35, 36, 37, 38, 39, 17}, true, 0},
                      FollowCase{"VoidOfCoppeTheSpadeIsPlayedAndLoses",
                                 {ThreeSpade, 33, 34, 35, 36, 37, 38, 39, 17, 18}, false, 1}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// ---- Declarations -------------------------------------------------------------------------

struct DeclarationCase {
    const char* name;
    // Chooses "Up to 41" through clickTressetteType(1). The "Up to 31" cases expect no declaration
    // to count or show.
    bool upTo41;
    // Seat that leads the first trick. Its hand is passed first to layDeck.
    int first;
    std::vector<Card> seat0, seat1;
    // Written into matchScore after startMatch but before the deal, so a case can start a few
    // points from the target.
    std::array<int, 2> startScore;
    std::string label;                 // Label4 after the deal
    std::array<int, 2> afterFirstCard; // matchScore once the first seat has played
    std::array<int, 2> afterTrick;     // ... and once both have
    // Whether the declarations alone end the match during the first trick.
    bool gameOver;
};

class TressetteDeclarations : public ::testing::TestWithParam<DeclarationCase> {};

const std::vector<Card> plainHand{3, 4, 5, 6, 7, 13, 14, 15, 16, 17};  // nothing to declare

// A seat's declarations count when it plays its first card. For seat 0 that is the click. For seat
// 1 it is inside the deal when seat 1 leads, or else after seat 0's card.
TEST_P(TressetteDeclarations, CountFromTheDeclaringSeatsFirstCard) {
    const DeclarationCase& c = GetParam();
    TableDriver d(102);
    ScriptedPlayer player(d);
    d.table.setComputerPlayer(&player);
    d.options.clickTressetteType(c.upTo41 ? 1 : 0);
    d.startMatch(GameKind::Tressette, false, c.first);
    auto& s = d.s();
    s.matchScore = c.startScore;
    // Seat 1's card comes from the player: look at the scores as it is asked.
    std::vector<std::array<int, 2>> atSeat1;
    // onChoose runs when the player is asked for seat 1's card. That is after seat 0's card and
    // before seat 1's declarations are credited, so it records the score between the two.
    player.onChoose = [&] { atSeat1.push_back(s.matchScore); };
    const auto& firstHand = c.first == 0 ? c.seat0 : c.seat1;
    const auto& secondHand = c.first == 0 ? c.seat1 : c.seat0;
    // The first seat's hand is always laid first, whichever seat that is.
    dealFixed(d, CutDontSplit, layDeck(firstHand, secondHand, false));

    EXPECT_EQ(d.scene.Label4.text, c.label);
    if (c.first == 0) {
        EXPECT_FALSE(d.scene.Label4.visible) << "nothing counts before the first card";
        EXPECT_EQ(s.matchScore, c.startScore);
        d.table.clickHandCard(0);
        ASSERT_EQ(atSeat1.size(), 1u);
        EXPECT_EQ(atSeat1[0], c.afterFirstCard);
    } else {
        // With seat 1 leading, its first card is played inside the deal, so its declarations are
        // already in the score when the deal stops.
        EXPECT_EQ(s.matchScore, c.afterFirstCard);
        EXPECT_TRUE(s.myTurn) << "the trick on the table can still be completed";
        d.table.clickHandCard(legalClick(d));
    }
    // Label4 is still showing after both first cards only in "Up to 41". In "Up to 31" it holds
    // the empty text and stays hidden.
    EXPECT_EQ(d.scene.Label4.visible, c.upTo41);
    EXPECT_EQ(s.matchScore, c.afterTrick);
    EXPECT_EQ(d.scene.gameover.visible, c.gameOver);
    // Once both seats have played, no declaration points are left waiting in declarationPoints.
    EXPECT_EQ(s.declarationPoints, (std::array<int, 2>{0, 0}));

    // The trick on the table is still gathered; a match that ended goes no further.
    ASSERT_TRUE(d.scene.Command3.visible);
    // Gathering hides and clears Label4 whether or not the match has ended.
    d.table.clickNext();
    EXPECT_FALSE(d.scene.Label4.visible);
    EXPECT_EQ(d.scene.Label4.text, "");
    // An ended match offers nothing more: no Continue, no turn and no Next.
    if (c.gameOver) {
        EXPECT_EQ(s.matchScore, c.afterTrick);
        EXPECT_FALSE(d.scene.cmdCont.visible);
        EXPECT_FALSE(s.myTurn);
        EXPECT_FALSE(d.scene.Command3.visible);
    } else {
        // A match that goes on has each seat draw one card after the trick, leaving 18 in the
        // talon.
        EXPECT_EQ(s.talonCount, 18);
    }
}

const std::vector<Card> fourAces{0, 10, 20, 30, 34, 35, 36, 37, 38, 39};

// Four twos give 4 and a Napoletana 3, so seat 0 has 7. In the last two cases seat 1 starts at 37,
// and its 4 threes make 41, ending the match whether it plays first or second.
INSTANTIATE_TEST_SUITE_P(
    Variants, TressetteDeclarations,
    ::testing::Values(
        DeclarationCase{"UpTo31NeverDeclaresFourAces", false, 0, fourAces, plainHand, {0, 0}, "", {0, 0}, {0, 0}, false},
        DeclarationCase{"UpTo41FourAces", true, 0, fourAces, plainHand, {0, 0}, "You:4 aces\n", {4, 0}, {4, 0}, false},
        DeclarationCase{"FourTwosAndANapoletanaMakeSeven", true, 0, {0, 1, 2, 11, 21, 31, 34, 35, 36, 37}, plainHand,
                        {0, 0}, "You:4 twos\nYou:Napoletana,bastoni\n", {7, 0}, {7, 0}, false},
        DeclarationCase{"SecondPlayerCountsOnlyAtItsFirstCard", true, 0, {0, 20, 30, 33, 34, 35, 36, 37, 38, 39},
                        {2, 12, 22, 32, 3, 4, 5, 6, 7, 13}, {0, 0}, "You:3 aces,w/o danari\n2nd: 4 threes\n", {3, 0},
                        {3, 4}, false},
        DeclarationCase{"SecondPlayerReachesFortyOneAtItsFirstCard", true, 0, plainHand,
                        {2, 12, 22, 32, 33, 34, 35, 36, 37, 38}, {10, 37}, "2nd: 4 threes\n", {10, 37}, {10, 41}, true},
        DeclarationCase{"FirstPlayerReachesFortyOneAtItsFirstCard", true, 1, plainHand,
                        {2, 12, 22, 32, 33, 34, 35, 36, 37, 38}, {10, 37}, "2nd: 4 threes\n", {10, 41}, {10, 41}, true}),
    [](const ::testing::TestParamInfo<DeclarationCase>& info) { return std::string(info.param.name); });

// A new language words the declarations again from the cards as dealt, after cards have left
// the hand; a label the deal did not write is left alone.
TEST(TressetteDeclarationWords, ANewLanguageWordsTheDealtDeclarationsAgain) {
    TableDriver d(104);
    ScriptedPlayer player(d);
    d.table.setComputerPlayer(&player);
    d.options.clickTressetteType(1);
    d.startMatch(GameKind::Tressette, false, 0);
    // Seat 0 has three aces without the danari one and seat 1 four threes, as the label checked
    // next reads.
    dealFixed(d, CutDontSplit,
              layDeck({0, 20, 30, 33, 34, 35, 36, 37, 38, 39}, {2, 12, 22, 32, 3, 4, 5, 6, 7, 13}, false));
    ASSERT_EQ(d.scene.Label4.text, "You:3 aces,w/o danari\n2nd: 4 threes\n");
    d.table.clickHandCard(slotOf(d.s(), 0, 0));  // an ace leaves the hand
    // The label is still up after that card, so rewording it must use the cards as dealt, not the
    // hand now missing an ace.
    ASSERT_TRUE(d.scene.Label4.visible);

    d.table.words = engineWordsIn(Language::Croatian, false);
    // The Croatian text must contain both seats' lines, and switching back must give the English
    // text of the deal again.
    d.table.wordsChanged();
    EXPECT_EQ(d.scene.Label4.text, "Vi:3 asa,bez danari\nIni: 4 trice\n");
    d.table.words = engineWordsIn(Language::English, false);
    d.table.wordsChanged();
    EXPECT_EQ(d.scene.Label4.text, "You:3 aces,w/o danari\n2nd: 4 threes\n");

    // This overwrites the label with text the deal did not write, so the next language change must
    // leave it as it is.
    d.scene.Label4.text = "something else";
    d.table.words = engineWordsIn(Language::Croatian, false);
    d.table.wordsChanged();
    EXPECT_EQ(d.scene.Label4.text, "something else");
}

// ---- The match ends at once -------------------------------------------------------------------

struct TargetCase {
    const char* name;
    int thirdsBefore;  // seat 0's thirds before a trick worth one third to it
    bool ends;
};

class TressetteTarget : public ::testing::TestWithParam<TargetCase> {};

// From 28 points, 8 thirds plus the trick's one make 9, and 28*3+9 = 93 reaches 31. With 7 thirds
// seat 0 gets 8, 92 in all, one short, so play goes on.
TEST_P(TressetteTarget, TwentyEightPointsAndNineThirdsEndTheMatchAtThatTrick) {
    const TargetCase& c = GetParam();
    TableDriver d(103);
    d.startMatch(GameKind::Tressette, false, 0);
    auto& s = d.s();
    // Seat 0 leads the three of bastoni; seat 1 must answer with a bastoni card worth nothing.
    dealFixed(d, CutDontSplit, layDeck({2, 30, 31, 33, 34, 35, 36, 37, 38, 39}, {3, 4, 5, 6, 13, 14, 15, 16, 23, 24}, false));
    // Scores are set after the deal, so the one trick is the only thing that can move them.
    s.matchScore = {28, 0};
    s.handPoints = {c.thirdsBefore, 0};
    d.table.clickHandCard(slotOf(s, 0, 2));
    ASSERT_TRUE(d.scene.Command3.visible);
    EXPECT_FALSE(d.scene.gameover.visible);
    d.table.clickNext();
    EXPECT_EQ(s.handPoints[0], c.thirdsBefore + 1);
    EXPECT_EQ(d.scene.gameover.visible, c.ends);
    EXPECT_EQ(s.matchOver, c.ends);
    if (c.ends) {
        // 28 plus 9/3 = 3 whole points gives 31.
        EXPECT_EQ(s.matchScore, (std::array<int, 2>{31, 0}));
        EXPECT_EQ(s.talonCount, 0) << "nothing more is drawn";
        // deck[19], the last of the 20 talon places, must not have gone into seat 0's hand.
        EXPECT_FALSE(holds(s, 0, s.deck[19]));
        EXPECT_FALSE(s.myTurn);
        EXPECT_FALSE(d.scene.imgBall.visible);
        EXPECT_FALSE(d.scene.cmdCont.visible);
        EXPECT_TRUE(d.scene.punti[0].visible);
        EXPECT_EQ(d.scene.partija[0].text(), "31");
    } else {
        EXPECT_EQ(s.matchScore, (std::array<int, 2>{28, 0}));
        // Without the end each seat draws, and seat 0, having won, is on lead again.
        EXPECT_EQ(s.talonCount, 18);
        EXPECT_TRUE(s.myTurn);
    }
}

INSTANTIATE_TEST_SUITE_P(Thirds, TressetteTarget,
                         ::testing::Values(TargetCase{"NineThirdsEnd", 8, true}, TargetCase{"EightThirdsDoNot", 7, false}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// ---- The cut ------------------------------------------------------------------------------------

TEST(TressetteCut, TurningTheUppermostCardRoundIsNeverOffered) {
    TableDriver d(104);
    d.table.startUp();
    // Turn-round is chosen before any game is picked, so the test can see Tressette undo the
    // choice.
    d.table.selectCutOption(CutTurnRound);
    ASSERT_TRUE(d.scene.Option3.selected);
    d.table.selectGame(static_cast<int>(GameKind::Tressette));
    // Picking Tressette moves the cut selection back to Option1.
    EXPECT_TRUE(d.scene.Option1.selected);
    EXPECT_FALSE(d.scene.Option3.selected);
    d.table.selectPlayerMode(0);
    d.table.clickStart();
    // After Start the option is disabled, and clicking it again selects nothing.
    EXPECT_FALSE(d.scene.Option3.element.enabled);
    d.table.selectCutOption(CutTurnRound);
    EXPECT_FALSE(d.scene.Option3.selected);
}

// ---- Drawing and sorting ------------------------------------------------------------------------

// Runs a hook right after each gather, where the draws begin.
class GatherHookAnimator : public RecordingAnimator {
public:
    // The hook runs after the base handles the gather, so timers it sets count from where the
    // draws begin.
    void gatherTrick(int winner) override {
        RecordingAnimator::gatherTrick(winner);
        if (afterGather) afterGather();
    }
    std::function<void()> afterGather;
};

// Seat 0 leads and wins the first trick. The extra cards 25 and 26 handed to layDeck are then
// drawn, 25 by seat 0 and 26 by seat 1, while timers on the host's clock look at the hand places.
TEST(TressetteDraw, EachDrawnCardIsShownFaceUpForASecondAndRemembered) {
    TableDriver d(105);
    GatherHookAnimator animator;
    d.table.setAnimator(&animator);
    d.startMatch(GameKind::Tressette, false, 0);
    auto& s = d.s();
    dealFixed(d, CutDontSplit,
              layDeck({2, 30, 31, 33, 34, 35, 36, 37, 38, 39}, {3, 4, 5, 6, 13, 14, 15, 16, 23, 24}, false, {25, 26}));
    d.table.clickHandCard(slotOf(s, 0, 2));  // seat 0 takes the trick and draws first
    // The played cards leave one empty place in each row, and the drawn cards must land there.
    const int slot0 = slotOf(s, 0, EmptySlot);
    const int slot1 = slotOf(s, 1, EmptySlot);
    ASSERT_GE(slot0, 0);
    ASSERT_GE(slot1, 0);

    struct Seen {
        bool shown = false;
        bool faceUp = false;
        int card = NoCard;
        bool inHand = false;
    };
    // Hand places run 10 per seat in both Drzim and hands, so seat 1's place k is index 10+k.
    const auto look = [&](int seat, int slot) {
        const auto& p = d.scene.Drzim[static_cast<std::size_t>(10 * seat + slot)];
        return Seen{p.visible, p.faceUp, p.card, isCard(s.hands[static_cast<std::size_t>(10 * seat + slot)])};
    };
    Seen winnerAt500, winnerAt1500, loserAt1500;
    animator.afterGather = [&] {
        // At 500 ms the winner's card must be face up but not yet in the hand. At 1500 ms it has
        // arrived and the loser's card is showing face up.
        d.host.scheduleAfterMs(500, [&] { winnerAt500 = look(0, slot0); });
        d.host.scheduleAfterMs(1500, [&] {
            winnerAt1500 = look(0, slot0);
            loserAt1500 = look(1, slot1);
        });
    };
    d.table.clickNext();

    EXPECT_TRUE(winnerAt500.shown && winnerAt500.faceUp);
    EXPECT_EQ(winnerAt500.card, 25);
    EXPECT_FALSE(winnerAt500.inHand) << "still on the talon";
    EXPECT_TRUE(winnerAt1500.inHand);
    EXPECT_TRUE(loserAt1500.shown && loserAt1500.faceUp) << "the computer's card is shown to the person too";
    // Each drawn card is laid on the talon before it travels into the hand, never shown in
    // its hand place first.
    const auto& e = animator.events;
    for (const std::string& drawn : {"D" + std::to_string(slot0), "D" + std::to_string(10 + slot1)}) {
        // Searching from the end finds this draw rather than the deal's draw into the same place.
        // The next element in reverse order is the event just before it, which must be the talon
        // showing.
        const auto last = std::find(e.rbegin(), e.rend(), drawn);  // this draw, not the deal's
        ASSERT_NE(last, e.rend()) << drawn;
        ASSERT_NE(last + 1, e.rend());
        EXPECT_EQ(*(last + 1), "T" + drawn.substr(1)) << drawn;
    }
    EXPECT_EQ(loserAt1500.card, 26);
    EXPECT_FALSE(loserAt1500.inHand);
    EXPECT_TRUE(holds(s, 0, 25));
    EXPECT_TRUE(holds(s, 1, 26));
    EXPECT_TRUE(s.seenInHand[25][0]);
    EXPECT_TRUE(s.seenInHand[26][1]);
    EXPECT_FALSE(d.scene.Drzim[static_cast<std::size_t>(10 + slotOf(s, 1, 26))].faceUp) << "then it joins the hidden hand";
    // The drawn card can break the order, so the row must be sorted again, and every scene card
    // must still match its hand slot.
    EXPECT_TRUE(rowSorted(s, 0));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d.scene.Drzim[static_cast<std::size_t>(i)].card, s.hands[static_cast<std::size_t>(i)]);
}

class SwapCountingAnimator : public RecordingAnimator {
public:
    // Records each swap request without calling the base, so the list shows which seats the table
    // asked to reorder.
    void swapHandCards(int seat, int i, int j) override { swaps.push_back({seat, i, j}); }
    std::vector<std::array<int, 3>> swaps;
};

struct SortCase {
    const char* name;
    bool sortCards;
    bool learnMode;
    bool seat0Sorted;
    bool seat1Sorted;
};

class TressetteSort : public ::testing::TestWithParam<SortCase> {};

// Hand sorting is checked through the animator, so a row counts as sorted by the table only if
// swaps for that seat were seen.
TEST_P(TressetteSort, TheDealIsSortedThroughTheAnimatorsSwaps) {
    const SortCase& c = GetParam();
    TableDriver d(106);
    SwapCountingAnimator animator;
    d.table.setAnimator(&animator);
    d.table.sortCards = c.sortCards;
    if (c.learnMode) d.options.clickLearnMode();
    d.startMatch(GameKind::Tressette, false, 0);
    auto& s = d.s();
    // Ascending codes are out of order: a suit's three, two and ace come first.
    const std::vector<Card> mine{0, 1, 2, 3, 4, 10, 11, 12, 20, 30}, theirs{5, 6, 7, 8, 9, 13, 14, 15, 21, 31};
    dealFixed(d, CutDontSplit, layDeck(mine, theirs, false));
    EXPECT_EQ(rowSorted(s, 0), c.seat0Sorted);
    EXPECT_EQ(rowSorted(s, 1), c.seat1Sorted);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d.scene.Drzim[static_cast<std::size_t>(i)].card, s.hands[static_cast<std::size_t>(i)]) << i;
    int seat0Swaps = 0;
    for (const auto& sw : animator.swaps) seat0Swaps += sw[0] == 0;
    // The cards are dealt out of order, so seat 0 can end up sorted only through at least one
    // swap.
    EXPECT_EQ(seat0Swaps > 0, c.seat0Sorted);
}

// Seat 1's hidden hand is sorted only in learn mode. With sortCards off, neither row is touched.
INSTANTIATE_TEST_SUITE_P(Options, TressetteSort,
                         ::testing::Values(SortCase{"SortedHiddenHandLeftAlone", true, false, true, false},
                                           SortCase{"LearnModeSortsBoth", true, true, true, true},
                                           SortCase{"SortTheCardsOff", false, false, false, false}),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::testing
