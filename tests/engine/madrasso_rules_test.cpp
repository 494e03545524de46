// Madrasso's rules over a small two-player table: deal trump, legality, tricks, marriages and
// the trump choice, the exchanges of the two and the seven, and the end of hand and match.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/madrasso.h"

namespace qel {
namespace {

// The suit numbers match the tens digit of the card encoding used by C() below.
constexpr Suit Bastoni = 0, Danari = 1, Coppe = 2, Spade = 3;

// "Ab 3c Rs": rank A 2 3 4 5 6 7 F C R, suit b d c s.
Card C(const std::string& n) {
    // C() takes the rank letter's index in "A234567FCR" and the suit letter's index in "bdcs" and
    // returns suit * 10 + rank. For example "Rs" is 3 * 10 + 9 = 39.
    static const std::string ranks = "A234567FCR", suits = "bdcs";
    return static_cast<Card>(suits.find(n[1]) * 10 + ranks.find(n[0]));
}

// Builds a two-player Madrasso table with talonCount 20. Each seat's hand takes ten consecutive
// slots of s.hands.
struct Table {
    TableState s;
    Table() {
        s.game = GameKind::Madrasso;
        s.tables = buildCardTables(GameKind::Madrasso);
        s.talonCount = 20;
    }
    void hand(int seat, const std::string& text) {
        std::istringstream in(text);
        int k = 0;
        // Words fill slots 10 * seat + k from k = 0. "--" stores EmptySlot, and slots beyond the
        // text keep their earlier value.
        for (std::string w; in >> w; ++k) s.hands[static_cast<std::size_t>(10 * seat + k)] = w == "--" ? EmptySlot : C(w);
    }
    void moverIs(int seat) {
        // handBase is set together with moverSeat so that the mover's ten slots start at 10 *
        // seat.
        s.moverSeat = seat;
        s.handBase = 10 * seat;
    }
    void led(const std::string& card) {
        s.trick[0] = C(card);
        // trickCount 1 records one card on the table.
        s.trickCount = 1;
    }
};

// ---- The trump at the deal ------------------------------------------------------------

struct DealCase {
    const char* name;
    bool deckCut, turned;
    MadrassoDealPlan plan;
    Suit trump;
    const char* label;
};

class MadrassoDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(MadrassoDeal, TrumpAndLabelFollowTheCut) {
    const DealCase& c = GetParam();
    Table t;
    t.s.deckCut = c.deckCut;
    // The bottom card is a coppe, so a cut deck takes coppe as trump.
    t.s.deck[0] = C("5c");
    const MadrassoDealPlan plan = madrassoDealPlan(c.deckCut, c.turned);
    EXPECT_EQ(plan.showBottom, c.plan.showBottom);
    EXPECT_EQ(plan.revealLater, c.plan.revealLater);
    EXPECT_EQ(plan.bottomUpright, c.plan.bottomUpright);
    setMadrassoTrumpAtDeal(t.s);
    EXPECT_EQ(t.s.trumpSuit, c.trump);
    EXPECT_EQ(madrassoTrumpLabel(t.s), c.label);
}

// Cut both ways, trump is the bottom card's suit. Only an uncut deck leaves no trump and the label
// "none". The plans differ in whether the bottom is shown now, shown later, or laid upright.
INSTANTIATE_TEST_SUITE_P(Cuts, MadrassoDeal,
                         ::testing::Values(DealCase{"Split", true, false, {false, true, true}, Coppe, "TRUMP:\n coppe"},
                                           DealCase{"TurnRound", true, true, {true, false, true}, Coppe, "TRUMP:\n coppe"},
                                           DealCase{"NotSplit", false, false, {true, false, false}, EmptySlot, "TRUMP:\nnone"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MadrassoDealTexts, CroatianLabel) {
    Table t;
    t.s.trumpSuit = EmptySlot;
    // The designated initialisers replace the default label texts with the given ones.
    EXPECT_EQ(madrassoTrumpLabel(t.s, {.trumpPrefix = "ADUT:", .noTrump = "nema"}), "ADUT:\nnema");
}

// ---- May a card be played? ------------------------------------------------------------

struct LegalCase {
    const char* name;
    const char* hand;  // the mover's (seat 0) slots
    // An empty string leaves the table empty; the test checks its first character.
    const char* led;   // "" for an empty table
    Suit trump;
    int slot;
    bool legal;
};

class MadrassoLegal : public ::testing::TestWithParam<LegalCase> {};

TEST_P(MadrassoLegal, FollowElseTrumpElseAnything) {
    const LegalCase& c = GetParam();
    Table t;
    t.moverIs(0);
    t.hand(0, c.hand);
    t.s.trumpSuit = c.trump;
    if (*c.led) t.led(c.led);
    EXPECT_EQ(mayPlayMadrasso(t.s, c.slot), c.legal);
}

// The rule shown: follow the led suit if you can. When void in it, you must play a trump if you
// hold one. Otherwise, or with no trump chosen, any card may go. Slot 10 lies past the mover's ten
// slots and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadrassoLegal,
    ::testing::Values(LegalCase{"EmptyTableAnyCard", "Ab 4c", "", Coppe, 1, true},
                      LegalCase{"EmptySlotNever", "Ab -- 4c", "", Coppe, 1, false},
                      LegalCase{"SlotOutOfRange", "Ab", "", Coppe, 10, false},
                      LegalCase{"FollowsSuit", "Ab 4c", "5b", Coppe, 0, true},
                      LegalCase{"MustFollowNotTrump", "Ab 4c", "5b", Coppe, 1, false},
                      LegalCase{"VoidMustTrump", "Ad 4c", "5b", Coppe, 1, true},
                      LegalCase{"VoidSideCardRefused", "Ad 4c", "5b", Coppe, 0, false},
                      LegalCase{"VoidNoTrumpAnyCard", "Ad 4s", "5b", Coppe, 0, true},
                      LegalCase{"NoTrumpChosenVoidAnyCard", "Ad Rc", "5b", EmptySlot, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// isTrump marks which of the mover's ten slots hold trump, here 4c and 7c at slots 1 and 2. Ad is
// refused because seat 1 is void in bastoni but holds trumps.
TEST(MadrassoLegal, MarksTheMoversTrumps) {
    Table t;
    t.moverIs(1);
    t.hand(1, "Ad 4c 7c Fs");
    t.s.trumpSuit = Coppe;
    t.led("5b");
    EXPECT_FALSE(mayPlayMadrasso(t.s, 0));
    EXPECT_EQ(t.s.isTrump, (std::array<bool, 10>{false, true, true, false, false, false, false, false, false, false}));
}

// ---- The trick ------------------------------------------------------------------------

struct TrickCase {
    const char* name;
    const char* first;
    const char* second;
    Suit trump;
    int leader, winner;
};

class MadrassoTrick : public ::testing::TestWithParam<TrickCase> {};

TEST_P(MadrassoTrick, WinnerTakesThePoints) {
    const TrickCase& c = GetParam();
    Table t;
    t.s.trumpSuit = c.trump;
    t.s.leaderSeat = c.leader;
    t.s.trick[0] = C(c.first);
    t.s.trick[1] = C(c.second);
    // The expected total is read from pointsOf before collection.
    const int points = t.s.tables.pointsOf[t.s.trick[0]] + t.s.tables.pointsOf[t.s.trick[1]];
    EXPECT_EQ(collectMadrassoTrick(t.s), c.winner);
    EXPECT_EQ(t.s.leaderSeat, c.winner);
    // The winner takes the points of both cards and the other seat gets none.
    EXPECT_EQ(t.s.handPoints[static_cast<std::size_t>(c.winner)], points);
    EXPECT_EQ(t.s.handPoints[static_cast<std::size_t>(1 - c.winner)], 0);
}

// Winners are seats, not trick positions. In ReOverSevenLedBySeatOne, seat 1 leads Rb over seat
// 0's 7b. A two of trump beats an ace of the led suit, and with no trump chosen the led suit wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadrassoTrick,
    ::testing::Values(TrickCase{"AceOverThree", "3b", "Ab", Coppe, 0, 1},
                      TrickCase{"ReOverSevenLedBySeatOne", "Rb", "7b", Coppe, 1, 1},
                      TrickCase{"OtherSuitLoses", "4b", "Ad", Coppe, 0, 0},
                      TrickCase{"TwoOfTrumpOverSideAce", "Ab", "2c", Coppe, 0, 1},
                      TrickCase{"NoTrumpYetNothingTrumps", "4b", "Ac", EmptySlot, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Marriages and the trump choice ---------------------------------------------------

TEST(MadrassoMarriages, NotSplitNoMarriageMeansNoTrumpAtAll) {
    // Each seat holds a cavallo and a re, but never of the same suit in one hand, so there is no
    // marriage to declare.
    Table t;
    t.s.deckCut = false;
    t.s.trumpSuit = EmptySlot;
    t.hand(0, "Cb Rd Cc 4s Ab");
    t.hand(1, "Rb Cd Rc 5s Ad");
    for (int seat = 0; seat < 2; ++seat) {
        const MarriageReport r = examineMarriages(t.s, seat);
        EXPECT_FALSE(r.chooseTrump);
        EXPECT_FALSE(r.refreshScores);
        EXPECT_TRUE(r.label4Lines.empty());
    }
    EXPECT_EQ(t.s.trumpSuit, EmptySlot);
    EXPECT_EQ(t.s.matchScore, (std::array<int, 2>{0, 0}));
    // Void in the led suit with no trump set: any card may go.
    t.moverIs(1);
    t.led("4b");
    t.hand(1, "Rd Cd Rc 5s Ad");
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(mayPlayMadrasso(t.s, k)) << k;
}

TEST(MadrassoMarriages, TwoOffersChoosingSpadeDeclaresFortyAndTwenty) {
    Table t;
    t.s.deckCut = false;
    t.s.trumpSuit = EmptySlot;
    t.s.matchScore = {100, 50};
    // Seat 0 holds two marriages, coppe and spade. They are only offered as candidates, and
    // matchScore stays at 100 until a trump is chosen.
    t.hand(0, "Cc Rc Cs Rs Cb 4d");
    const MarriageReport offer = examineMarriages(t.s, 0);
    EXPECT_TRUE(offer.chooseTrump);
    EXPECT_EQ(t.s.trumpCandidate, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_EQ(t.s.matchScore[0], 100);

    // The first array is the selected buttons and the second the enabled ones.
    const Suit chosen = trumpFromDialog({false, false, false, true}, t.s.trumpCandidate);
    ASSERT_EQ(chosen, Spade);
    // The trump marriage counts 40 and the other 20: 40 + 20 = 60, and 100 + 60 = 160.
    const MarriageReport r = applyChosenTrump(t.s, 0, chosen);
    EXPECT_EQ(t.s.trumpSuit, Spade);
    EXPECT_EQ(r.label4Lines, "You:20 coppe\nYou:40 spade\n");
    EXPECT_EQ(r.points, 60);
    EXPECT_EQ(t.s.matchScore, (std::array<int, 2>{160, 50}));
    EXPECT_TRUE(r.refreshScores);
    EXPECT_FALSE(r.chooseTrump);
    EXPECT_EQ(t.s.marriageDeclared, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_EQ(madrassoTrumpLabel(t.s), "TRUMP:\n spade");
}

TEST(MadrassoMarriages, ComputerTakesTheLastCandidateSuit) {
    Table t;
    t.s.deckCut = false;
    t.s.trumpSuit = EmptySlot;
    t.hand(1, "Cb Rb Cd Rd 5s");
    EXPECT_TRUE(examineMarriages(t.s, 1).chooseTrump);
    // The candidates are bastoni and danari, and the computer picks danari, the higher-numbered
    // one. Seat 1's lines carry the "2nd: " prefix.
    const Suit chosen = computerTrumpChoice(t.s, 1);
    EXPECT_EQ(chosen, Danari);
    const MarriageReport r = applyChosenTrump(t.s, 1, chosen);
    EXPECT_EQ(r.label4Lines, "2nd: 20 bastoni\n2nd: 40 danari\n");
    EXPECT_EQ(t.s.matchScore[1], 60);
}

TEST(MadrassoMarriages, DeclaredAtOnceWhenTheDeckWasCutAndNeverTwice) {
    Table t;
    t.s.deckCut = true;
    t.s.trumpSuit = Bastoni;
    t.hand(1, "Cb Rb 4d");
    // When the deck was cut and trump is already set, the marriage is declared at once with no
    // choice.
    MarriageReport r = examineMarriages(t.s, 1);
    EXPECT_EQ(r.label4Lines, "2nd: 40 bastoni\n");
    EXPECT_TRUE(r.refreshScores);
    // The second call finds marriageDeclared set and adds nothing, yet still asks for a score
    // refresh. The score stays at 40.
    r = examineMarriages(t.s, 1);
    EXPECT_TRUE(r.label4Lines.empty());
    EXPECT_TRUE(r.refreshScores);  // declared earlier in this hand
    EXPECT_EQ(t.s.matchScore[1], 40);
}

TEST(MadrassoMarriages, NoneOnceTheMatchIsOver) {
    Table t;
    t.s.trumpSuit = Coppe;
    t.s.matchOver = true;
    t.hand(0, "Cc Rc");
    // With matchOver set, the marriage is neither declared nor scored.
    const MarriageReport r = examineMarriages(t.s, 0);
    EXPECT_TRUE(r.label4Lines.empty());
    EXPECT_FALSE(t.s.marriageDeclared[Coppe]);
    EXPECT_EQ(t.s.matchScore[0], 0);
}

TEST(MadrassoTrumpDialog, FirstSelectedEnabledButtonOnly) {
    const std::array<bool, 4> enabled{false, true, true, false};
    EXPECT_EQ(trumpFromDialog({false, false, false, false}, enabled), EmptySlot);
    EXPECT_EQ(trumpFromDialog({false, false, true, false}, enabled), Coppe);
    // Only the first selected button counts. Bastoni is selected but disabled, so the result is
    // EmptySlot, not coppe.
    EXPECT_EQ(trumpFromDialog({true, false, true, false}, enabled), EmptySlot);  // first is disabled
}

TEST(MadrassoTrumpDialog, ReceivedSuitOutOfRangeChangesNothing) {
    Table t;
    t.s.deckCut = false;
    t.s.trumpSuit = EmptySlot;
    t.hand(1, "Cb Rb");
    // Suit 7 lies outside 0 to 3, so trump and score are left as they were.
    const MarriageReport r = applyChosenTrump(t.s, 1, 7);
    EXPECT_EQ(t.s.trumpSuit, EmptySlot);
    EXPECT_TRUE(r.label4Lines.empty());
}

// ---- The exchanges of the two and the seven -------------------------------------------

TEST(MadrassoExchange, HolderOfTheTwoTakesALowBottomCard) {
    // deck[0] is the bottom card. Seat 1 holds the two of the bottom's suit and swaps it for 5b;
    // handIndex 11 is 10 * 1 + 1.
    Table t;
    t.s.deckCut = true;
    t.s.deck[0] = C("5b");
    t.hand(0, "Ad 4c");
    t.hand(1, "Fs 2b 7b");
    const auto done = exchangeTwoAndSeven(t.s, true);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].seat, 1);
    EXPECT_EQ(done[0].handIndex, 11);
    EXPECT_EQ(done[0].given, C("2b"));
    EXPECT_EQ(done[0].taken, C("5b"));
    EXPECT_EQ(t.s.deck[0], C("2b"));
    EXPECT_EQ(t.s.hands[11], C("5b"));
}

TEST(MadrassoExchange, SevenTakesTheReThenTheTwoTakesTheSeven) {
    Table t;
    t.s.deckCut = true;
    t.s.deck[0] = C("Rb");
    t.hand(0, "2b 4c");
    t.hand(1, "Fs 7b");
    // Order matters here. Seat 1 first gives 7b for the Rb. The 7b then lies at the bottom, and
    // seat 0 gives 2b for it, so the two ends at the bottom.
    const auto done = exchangeTwoAndSeven(t.s, true);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].seat, 1);
    EXPECT_EQ(done[0].given, C("7b"));
    EXPECT_EQ(done[0].taken, C("Rb"));
    EXPECT_EQ(done[1].seat, 0);
    EXPECT_EQ(done[1].given, C("2b"));
    EXPECT_EQ(done[1].taken, C("7b"));
    EXPECT_EQ(t.s.deck[0], C("2b"));
    EXPECT_EQ(t.s.hands[0], C("7b"));
    EXPECT_EQ(t.s.hands[11], C("Rb"));
}

struct NoExchangeCase {
    const char* name;
    bool deckCut, bottomVisible;
    int talonAfterDraw;
    const char* bottom;
};

class MadrassoNoExchange : public ::testing::TestWithParam<NoExchangeCase> {};

TEST_P(MadrassoNoExchange, LeavesEverythingInPlace) {
    const NoExchangeCase& c = GetParam();
    Table t;
    t.s.deckCut = c.deckCut;
    t.s.talonCount = c.talonAfterDraw;
    t.s.deck[0] = C(c.bottom);
    t.hand(0, "2b 7b");
    EXPECT_TRUE(exchangeTwoAndSeven(t.s, c.bottomVisible).empty());
    EXPECT_EQ(t.s.deck[0], C(c.bottom));
}

// No exchange happens with an uncut deck, with the bottom not yet shown, with talonCount 1, or
// when the bottom is the two itself.
INSTANTIATE_TEST_SUITE_P(Cases, MadrassoNoExchange,
                         ::testing::Values(NoExchangeCase{"NotSplit", false, true, 20, "Rb"},
                                           NoExchangeCase{"BottomNotShownYet", true, false, 25, "Rb"},
                                           NoExchangeCase{"TalonHeldTwoBeforeTheDraw", true, true, 1, "Rb"},
                                           NoExchangeCase{"BottomIsTheTwo", true, true, 20, "2b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MadrassoExchange, WhatTheOpponentSawFollowsTheSwap) {
    Table t;
    t.s.deckCut = true;
    t.s.talonCount = 9;
    t.s.deck[0] = C("5b");
    t.hand(1, "2b 4c");
    // seenInHand is indexed [card][seat].
    t.s.seenInHand[C("2b")][1] = true;  // drawn face up just now
    t.s.voidDrawCard[1] = C("2b");
    ASSERT_EQ(exchangeTwoAndSeven(t.s, true).size(), 1u);
    // What seat 0 saw follows the swap. The marks on 2b move to 5b, and voidDrawCard is updated
    // the same way.
    EXPECT_FALSE(t.s.seenInHand[C("2b")][1]);
    EXPECT_TRUE(t.s.seenInHand[C("5b")][1]);
    EXPECT_EQ(t.s.voidDrawCard[1], C("5b"));
}

// ---- Scores, the end of the hand and of the match -------------------------------------

TEST(MadrassoMatch, ThreeNinetyPlusElevenEndsTheMatchDuringTheHand) {
    Table t;
    t.s.matchScore = {390, 120};
    t.s.handPoints = {11, 4};
    t.s.throwing = true;
    // 390 + 11 = 401 passes 400 during a throw, so the match ends at once. Seat 1 gets 120 + 4 =
    // 124, and the hand is closed by setting tricksDone to 20 and the talon to 0.
    const MadrassoScoreReport r = refreshMadrassoScores(t.s, false);
    EXPECT_TRUE(r.writeHandScores);
    EXPECT_TRUE(r.matchEnded);
    EXPECT_TRUE(r.showGameOver);
    EXPECT_TRUE(t.s.matchOver);
    EXPECT_EQ(t.s.matchScore, (std::array<int, 2>{401, 124}));
    EXPECT_EQ(t.s.tricksDone, 20);
    EXPECT_EQ(t.s.talonCount, 0);
    // The trick on the table is gathered afterwards; the scores are not credited twice.
    t.s.handPoints[0] += 10;
    // A second refresh must not credit the hand points again. After it, endMadrassoHand reports
    // nothing left to score.
    const MadrassoScoreReport again = refreshMadrassoScores(t.s, false);
    EXPECT_FALSE(again.writeHandScores);
    EXPECT_EQ(t.s.matchScore[0], 401);
    EXPECT_TRUE(endMadrassoHandEarly(t.s));
    EXPECT_FALSE(endMadrassoHand(t.s).scored);
}

TEST(MadrassoMatch, FourHundredExactlyDuringTheHandGoesOn) {
    Table t;
    t.s.matchScore = {390, 0};
    t.s.handPoints = {10, 0};
    // 390 + 10 = 400 exactly does not end the match; the score must pass 400.
    EXPECT_FALSE(refreshMadrassoScores(t.s, false).matchEnded);
    EXPECT_FALSE(t.s.matchOver);
}

TEST(MadrassoMatch, MarriageOverFourHundredShowsGameOverAfterItsLine) {
    Table t;
    t.s.trumpSuit = Coppe;
    t.s.matchScore = {370, 0};
    t.s.handPoints = {12, 0};
    t.hand(0, "Cc Rc");
    const MarriageReport m = examineMarriages(t.s, 0);
    ASSERT_TRUE(m.refreshScores);
    // Outside a throw with the marriage line showing: "Game over" waits.
    MadrassoScoreReport r = refreshMadrassoScores(t.s, true);
    EXPECT_TRUE(r.matchEnded);
    EXPECT_FALSE(r.showGameOver);
    EXPECT_TRUE(t.s.matchOver);
    EXPECT_EQ(t.s.matchScore[0], 422);
    // The next card thrown refreshes again and shows it.
    t.s.throwing = true;
    // The match is already over, so the throw only shows "Game over" and adds nothing more.
    r = refreshMadrassoScores(t.s, true);
    EXPECT_TRUE(r.showGameOver);
    EXPECT_EQ(t.s.matchScore[0], 422);
}

struct HandEndCase {
    const char* name;
    std::array<int, 2> score, points;
    int lastTrick;
    std::array<int, 2> after;
    bool gameOver;
};

class MadrassoHandEndScore : public ::testing::TestWithParam<HandEndCase> {};

TEST_P(MadrassoHandEndScore, LastTrickBonusAndFourHundredOne) {
    const HandEndCase& c = GetParam();
    Table t;
    t.s.matchScore = c.score;
    t.s.handPoints = c.points;
    t.s.leaderSeat = c.lastTrick;
    const MadrassoHandEnd r = endMadrassoHand(t.s);
    EXPECT_TRUE(r.scored);
    EXPECT_EQ(r.lastTrickSeat, c.lastTrick);
    EXPECT_EQ(t.s.matchScore, c.after);
    EXPECT_EQ(r.gameOver, c.gameOver);
    EXPECT_EQ(t.s.matchOver, c.gameOver);
}

// The last-trick seat (leaderSeat) gets 10 more. 300 + 90 + 10 = 400 goes on, while 301 gives 401
// and ends. In OpponentPasses seat 1 reaches 390 + 20 = 410 and seat 0 gets 100 + 100 + 10 = 210.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadrassoHandEndScore,
    ::testing::Values(HandEndCase{"ExactlyFourHundredGoesOn", {300, 200}, {90, 30}, 0, {400, 230}, false},
                      HandEndCase{"FourHundredOneEnds", {301, 200}, {90, 30}, 0, {401, 230}, true},
                      HandEndCase{"BonusToSeatOne", {0, 0}, {60, 60}, 1, {60, 70}, false},
                      HandEndCase{"OpponentPasses", {100, 390}, {100, 20}, 0, {210, 410}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel
