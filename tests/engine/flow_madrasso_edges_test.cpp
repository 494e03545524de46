// Madrasso through the table's flow on fixed deals: a hand without trump, the trump dialog
// and the computer's choice, trumping when void, the exchanges of the two and the seven, and
// the match ending above 400 during a hand but not at exactly 400.
#include <gtest/gtest.h>

#include "flow_ten_card_fixture.h"

namespace qel::testing {
namespace {

// Suit names by index. The fixed deals below put card c in suit c / 10: 18 and 19 are danari, 28
// and 29 coppe, 38 and 39 spade. Within each suit, 8 is the cavallo and 9 the re.
const std::string Coppe = suitNames[2], Spade = suitNames[3], Danari = suitNames[1];

TEST(MadrassoNoTrump, NoSplitAndNoMarriagePlaysTheWholeHandWithoutTrump) {
    TableDriver d(201);
    // The last argument names the first seat, which is dealt layDeck's first list; here seat 0
    // gets the four cavalli.
    d.startMatch(GameKind::Madrasso, false, 0);
    auto& s = d.s();
    // Every cavallo with seat 0 and every re with seat 1: no marriage can ever form.
    dealFixed(d, CutDontSplit, layDeck({8, 18, 28, 38, 0, 1, 2, 3, 4, 5}, {9, 19, 29, 39, 10, 11, 12, 13, 14, 15}, false));
    // Counts the times seat 0 answered a suit it lacked. Seat 0 holds only one card each of
    // danari, coppe and spade, so it soon runs void in them.
    int voidAnswers = 0;
    // Continue shows once the hand is over. Each pass makes one click: seat 0 plays on its turn,
    // otherwise the finished trick is moved on.
    while (!d.scene.cmdCont.visible) {
        ASSERT_FALSE(d.scene.gameover.visible);
        EXPECT_EQ(s.trumpSuit, EmptySlot);
        EXPECT_EQ(d.scene.lblTrump.text, "TRUMP:\nnone");
        EXPECT_FALSE(d.scene.picTrump.visible);
        EXPECT_FALSE(d.scene.Label4.visible);
        if (s.myTurn) {
            // One card on the table on seat 0's turn means seat 1 led and seat 0 is answering it.
            if (s.trickCount == 1 && !holdsSuit(s, 0, s.tables.suitOf[s.trick[0]])) {
                ++voidAnswers;  // a void seat without trumps may play anything
                // With no trump suit, a void seat may play any slot holding a card, and never an
                // empty slot.
                for (int k = 0; k < 10; ++k)
                    EXPECT_EQ(rules::mayPlay(s, 0, k), isCard(s.hands[static_cast<std::size_t>(k)])) << k;
            }
            d.table.clickHandCard(legalClick(d));
        } else {
            // Off seat 0's turn the trick is complete and waits on Command3 before clickNext moves
            // on.
            ASSERT_TRUE(d.scene.Command3.visible);
            expectSuitFollowed(s);
            d.table.clickNext();
        }
    }
    // Without this, a deal where the void branch never ran would pass while checking nothing.
    EXPECT_GT(voidAnswers, 0);
    EXPECT_EQ(s.marriageDeclared, (std::array<bool, 4>{}));
    // 120 card points plus 10 for the last trick, shared between the two seats.
    EXPECT_EQ(s.handPoints[0] + s.handPoints[1], 130);
    // With no marriage and a score of zero before the hand, the match score holds only this hand's
    // points.
    EXPECT_EQ(s.matchScore, s.handPoints);
    // The trump label is hidden once the hand is over.
    EXPECT_FALSE(d.scene.lblTrump.visible);
}

// ---- The trump dialog ---------------------------------------------------------------------

class MadrassoDialog : public ::testing::TestWithParam<bool> {};

TEST_P(MadrassoDialog, OffersOnlyTheHeldMarriagesAndDeclaresBothOnceChosen) {
    // true chooses spade in the dialog; false plays a card instead of choosing.
    const bool choose = GetParam();
    TableDriver d(202);
    d.startMatch(GameKind::Madrasso, false, 0);
    auto& s = d.s();
    auto& scene = d.scene;
    // Seat 0 holds the coppe (28, 29) and spade (38, 39) marriages, so only suits 2 and 3 may be
    // enabled, and none starts selected.
    dealFixed(d, CutDontSplit, layDeck({28, 29, 38, 39, 0, 1, 2, 3, 4, 5}, {6, 7, 10, 11, 12, 13, 14, 15, 16, 17}, false));
    ASSERT_TRUE(scene.picTrump.visible);
    for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(scene.cad[static_cast<std::size_t>(suit)].element.enabled, suit >= 2) << suit;
        EXPECT_FALSE(scene.cad[static_cast<std::size_t>(suit)].selected);
    }
    EXPECT_TRUE(s.myTurn) << "the turn goes on beside the dialog";
    EXPECT_TRUE(scene.imgBall.visible);
    // Suit 0 is disabled, so selecting it changes nothing.
    d.table.selectTrump(0);  // not offered
    EXPECT_FALSE(scene.cad[0].selected);
    // Confirming with nothing selected keeps the dialog open and sets no trump.
    d.table.clickTrump();  // nothing selected
    EXPECT_TRUE(scene.picTrump.visible);
    EXPECT_EQ(s.trumpSuit, EmptySlot);

    if (choose) {
        // Choosing spade declares both held marriages at once: 40 for spade as trump plus 20 for
        // coppe gives the 60 checked below.
        d.table.selectTrump(3);
        d.table.clickTrump();
        EXPECT_FALSE(scene.picTrump.visible);
        EXPECT_EQ(s.trumpSuit, 3);
        // Label4 lists the coppe line before the spade line, and each line ends in a newline.
        EXPECT_EQ(scene.Label4.text, "You:20" + Coppe + "\nYou:40" + Spade + "\n");
        EXPECT_TRUE(scene.Label4.visible);
        EXPECT_EQ(s.matchScore, (std::array<int, 2>{60, 0}));
        EXPECT_EQ(scene.partija[0].text(), "60");
        EXPECT_EQ(scene.lblTrump.text, "TRUMP:\n" + Spade);
        EXPECT_TRUE(scene.lblTrump.visible);
        EXPECT_TRUE(s.myTurn);
        return;
    }
    // Playing a card closes the dialog without a choice; the next turn offers it again.
    d.table.clickHandCard(slotOf(s, 0, 0));
    EXPECT_FALSE(scene.picTrump.visible);
    EXPECT_EQ(s.trumpSuit, EmptySlot);
    // Declining the dialog leaves every marriage undeclared.
    EXPECT_EQ(s.marriageDeclared, (std::array<bool, 4>{}));
    ASSERT_TRUE(scene.Command3.visible);
    // Seat 0 led card 0, and seat 1 must follow with its bastoni 6 or 7. Seat 0 wins and leads
    // again, and the dialog returns because both marriages are still held.
    d.table.clickNext();
    ASSERT_EQ(s.leaderSeat, 0);
    EXPECT_TRUE(scene.picTrump.visible);
    EXPECT_TRUE(scene.cad[2].element.enabled && scene.cad[3].element.enabled);
    // The won trick adds to hand points, not to the match score, so the match score stays at zero.
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Answers, MadrassoDialog, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "ChooseSpade" : "PlayACardInstead"); });

struct ComputerChoiceCase {
    const char* name;
    bool forMe;  // "Computer instead of you" chooses for seat 0
};

class MadrassoComputerTrump : public ::testing::TestWithParam<ComputerChoiceCase> {};

