/*
 * Exercises the Tressette rules on a hand-built TableState: whether a card may be played, who
 * takes a trick and how many thirds it earns, the declarations and their labels, score texts and
 * the end of the match, and the per-seat card memory. The fixture builds the card tables and fills
 * seat rows of the flat hands array. Each test then sets only the state fields the rule under test
 * reads. Trick points are counted in thirds and match scores in whole points, so 9 thirds add 3
 * points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/computer_player_api.h"
#include "engine/tressette.h"

namespace qel {
namespace {

// Cards by suit and rank: ace 0, two 1, three 2, four 3 .. seven 6, fante 7, cavallo 8, re 9.
constexpr Card card(int suit, int rank) { return static_cast<Card>(suit * 10 + rank); }
constexpr int Bastoni = 0, Danari = 1, Coppe = 2, Spade = 3;

// Every test starts from one Tressette table whose card tables are already built, because the rule
// functions look cards up in s.tables.
struct TressetteTable : ::testing::Test {
    TableState s;
    TressetteTable() {
        s.game = GameKind::Tressette;
        s.tables = buildCardTables(GameKind::Tressette);
    }
    // Seat n owns slots 10*n to 10*n+9 of hands, so seat 1 is slots 10..19. The whole row is
    // cleared to EmptySlot first, so cards left by an earlier call never stay behind the new ones.
    void setHand(int seat, const std::vector<Card>& cards) {
        int k = 10 * seat;
        for (int i = 0; i < 10; ++i) s.hands[static_cast<std::size_t>(10 * seat + i)] = EmptySlot;
        for (Card c : cards) s.hands[static_cast<std::size_t>(k++)] = c;
    }
    // A single card in trick[0] with trickCount 1 means the other seat is answering a lead.
    void lead(Card c) {
        s.trick[0] = c;
        s.trickCount = 1;
    }
};

// ---- May a card be played? ----

struct MayPlayCase {
    const char* name;
    Card led;  // EmptySlot: nothing on the table
    std::vector<Card> hand;
    // Index into seat 0's row of ten slots.
    int slot;
    bool allowed;
};

class MayPlay : public TressetteTable, public ::testing::WithParamInterface<MayPlayCase> {};

TEST_P(MayPlay, FollowsTheLedSuitWhenAble) {
    const auto& c = GetParam();
    setHand(0, c.hand);
    // With no lead, trickCount stays 0 and the seat is the one leading.
    if (c.led != EmptySlot) lead(c.led);
    EXPECT_EQ(mayPlayTressette(s, c.slot), c.allowed);
}

// Slot 5 holds EmptySlot after setHand, and slot 10 lies past the end of seat 0's row, so both
// must be refused.
INSTANTIATE_TEST_SUITE_P(
    Tressette, MayPlay,
    ::testing::Values(
        MayPlayCase{"AnyCardWhenLeading", EmptySlot, {card(Spade, 3), card(Coppe, 2)}, 0, true},
        MayPlayCase{"EmptySlotNever", EmptySlot, {card(Spade, 3)}, 5, false},
        MayPlayCase{"SameSuit", card(Coppe, 3), {card(Spade, 2), card(Coppe, 2)}, 1, true},
        MayPlayCase{"OtherSuitWhileHoldingCoppe", card(Coppe, 3), {card(Spade, 2), card(Coppe, 5)}, 0, false},
        MayPlayCase{"OtherSuitWhenVoid", card(Coppe, 3), {card(Spade, 2), card(Danari, 5)}, 0, true},
        MayPlayCase{"SlotOutOfRange", EmptySlot, {card(Spade, 2)}, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The third argument is the row start. With 10, slot 0 is the spade and is refused because the
// seat still holds a coppe. Slot 1 is the coppe and is allowed.
TEST_F(TressetteTable, SeatOneReadsItsOwnRow) {
    setHand(1, {card(Spade, 2), card(Coppe, 5)});
    lead(card(Coppe, 3));
    EXPECT_FALSE(mayPlayTressette(s, 0, 10));
    EXPECT_TRUE(mayPlayTressette(s, 1, 10));
}

// ---- Trick winner and points ----

struct TrickCase {
    const char* name;
    // Seat that played trick[0].
    int leader;
    Card first, second;
    int winner;
    // Thirds the winner collects from both cards.
    int thirds;
};

class TrickWinner : public TressetteTable, public ::testing::WithParamInterface<TrickCase> {};

TEST_P(TrickWinner, HighestOfTheLedSuitTakesTheTrick) {
    const auto& c = GetParam();
    s.leaderSeat = c.leader;
    s.trick = {c.first, c.second, EmptySlot, EmptySlot};
    s.trickCount = 0;  // the flow zeroes it before resolving
    EXPECT_EQ(collectTressetteTrick(s), c.winner);
    EXPECT_EQ(s.leaderSeat, c.winner);
    EXPECT_EQ(s.handPoints[static_cast<std::size_t>(c.winner)], c.thirds);
    // With two seats the loser is 1 - winner, and it must get nothing.
    EXPECT_EQ(s.handPoints[static_cast<std::size_t>(1 - c.winner)], 0);
}

// trick[0] is the leader's card. Threes rank highest and are worth 1 third, as are twos and re,
// while an ace is worth 3. So the ace and the two of bastoni give 4, and the re and seven of
// danari give 1.
INSTANTIATE_TEST_SUITE_P(
    Tressette, TrickWinner,
    ::testing::Values(TrickCase{"ThreeOfCoppeBeatsFour", 0, card(Coppe, 3), card(Coppe, 2), 1, 1},
                      TrickCase{"ThreeOfSpadeLosesToFourOfCoppe", 0, card(Coppe, 3), card(Spade, 2), 0, 1},
                      TrickCase{"TwoBeatsAceForSeatOneLeading", 1, card(Bastoni, 0), card(Bastoni, 1), 0, 4},
                      TrickCase{"LeaderKeepsItWithHigher", 1, card(Danari, 9), card(Danari, 6), 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Play goes 3, 0, 1, 2 from the leader. The two of danari beats the re and the five, so seat 2
// wins for side 0. Side 0 gets the re, the three and the two, 1 + 1 + 1 = 3 thirds, while the five
// is worth nothing.
TEST_F(TressetteTable, FourPlayersTheBestCardOfTheLedSuitWinsForItsSide) {
    s.playerMode = PlayerMode::Network4;
    s.mySeat = 2;
    s.leaderSeat = 3;
    // Seat 3 leads the five of danari, seat 0 the re, seat 1 a three of spade, seat 2 the two.
    s.trick = {card(Danari, 4), card(Danari, 9), card(Spade, 2), card(Danari, 1)};
    EXPECT_EQ(collectTressetteTrick(s), 2);
    EXPECT_EQ(s.lastTrickSide, 0);
    EXPECT_EQ(s.handPoints[0], 3);
}

// ---- Declarations ----

struct DeclarationCase {
    const char* name;
    std::vector<Card> cards;
    int points;
    const char* lines;
};

class DeclarationLines : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(DeclarationLines, PointsAndLabelText) {
    const auto& c = GetParam();
    // Unused slots must be EmptySlot, because declarationsOf reads all ten entries.
    std::array<Card, 10> cards{};
    cards.fill(EmptySlot);
    std::size_t k = 0;
    for (Card x : c.cards) cards[k++] = x;
    // Each label line starts with the given prefix and ends with a newline.
    const Declarations d = declarationsOf(cards, "You:");
    EXPECT_EQ(d.points, c.points);
    EXPECT_EQ(d.lines, c.lines);
}

// Three aces score 3 and name the missing suit. Four threes or twos score 4. Ace, two and three of
// one suit make a Napoletana worth 3. Several declarations add up, 4 + 3 = 7, one line each, in
// the order shown. Two aces with two twos make nothing.
INSTANTIATE_TEST_SUITE_P(
    Tressette, DeclarationLines,
    ::testing::Values(
        DeclarationCase{"ThreeAcesWithoutDanari",
                        {card(Bastoni, 0), card(Coppe, 0), card(Spade, 0), card(Danari, 5)}, 3,
                        "You:3 aces,w/o danari\n"},
        DeclarationCase{"FourThrees",
                        {card(Bastoni, 2), card(Danari, 2), card(Coppe, 2), card(Spade, 2)}, 4, "You:4 threes\n"},
        DeclarationCase{"NapoletanaOfBastoni", {card(Bastoni, 0), card(Bastoni, 1), card(Bastoni, 2)}, 3,
                        "You:Napoletana,bastoni\n"},
        DeclarationCase{"FourTwosAndANapoletana",
                        {card(Bastoni, 1), card(Danari, 1), card(Coppe, 1), card(Spade, 1), card(Spade, 0),
                         card(Spade, 2)},
                        7, "You:4 twos\nYou:Napoletana,spade\n"},
        DeclarationCase{"TwoOfEachIsNothing", {card(Bastoni, 0), card(Danari, 0), card(Coppe, 1), card(Spade, 1)},
                        0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TressetteTable, UpToThirtyOneNeverDeclares) {
    // Variant 0 is the game to 31, which has no declarations.
    s.setVariantFromPeer(0);
    setHand(0, {card(Bastoni, 0), card(Danari, 0), card(Coppe, 0), card(Spade, 0)});
    // Points left from before must be cleared, not merely left out.
    s.declarationPoints = {5, 5};
    EXPECT_EQ(computeDeclarations(s, 0), "");
    EXPECT_EQ(s.declarationPoints[0], 0);
    // Seat 0 has thrown a card, which is when declarations would be credited.
    lead(card(Bastoni, 0));
    const auto credit = creditDeclarationsAtThrow(s, 0);
    EXPECT_FALSE(credit.showLabel);
    EXPECT_EQ(s.matchScore[0], 0);
}

// Seat 0's lines take the "You:" prefix and seat 1's the "2nd: " prefix. Points are kept per seat
// until they are credited.
TEST_F(TressetteTable, UpToFortyOneDeclaresPerSeatWithItsPrefix) {
    s.setVariantFromPeer(1);
    setHand(0, {card(Bastoni, 0), card(Danari, 0), card(Coppe, 0)});
    setHand(1, {card(Bastoni, 2), card(Danari, 2), card(Coppe, 2), card(Spade, 2)});
    EXPECT_EQ(computeDeclarations(s, 0), "You:3 aces,w/o spade\n");
    EXPECT_EQ(computeDeclarations(s, 1), "2nd: 4 threes\n");
    EXPECT_EQ(s.declarationPoints[0], 3);
    EXPECT_EQ(s.declarationPoints[1], 4);
}

TEST_F(TressetteTable, FourPlayersDeclareFromSeatHandsBySide) {
    s.setVariantFromPeer(1);
    s.playerMode = PlayerMode::Network4;
    s.mySeat = 1;
    // Clear every row so that only the three coppe cards count.
    for (auto& row : s.seatHands) row.fill(EmptySlot);
    s.seatHands[0][2] = card(Coppe, 0);
    s.seatHands[1][2] = card(Coppe, 1);
    s.seatHands[2][2] = card(Coppe, 2);
    // The three cards sit at index 2 of rows 0 to 2. Asking for 2 gives the Napoletana of coppe
    // with the "2nd: " prefix, and its 3 points go to declarationPoints[1].
    EXPECT_EQ(computeDeclarations(s, 2), "2nd: Napoletana,coppe\n");
    EXPECT_EQ(s.declarationPoints[1], 3);
}

TEST_F(TressetteTable, DeclarationsCountFromTheSeatsFirstCard) {
    s.setVariantFromPeer(1);
    s.declarationPoints = {3, 4};
    // Seat 0 leads: only its own points move.
    auto credit = creditDeclarationsAtThrow(s, 0);
    EXPECT_TRUE(credit.showLabel);
    // Crediting moves the seat's points into matchScore and zeroes them, so a second throw cannot
    // count them twice.
    EXPECT_EQ(credit.credited, 3);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{3, 0}));
    EXPECT_EQ(s.declarationPoints, (std::array<int, 2>{0, 4}));
    credit = creditDeclarationsAtThrow(s, 1);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{3, 4}));
    // After the first trick nothing more is shown or credited.
    s.declarationPoints = {2, 2};
    // Once a trick is done, pending points are neither shown nor credited.
    s.tricksDone = 1;
    credit = creditDeclarationsAtThrow(s, 0);
    EXPECT_FALSE(credit.showLabel);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{3, 4}));
}

TEST_F(TressetteTable, SecondPlayersDeclarationEndsTheMatchAtItsFirstCard) {
    s.setVariantFromPeer(1);  // 41 points: 123 thirds
    s.matchScore = {30, 38};
    s.declarationPoints = {0, 3};
    // Seat 0 has nothing to credit, and 30 and 38 are both below 41, so the match goes on.
    creditDeclarationsAtThrow(s, 0);
    EXPECT_FALSE(showTressetteScores(s).matchEnds);
    creditDeclarationsAtThrow(s, 1);
    const auto view = showTressetteScores(s);
    // 38 + 3 reaches 41, so the match ends at seat 1's first card.
    EXPECT_TRUE(view.matchEnds);
    EXPECT_TRUE(s.matchOver);
    EXPECT_EQ(s.matchScore[1], 41);
}

// ---- Scores and the match ----

TEST(TressetteScoreText, WholePointsTwoBlanksAndThirds) {
    // Thirds are split into whole points and a remainder, so 20 is 6 and 2/3, and 35 is 11 and
    // 2/3. Negative input prints as zero.
    EXPECT_EQ(tressetteScoreText(20), "6  2/3");
    EXPECT_EQ(tressetteScoreText(21), "7  0/3");
    EXPECT_EQ(tressetteScoreText(23), "7  2/3");
    EXPECT_EQ(tressetteScoreText(0), "0  0/3");
    EXPECT_EQ(tressetteScoreText(35), "11  2/3");
    EXPECT_EQ(tressetteScoreText(3001), "1000  1/3");
    EXPECT_EQ(tressetteScoreText(-4), "0  0/3");
}

// 28 whole points plus 9 thirds make 31, the target of the default game, so the match ends during
// the hand.
TEST_F(TressetteTable, TwentyEightPointsAndNineThirdsEndTheMatchAtOnce) {
    s.matchScore = {28, 10};
    s.handPoints = {9, 5};
    s.tricksDone = 6;
    s.talonCount = 8;
    s.myTurn = true;
    const auto view = showTressetteScores(s);
    EXPECT_TRUE(view.textsWritten);
    // text(0) shows side 0's hand points, 9 thirds, as 3 and 0/3.
    EXPECT_EQ(view.text(0), "3  0/3");
    EXPECT_TRUE(view.matchEnds);
    EXPECT_TRUE(s.matchOver);
    EXPECT_FALSE(s.myTurn);
    // Each side gets its hand's whole points, 28 + 9/3 = 31 and 10 + 5/3 = 11, with the leftover
    // third dropped.
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{31, 11}));
    // Forcing tricksDone to 20 and emptying the talon is what makes tressetteHandEndsEarly true.
    EXPECT_EQ(s.tricksDone, 20);
    EXPECT_EQ(s.talonCount, 0);
    EXPECT_TRUE(tressetteHandEndsEarly(s));
    // Later refreshes neither rewrite the texts nor add the hand again.
    const auto again = showTressetteScores(s);
    EXPECT_FALSE(again.textsWritten);
    EXPECT_TRUE(again.matchEnds);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{31, 11}));
    // And the hand end adds nothing more.
    EXPECT_FALSE(endTressetteHand(s).scored);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{31, 11}));
}

TEST_F(TressetteTable, OneThirdShortDoesNotEndTheMatch) {
    s.matchScore = {28, 0};
    s.handPoints = {8, 0};
    // 28 points plus 8 thirds is 30 and 2/3, just short of 31.
    EXPECT_FALSE(showTressetteScores(s).matchEnds);
    EXPECT_FALSE(s.matchOver);
}

TEST_F(TressetteTable, HandEndAddsTheLastTrickAndWholePoints) {
    s.handPoints = {20, 12};
    s.leaderSeat = 1;  // took the last trick
    // The last trick adds 3 thirds to its taker. Side 1 has 12 + 3 = 15 thirds, which is 5 points,
    // and side 0 has 20 / 3 = 6.
    const auto end = endTressetteHand(s);
    EXPECT_TRUE(end.scored);
    EXPECT_EQ(end.bonusIndex, 1);
    EXPECT_EQ(end.bonusText, "5  0/3");
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{6, 5}));
    EXPECT_FALSE(end.matchOver);
    EXPECT_FALSE(s.matchOver);
}

TEST_F(TressetteTable, HandEndReachingTheTargetIsGameOver) {
    s.matchScore = {25, 24};
    s.handPoints = {15, 17};
    s.leaderSeat = 0;
    const auto end = endTressetteHand(s);
    EXPECT_TRUE(end.matchOver);
    EXPECT_TRUE(s.matchOver);
    // Side 0 has 25 + (15 + 3) / 3 = 31, which reaches the target, and side 1 has 24 + 17 / 3 =
    // 29.
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{31, 29}));
}

// Seat 2 leading would put the bonus on side 0. In four-player mode lastTrickSide decides instead,
// so side 1 gets 12 + 3 = 15 thirds, which is 5 points.
TEST_F(TressetteTable, FourPlayersTheLastTrickBonusGoesToTheLastTrickSide) {
    s.playerMode = PlayerMode::Network4;
    s.lastTrickSide = 1;
    s.leaderSeat = 2;
    s.handPoints = {20, 12};
    EXPECT_EQ(endTressetteHand(s).bonusIndex, 1);
    EXPECT_EQ(s.matchScore, (std::array<int, 2>{6, 5}));
}

// ---- Card memory ----

TEST_F(TressetteTable, DrawingIntoAVoidSuitRemembersTheCard) {
    // voidSuit is indexed by suit and then by seat.
    s.voidSuit[Coppe][1] = true;
    // Drawing a coppe contradicts the void mark. The card is remembered as seen in seat 1's hand,
    // and the mark is lifted.
    recordDrawnCard(s, 1, card(Coppe, 0));
    EXPECT_EQ(s.voidDrawCard[1], card(Coppe, 0));
    EXPECT_TRUE(s.seenInHand[card(Coppe, 0)][1]);
    EXPECT_FALSE(s.voidSuit[Coppe][1]);
    // A second card of the suit is seen, but the remembered card stays.
    recordDrawnCard(s, 1, card(Coppe, 5));
    EXPECT_EQ(s.voidDrawCard[1], card(Coppe, 0));
}

TEST_F(TressetteTable, ThrowsRecordLedSuitAndVoids) {
    setHand(0, {card(Spade, 4)});
    setHand(1, {card(Danari, 4), card(Bastoni, 3)});
    s.trickCount = 0;
    // Seat 0 leads with trickCount 0, so its spade becomes the suit it last led.
    recordThrownCard(s, 0, 0);
    EXPECT_EQ(s.suitLastLed[0], Spade);
    lead(card(Spade, 4));
    // Seat 1 answers a spade lead with a danari and so must hold no spade. Since it followed
    // rather than led, no led suit is kept for it.
    recordThrownCard(s, 1, 0);
    EXPECT_TRUE(s.voidSuit[Spade][1]);
    EXPECT_EQ(s.suitLastLed[1], EmptySlot);
}

TEST_F(TressetteTable, PlayingTheOnlyCardDrawnIntoAVoidSuitMakesItVoidAgain) {
    setHand(1, {card(Coppe, 0), card(Bastoni, 3)});
    s.voidDrawCard[1] = card(Coppe, 0);
    // The remembered card was the seat's only coppe, so playing it makes the seat void again and
    // forgets the card.
    recordThrownCard(s, 1, 0);
    EXPECT_TRUE(s.voidSuit[Coppe][1]);
    EXPECT_EQ(s.voidDrawCard[1], EmptySlot);
}

TEST_F(TressetteTable, PlayingTheDrawnCardWithAnotherOfItsSuitLeavesNoVoid) {
    setHand(1, {card(Coppe, 0), card(Coppe, 6)});
    s.voidDrawCard[1] = card(Coppe, 0);
    // Another coppe stays in the hand, so no void is marked, but the remembered card is still
    // dropped.
    recordThrownCard(s, 1, 0);
    EXPECT_FALSE(s.voidSuit[Coppe][1]);
    EXPECT_EQ(s.voidDrawCard[1], EmptySlot);
}

TEST_F(TressetteTable, OnceTheTalonIsEmptyVoidsFollowTheCounts) {
    setHand(0, {card(Spade, 4), card(Coppe, 3)});
    setHand(1, {card(Danari, 4)});
    s.voidSuit[Bastoni][1] = false;
    s.voidSuit[Spade][1] = true;
    s.voidSuit[Danari][1] = true;  // wrong: it holds one
    // Voids are recomputed from both seats' real hands, so any wrong mark is overwritten either
    // way. Seat 0 holds no bastoni, and seat 1 holds a danari but no spade or bastoni.
    markVoidsFromCounts(s);
    EXPECT_TRUE(s.voidSuit[Bastoni][0]);
    EXPECT_FALSE(s.voidSuit[Spade][0]);
    EXPECT_FALSE(s.voidSuit[Danari][1]);
    EXPECT_TRUE(s.voidSuit[Spade][1]);
    EXPECT_TRUE(s.voidSuit[Bastoni][1]);
}

TEST_F(TressetteTable, DealClearsTheMemory) {
    s.suitLastLed = {2, 3};
    s.playedFlag[5] = true;
    s.voidSuit[1][0] = true;
    s.voidDrawCard = {4, 5};
    s.seenInHand[7][1] = true;
    // Both clearing steps run, as they do around a deal, so together they must reset every memory
    // field set above.
    clearCardMemoryBeforeDeal(s);
    clearDrawMarksAfterDeal(s);
    EXPECT_EQ(s.suitLastLed[0], EmptySlot);
    EXPECT_FALSE(s.playedFlag[5]);
    EXPECT_FALSE(s.voidSuit[1][0]);
    EXPECT_EQ(s.voidDrawCard[1], EmptySlot);
    EXPECT_FALSE(s.seenInHand[7][1]);
}

} // namespace
} // namespace qel