TEST_P(MadrassoComputerTrump, TakesTheLastCandidateSuitAndDeclaresAtOnce) {
    const ComputerChoiceCase& c = GetParam();
    TableDriver d(203);
    // Hands seat 0 to the computer, so the computer also chooses seat 0's trump.
    if (c.forMe) d.options.clickComputerInsteadOfYou();
    // The married hand goes to the first seat, which in both cases is the seat the computer plays.
    d.startMatch(GameKind::Madrasso, false, c.forMe ? 0 : 1);
    auto& s = d.s();
    // married holds the danari (18, 19) and coppe (28, 29) marriages. Coppe, the later candidate
    // suit, becomes trump and is worth 40; danari is worth 20.
    const std::vector<Card> married{18, 19, 28, 29, 0, 1, 2, 3, 4, 5}, plain{6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
    dealFixed(d, CutDontSplit, layDeck(married, plain, false));
    const int seat = c.forMe ? 0 : 1;
    // Seat 0's lines start with "You:", seat 1's with "2nd: ".
    const std::string prefix = seat == 0 ? "You:" : "2nd: ";
    EXPECT_EQ(s.trumpSuit, 2);
    EXPECT_EQ(d.scene.Label4.text, prefix + "20" + Danari + "\n" + prefix + "40" + Coppe + "\n");
    // 20 + 40 = 60 go straight into the choosing seat's match score.
    EXPECT_EQ(s.matchScore[static_cast<std::size_t>(seat)], 60);
    EXPECT_EQ(d.scene.lblTrump.text, "TRUMP:\n" + Coppe);
    EXPECT_TRUE(d.scene.lblTrump.visible);
    EXPECT_FALSE(d.scene.picTrump.visible);
}

INSTANTIATE_TEST_SUITE_P(Seats, MadrassoComputerTrump,
                         ::testing::Values(ComputerChoiceCase{"Opponent", false}, ComputerChoiceCase{"ComputerInsteadOfYou", true}),
                         [](const ::testing::TestParamInfo<ComputerChoiceCase>& info) { return std::string(info.param.name); });

// ---- Following and trumping -----------------------------------------------------------------

struct TrumpCase {
    const char* name;
    // Seat 0's hand. Neither case holds a spade, so seat 0 is void in the led suit.
    std::vector<Card> mine;
    // Whether the first click, on the danari ace (10), is refused because seat 0 holds bastoni
    // trumps.
    bool danariRefused;
    // The seat expected to lead once the trick is collected.
    int winner;
};

class MadrassoMustTrump : public ::testing::TestWithParam<TrumpCase> {};

TEST_P(MadrassoMustTrump, AVoidSeatHoldingATrumpMustPlayIt) {
    const TrumpCase& c = GetParam();
    TableDriver d(204);
    // Seat 1 is played by a ScriptedPlayer, so it leads the card it is told to.
    ScriptedPlayer player(d);
    player.plays = {35};  // the six of spade
    d.table.setComputerPlayer(&player);
    // Seat 1 is the first seat, so it receives layDeck's first list and leads.
    d.startMatch(GameKind::Madrasso, false, 1);
    auto& s = d.s();
    // Split: the six of bastoni at the bottom makes bastoni trump.
    dealFixed(d, CutSplit, layDeck({35, 1, 30, 31, 32, 33, 34, 36, 37, 20}, c.mine, true, {}, 5));
    ASSERT_EQ(s.trumpSuit, 0);
    ASSERT_TRUE(s.myTurn);
    ASSERT_EQ(s.trick[0], 35);
    const int beeps = d.host.beeps();
    // Seat 0, void in spade, tries the danari ace.
    d.table.clickHandCard(slotOf(s, 0, 10));
    if (c.danariRefused) {
        // Holding bastoni 3 and 4, seat 0 must trump: the click beeps once and the turn stays with
        // seat 0.
        EXPECT_EQ(d.host.beeps(), beeps + 1);
        EXPECT_TRUE(s.myTurn);
        // The isTrump flags mark exactly seat 0's bastoni slots.
        for (int k = 0; k < 10; ++k) {
            const Card card = s.hands[static_cast<std::size_t>(k)];
            EXPECT_EQ(s.isTrump[static_cast<std::size_t>(k)], isCard(card) && s.tables.suitOf[card] == 0) << k;
        }
        // The trump 3 then takes the trick for seat 0.
        d.table.clickHandCard(slotOf(s, 0, 3));
    }
    EXPECT_EQ(d.host.beeps(), beeps + (c.danariRefused ? 1 : 0));
    ASSERT_TRUE(d.scene.Command3.visible);
    d.table.clickNext();
    // Without trumps the danari is a discard, and seat 1's spade wins.
    EXPECT_EQ(s.leaderSeat, c.winner);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MadrassoMustTrump,
    ::testing::Values(TrumpCase{"HoldingTrumps", {3, 4, 10, 11, 12, 13, 14, 21, 22, 23}, true, 0},
                      TrumpCase{"WithoutTrumps", {10, 11, 12, 13, 14, 15, 16, 17, 21, 22}, false, 1}),
    [](const ::testing::TestParamInfo<TrumpCase>& info) { return std::string(info.param.name); });

// ---- The two and the seven ------------------------------------------------------------------

struct ExchangeCase {
    const char* name;
    int cut;
    // Both hands are in slot order, then the talon cards are listed from first drawn to last.
    std::vector<Card> seat0, seat1, talonTop;
    // The card laid as deck[0] before any exchange; its suit fixes the trump.
    Card bottom;
    bool playFirstTrick;  // seat 0 leads its ace of bastoni and draws first
    // deck[0] once every exchange is done.
    Card bottomAfter;
    // Cards each seat must hold afterwards.
    std::vector<Card> seat0Gets, seat1Gets;
};

class MadrassoFlowExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(MadrassoFlowExchange, TheTwoAndTheSevenTakeTheBottomCard) {
    const ExchangeCase& c = GetParam();
    TableDriver d(205);
    d.startMatch(GameKind::Madrasso, false, 0);
    auto& s = d.s();
    // Exchanges with cards held at the deal are done by the time dealFixed returns, before any
    // click.
    dealFixed(d, c.cut, layDeck(c.seat0, c.seat1, true, c.talonTop, c.bottom));
    if (c.playFirstTrick) {
        d.table.clickHandCard(slotOf(s, 0, 0));
        ASSERT_TRUE(d.scene.Command3.visible);
        d.table.clickNext();
        ASSERT_EQ(s.leaderSeat, 0);
    }
    // The bottom slot and the card shown in mj[0] both hold the exchanged card.
    EXPECT_EQ(s.deck[0], c.bottomAfter);
    EXPECT_EQ(d.scene.mj[0].card, c.bottomAfter);
    // Exchanges never change the trump suit; every case here keeps bastoni.
    EXPECT_EQ(s.trumpSuit, s.tables.suitOf[c.bottom]);
    for (Card card : c.seat0Gets) EXPECT_TRUE(holds(s, 0, card)) << int(card);
    for (Card card : c.seat1Gets) EXPECT_TRUE(holds(s, 1, card)) << int(card);
    EXPECT_TRUE(rowSorted(s, 0));
    // Drzim mirrors the hands: slots 0 to 9 are seat 0 and face up, slots 10 to 19 are seat 1 and
    // face down.
    for (int i = 0; i < 20; ++i) {
        const auto& p = d.scene.Drzim[static_cast<std::size_t>(i)];
        if (!isCard(s.hands[static_cast<std::size_t>(i)])) continue;
        EXPECT_EQ(p.card, s.hands[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(p.faceUp, i < 10) << i;
    }
    d.expectCardsConserved();
}

// The two (1) takes the five (4). In the third case seat 1's seven (6) takes the re (9), then seat
// 0's two takes that seven. In the last case seat 0 wins the first trick, draws the seven 6 first
// and trades it for the re, while seat 1 draws 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadrassoFlowExchange,
    ::testing::Values(
        ExchangeCase{"TwoTakesTheFive", CutSplit, {1, 20, 21, 22, 23, 24, 25, 26, 27, 30}, {10, 11, 12, 13, 14, 15, 16, 17, 31, 32},
                     {}, 4, false, 1, {4}, {}},
        ExchangeCase{"OpponentsTwoTakesTheFive", CutSplit, {10, 11, 12, 13, 14, 15, 16, 17, 31, 32},
                     {1, 20, 21, 22, 23, 24, 25, 26, 27, 30}, {}, 4, false, 1, {}, {4}},
        ExchangeCase{"SevenTakesTheReThenTwoTakesTheSeven", CutSplit, {1, 20, 21, 22, 23, 24, 25, 26, 27, 30},
                     {6, 10, 11, 12, 13, 14, 15, 16, 17, 31}, {}, 9, false, 1, {6}, {9}},
        ExchangeCase{"ASevenDrawnAfterATrickTakesTheRe", CutTurnRound, {0, 2, 3, 4, 5, 10, 11, 12, 13, 14},
                     {20, 21, 22, 23, 24, 25, 26, 27, 30, 31},
                     {6, 7, 8, 15, 16, 17, 18, 19, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 1}, 9, true, 6, {9}, {7}}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

// ---- The match above 400 --------------------------------------------------------------------

struct InHandCase {
    const char* name;
    // Seat 0's match score, set before the trick.
    int scoreBefore;
    // Whether taking 11 points ends the match.
    bool ends;
};

class MadrassoInHandEnd : public ::testing::TestWithParam<InHandCase> {};

TEST_P(MadrassoInHandEnd, ASidePassingFourHundredInTheHandEndsTheMatchAtOnce) {
    const InHandCase& c = GetParam();
    TableDriver d(206);
    d.startMatch(GameKind::Madrasso, false, 0);
    auto& s = d.s();
    // Seat 0 leads the ace of danari (11); seat 1 must follow with a danari worth nothing.
    dealFixed(d, CutSplit, layDeck({10, 0, 1, 2, 3, 4, 5, 6, 7, 30}, {13, 14, 15, 20, 21, 22, 23, 24, 25, 26}, true, {}, 35));
    // The score is set after the deal, so only this trick's points are added to it.
    s.matchScore = {c.scoreBefore, 0};
    d.table.clickHandCard(slotOf(s, 0, 10));
    ASSERT_TRUE(d.scene.Command3.visible);
    EXPECT_FALSE(d.scene.gameover.visible);
    d.table.clickNext();
    EXPECT_EQ(s.handPoints[0], 11);
    // 390 + 11 = 401 passes 400 and ends the match; 389 + 11 = 400 does not.
    EXPECT_EQ(d.scene.gameover.visible, c.ends);
    EXPECT_EQ(s.matchOver, c.ends);
    if (c.ends) {
        EXPECT_EQ(s.matchScore[0], c.scoreBefore + 11);
        // Ending inside the hand empties the talon and banks the hand points in the match score.
        EXPECT_EQ(s.talonCount, 0);
        EXPECT_FALSE(s.myTurn);
        EXPECT_FALSE(d.scene.cmdCont.visible);
        EXPECT_TRUE(d.scene.punti[0].visible);
    } else {
        EXPECT_EQ(s.matchScore[0], c.scoreBefore);
        // 20 cards stay undealt, and each seat drew one, leaving 18.
        EXPECT_EQ(s.talonCount, 18);
        EXPECT_TRUE(s.myTurn);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, MadrassoInHandEnd,
                         ::testing::Values(InHandCase{"ThreeNinetyAndElevenEnds", 390, true},
                                           InHandCase{"ExactlyFourHundredGoesOn", 389, false}),
                         [](const ::testing::TestParamInfo<InHandCase>& info) { return std::string(info.param.name); });

class MadrassoFlowHandEnd : public ::testing::TestWithParam<int> {};

TEST_P(MadrassoFlowHandEnd, ExactlyFourHundredAtTheEndOfAHandDoesNotEndTheMatch) {
    const int target = GetParam();
    TableDriver d(207);
    d.startMatch(GameKind::Madrasso, false, 0);
    auto& s = d.s();
    // A split deal sets the trump from the bottom card, so the trump dialog must never show.
    d.continueHand(CutSplit);
    // 200 clicks is far more than one hand of 20 tricks needs.
    for (int clicks = 0; clicks < 200 && !d.scene.cmdCont.visible && !d.scene.gameover.visible; ++clicks) {
        if (d.scene.picTrump.visible) FAIL() << "the deck was cut: no dialog";
        if (s.myTurn) {
            d.table.clickHandCard(legalClick(d));
            continue;
        }
        ASSERT_TRUE(d.scene.Command3.visible);
        // 19 tricks done means the trick on the table is the last of the 20.
        if (s.tricksDone == 19) {
            // Before the last trick, place seat 0 so that the hand ends it on the target.
            const int winner = rules::trickWinner(s);
            const int trick = s.tables.pointsOf[s.trick[0]] + s.tables.pointsOf[s.trick[1]];
            // Seat 0 ends with its current points plus, if it wins, the trick's points and 10 for
            // the last trick. For example, 70 held and 11 taken gives 91, so a target of 400 sets
            // the score to 309.
            const int finalPoints = s.handPoints[0] + (winner == 0 ? trick + 10 : 0);
            s.matchScore = {target - finalPoints, 0};
        }
        d.table.clickNext();
    }
    EXPECT_EQ(s.matchScore[0], target);
    // Only a score above 400 ends the match; exactly 400 offers Continue.
    EXPECT_EQ(d.scene.gameover.visible, target > 400);
    EXPECT_EQ(d.scene.cmdCont.visible, target <= 400);
    EXPECT_EQ(d.scene.partija[0].text(), std::to_string(target));
}

INSTANTIATE_TEST_SUITE_P(Scores, MadrassoFlowHandEnd, ::testing::Values(400, 401),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

} // namespace
} // namespace qel::testing
