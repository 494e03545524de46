// Each case is a small table where the named rule is the first one to choose.
#include <gtest/gtest.h>

#include "madrasso_fixture.h"

namespace qel::test {
namespace {

// Suit numbers for the trump field and the per-suit counts; card names end in the suit letter, b
// for the bastoni counted below.
constexpr int Bastoni = 0, Coppe = 2;

// One position for the fixture, the exact rule text lastRule must report (the K1 case expects
// "K1a"), and the card that rule must play.
struct RuleCase {
    std::string name;
    Situation table;
    std::string rule;
    std::string card;  // the card the rule plays
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Empty fixture; each instantiation below supplies the RuleCase values.
class MadrassoFirstRule : public ::testing::TestWithParam<RuleCase> {};

// The full rule list runs here, so a case passes only if no earlier rule chooses first and the
// chosen slot is flagged legal.
TEST_P(MadrassoFirstRule, ChoosesItsCard) {
    const RuleCase& c = GetParam();
    // The fixture builds the position with seat 1 as the mover and seat 0 as the opponent.
    MadrassoTable t(c.table);
    const int slot = t.player.ChooseMadrassoCard();
    // EmptySlot means no rule chose a card.
    ASSERT_NE(slot, EmptySlot);
    // A later rule that happens to play the same card still fails, since the deciding rule's name
    // is compared too.
    EXPECT_EQ(t.player.lastRule(), c.rule);
    // The slot is mapped back to the mover's card and compared with the case's named card.
    EXPECT_EQ(t.mine(slot), cardNamed(c.card));
    // A rule that picks an unflagged slot fails here even when its card matches.
    EXPECT_TRUE(t.f.w.legalSlot[static_cast<std::size_t>(slot)]);
}

// The case name becomes the test name suffix, so names must stay unique and use only letters,
// digits and underscores.
std::string caseName(const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; }

// Following: the opponent (seat 0) has led.
INSTANTIATE_TEST_SUITE_P(
    Following, MadrassoFirstRule,
    ::testing::Values(
        RuleCase{"F1_TopTrumpOnceTalonIsEmpty",
                 {.mine = "3c 5b 6d", .theirs = "Ac 4s", .led = "Fs", .trump = Coppe, .talon = 0, .tricks = 12},
                 "F1", "3c"},
        RuleCase{"F2_SideCardPassesFourHundred",
                 {.mine = "Ab 2b 4d", .led = "5b", .trump = Coppe, .myScore = 390, .myPoints = 5}, "F2", "Ab"},
        RuleCase{"F3_TrumpPassesFourHundred",
                 {.mine = "Fc 2c 4d", .led = "5s", .trump = Coppe, .myScore = 399}, "F3", "Fc"},
        RuleCase{"F4_LoseBeforeLastDrawForFaceUpRe",
                 {.mine = "Fb 2b 6d", .led = "5b", .trump = Coppe, .bottom = "Rc", .talon = 2}, "F4", "2b"},
        RuleCase{"F5_StopOpponentPassingWithSideCard",
                 {.mine = "5b Ab", .led = "3b", .trump = Coppe, .theirScore = 395}, "F5", "Ab"},
        RuleCase{"F6_StopOpponentWithWeakestTrump",
                 {.mine = "5c Ac 2c", .led = "3b", .trump = Coppe, .theirScore = 395}, "F6", "2c"},
        RuleCase{"F7_TakeNowKeepSafeLastCard",
                 {.mine = "Ad Fb", .theirs = "4d", .led = "5b", .trump = Coppe, .talon = 0, .tricks = 18},
                 "F7", "Fb"},
        RuleCase{"F8_BothBeatLastCardGiveCheaper",
                 {.mine = "5b Fb", .theirs = "4b", .led = "Ab", .trump = Coppe, .talon = 0, .tricks = 18},
                 "F8", "5b"},
        RuleCase{"F9_LoseNowKeepWinnerForLast",
                 {.mine = "3d 5b", .theirs = "4d", .led = "Ab", .trump = Coppe, .talon = 0, .tricks = 18},
                 "F9", "5b"},
        RuleCase{"F10_AceOnLedThree", {.mine = "4b Ab", .led = "3b", .trump = Coppe}, "F10", "Ab"},
        RuleCase{"F11_SideThree", {.mine = "4b 3b", .led = "Fb", .trump = Coppe}, "F11", "3b"},
        RuleCase{"F13_LoseBelowStrongestLiveCavallo",
                 {.mine = "Cc 2b Fb", .led = "Cb", .trump = Coppe, .bottom = "Fc", .talon = 2,
                  .played = "Ac 3c Rc"},
                 "F13", "Fb"},
        RuleCase{"F14_ReOverLedCavallo", {.mine = "4b Rb", .led = "Cb", .trump = Coppe}, "F14", "Rb"},
        RuleCase{"F15_SafeSideCardOnceAceIsGone",
                 {.mine = "6b Fb 2d", .led = "4b", .trump = Coppe, .played = "Ab"}, "F15", "Fb"},
        RuleCase{"F16_CheapTrumpOnTen", {.mine = "Rc 2c 5c 4d", .led = "3b", .trump = Coppe}, "F16", "2c"},
        RuleCase{"F17_StrongestWorthlessLoser", {.mine = "4b 6b Rd", .led = "Fb", .trump = Coppe}, "F17", "6b"}),
    caseName);

// Leading: the mover (seat 1) plays first.
INSTANTIATE_TEST_SUITE_P(
    Leading, MadrassoFirstRule,
    ::testing::Values(
        RuleCase{"L1_LiveTrumpAceWinsMatch", {.mine = "4b Ac", .trump = Coppe, .myScore = 390}, "L1", "Ac"},
        RuleCase{"L1_AceAndThreeFrom385",
                 {.mine = "3c Ac 4b", .trump = Coppe, .myScore = 385}, "L1", "Ac"},
        RuleCase{"L2_KeepTrumpForLastTrick",
                 {.mine = "Fc 6b", .theirs = "4d 5s", .trump = Coppe, .talon = 0, .tricks = 18}, "L2", "6b"},
        RuleCase{"L3_BothLeadsWinBothTricks",
                 {.mine = "Ab Ad", .theirs = "4b 5d", .trump = EmptySlot, .faceUp = false, .talon = 0, .tricks = 18},
                 "L3", "Ad"},
        RuleCase{"L4_GiveThisTrickTakeTheLast",
                 {.mine = "Ab 2d", .theirs = "4b Ad", .trump = EmptySlot, .faceUp = false, .talon = 0, .tricks = 18},
                 "L4", "2d"},
        RuleCase{"L5_WeakestOfVoidSuit",
                 {.mine = "4d 5b", .theirs = "Ab 3b", .trump = EmptySlot, .faceUp = false, .talon = 0, .tricks = 18,
                  .oppVoid = "d"},
                 "L5", "4d"},
        RuleCase{"L6_AceCatchesLoneThree",
                 {.mine = "4d Ab", .trump = Coppe, .seen = "3b", .lone = "3b"}, "L6", "Ab"},
        RuleCase{"L7_ThreeCatchesLoneFante",
                 {.mine = "4d 3b", .trump = Coppe, .seen = "Fb", .lone = "Fb"}, "L7", "3b"},
        RuleCase{"L8_DrawOutLoneAce",
                 {.mine = "Fb 4b 2d", .trump = Coppe, .seen = "Ab", .lone = "Ab"}, "L8", "4b"},
        RuleCase{"L9_TrumpAceCatchesLastTrump",
                 {.mine = "4b Ac 3c", .theirs = "5c 6d", .trump = Coppe, .talon = 0, .tricks = 12,
                  .played = "2c 4c 6c 7c Fc Cc Rc"},
                 "L9", "Ac"},
        RuleCase{"L10_SideAceNoTrumpAround",
                 {.mine = "4d Ab 6s", .trump = EmptySlot, .faceUp = false}, "L10", "Ab"},
        RuleCase{"L11_SideThreeAceGoneNoTrumpAround",
                 {.mine = "4d 3b", .trump = EmptySlot, .faceUp = false, .played = "Ab"}, "L11", "3b"},
        RuleCase{"L12_WeakSideLeadBeforeLastDraw",
                 {.mine = "Ab 6d 4b", .trump = Coppe, .bottom = "Rc", .talon = 2}, "L12", "4b"},
        RuleCase{"L13_AceOnLoneThreeTalonEmpty",
                 {.mine = "4d Ab 5s", .theirs = "3b 4c 5c", .trump = Coppe, .talon = 0, .tricks = 12, .lone = "3b"},
                 "L13", "Ab"},
        RuleCase{"L14_CheapCardOfVoidSuit", {.mine = "5b 4d", .trump = Coppe, .oppVoid = "d"}, "L14", "4d"},
        RuleCase{"L15_AceHeldWithThree", {.mine = "4d 3b Ab", .trump = Coppe}, "L15", "Ab"},
        RuleCase{"L16_ThreeWhoseAceIsGone", {.mine = "5d 3b", .trump = Coppe, .played = "Ab"}, "L16", "3b"},
        RuleCase{"L17_LiveTrumpNear380", {.mine = "4b Ac 6d", .trump = Coppe, .myScore = 370}, "L17", "Ac"},
        RuleCase{"L18_UnderTheOpponentsOnlyAce",
                 {.mine = "Fd 4b", .theirs = "Ab 3d 2d 4c 5c", .trump = Coppe, .talon = 0, .tricks = 12},
                 "L18", "4b"},
        RuleCase{"L19_DrawTrumpsCheaply",
                 {.mine = "5c 2c 4b", .theirs = "Ac 3c Fc", .trump = Coppe, .talon = 0, .tricks = 12}, "L19", "2c"},
        RuleCase{"L20_SafeSideCardWinsMatch",
                 {.mine = "4d Fb", .theirs = "Ad 2d 4c 5c", .trump = Coppe, .talon = 0, .tricks = 12,
                  .played = "Ab 3b", .myScore = 399},
                 "L20", "Fb"},
        RuleCase{"L21_StrongestWithoutAceOrThree",
                 {.mine = "4b Fd", .theirs = "Ab 3b Ad 3d 4c 5c", .trump = Coppe, .talon = 0, .tricks = 12},
                 "L21", "Fd"},
        RuleCase{"L22_DeclaredReWithTrumpInHand",
                 {.mine = "5c Rb", .trump = Coppe, .played = "Ab", .declared = "b"}, "L22", "Rb"},
        RuleCase{"L23_CheapSafeSideCard", {.mine = "4d Fb", .trump = Coppe, .played = "Ab"}, "L23", "Fb"}),
    caseName);

// Common rules, once the following or leading rules found nothing.
INSTANTIATE_TEST_SUITE_P(
    Common, MadrassoFirstRule,
    ::testing::Values(
        RuleCase{"C2_LowCardWithoutAceOrThree", {.mine = "6d 4d", .trump = Coppe}, "C2", "4d"},
        RuleCase{"C3_WeakestWorthlessLead", {.mine = "3d 4d", .trump = Coppe}, "C3", "4d"},
        RuleCase{"C4_CheapestLead", {.mine = "3d Fd", .trump = Coppe}, "C4", "Fd"},
        RuleCase{"C5_ThreeUnderLowLiveTrump",
                 {.mine = "3b 3d", .trump = Coppe, .bottom = "Fc", .talon = 2, .played = "Ac 3c Rc Cc"}, "C5", "3b"},
        RuleCase{"C6_CheapestSideCardThatTakes", {.mine = "6b 2d", .led = "4b", .trump = Coppe}, "C6", "6b"},
        RuleCase{"C7_CheapTrumpBelowRe", {.mine = "Rc 5c 6s", .led = "4b", .trump = Coppe}, "C7", "5c"},
        RuleCase{"C8_TrumpDuringLastDraw",
                 {.mine = "Rc 5c 6s", .led = "4b", .trump = Coppe, .faceUp = false, .bottom = "", .talon = 2},
                 "C8", "5c"},
        RuleCase{"C9_ThreeOfVoidSuit", {.mine = "3b", .trump = Coppe, .played = "Ab", .oppVoid = "b"}, "C9", "3b"},
        RuleCase{"C10_AceWhoseThreeIsGone",
                 {.mine = "Ab", .trump = Coppe, .played = "3b", .oppVoid = "b"}, "C10", "Ab"},
        RuleCase{"C11_AnySideAce", {.mine = "Ab", .trump = Coppe, .oppVoid = "b"}, "C11", "Ab"},
        RuleCase{"C12_OnlyATrumpAce", {.mine = "Ac", .trump = Coppe}, "C12", "Ac"},
        RuleCase{"K1_TakeWithMorePointsBeforeOpponentPasses",
                 {.mine = "Cb Rb", .led = "6b", .trump = Coppe, .theirScore = 398}, "K1a", "Rb"}),
    caseName);

// Rules that an earlier rule always covers in the full list, tried alone.
struct AloneCase {
    // Same fields as RuleCase; here the rule is run on its own through tryRule.
    std::string name;
    Situation table;
    std::string rule;
    std::string card;
};

class MadrassoRuleAlone : public ::testing::TestWithParam<AloneCase> {};

// tryRule skips every other rule, so a rule that an earlier one always pre-empts can still be
// exercised; only the card is compared.
TEST_P(MadrassoRuleAlone, ChoosesItsCard) {
    MadrassoTable t(GetParam().table);
    // EmptySlot means the rule did not fire on this table.
    const int slot = t.player.tryRule(GetParam().rule);
    ASSERT_NE(slot, EmptySlot);
    EXPECT_EQ(t.mine(slot), cardNamed(GetParam().card));
}

// Named from each case like the other suites, through a lambda instead of caseName.
INSTANTIATE_TEST_SUITE_P(
    Covered, MadrassoRuleAlone,
    ::testing::Values(
        AloneCase{"F12_LoseCheaplyForFaceUpAce",
                  {.mine = "Fb 2b 6d", .led = "5b", .trump = Coppe, .bottom = "Ac", .talon = 2}, "F12", "2b"},
        AloneCase{"C1_CheapCardWhoseThreeIsGone",
                  {.mine = "Fd 4b 6b", .trump = Coppe, .played = "3b"}, "C1", "4b"}),
    [](const auto& info) { return info.param.name; });

// With no trump suit and faceUp false, no slot may be flagged trump even though the mover holds Ac
// and 3c, and every trump working value stays empty or false.
TEST(MadrassoPlayerAnalysis, NoTrumpYetMeansNoTrumpFlags) {
    MadrassoTable t({.mine = "Ac 3c Rb Cb", .trump = EmptySlot, .faceUp = false});
    // AnalyseMadrasso fills work() and s.isTrump without choosing a card.
    t.player.AnalyseMadrasso();
    for (bool flag : t.s.isTrump) EXPECT_FALSE(flag);
    EXPECT_EQ(t.player.work().highestLiveTrump, EmptySlot);
    // No coppe counts as outstanding while no suit is trump, although several are unplayed.
    EXPECT_FALSE(t.player.work().trumpOutstanding);
    EXPECT_EQ(t.player.work().topTrumpSlot, EmptySlot);
}

TEST(MadrassoPlayerAnalysis, TrumpRulesStayOutBeforeATrumpIsChosen) {
    // Scores and hands where each would fire with coppe as trump.
    MadrassoTable t({.mine = "Ac 3c 2c 4b", .theirs = "5c 6d", .trump = EmptySlot, .faceUp = false, .talon = 0,
                     .tricks = 12, .played = "4c 6c 7c Fc Cc Rc", .myScore = 395});
    // Each of the four trump rules must find nothing here although the mover holds Ac, 3c and 2c
    // and stands at 395.
    for (const char* rule : {"L1", "L9", "L17", "L19"}) EXPECT_EQ(t.player.tryRule(rule), EmptySlot) << rule;
    // Setting only the trump suit on the same table is enough for L1 to choose, so the empty suit
    // alone kept it out.
    t.s.trumpSuit = Coppe;
    EXPECT_NE(t.player.tryRule("L1"), EmptySlot);
}

// Slots are 0 Ac, 1 3b, 2 4b, 3 5b, 4 Rd, 5 empty ("--"), 6 2c, with coppe trump, Fc face up at
// the bottom and Cs, 3c played.
TEST(MadrassoPlayerAnalysis, WorkingValuesOfAFaceUpHand) {
    MadrassoTable t({.mine = "Ac 3b 4b 5b Rd -- 2c", .trump = Coppe, .bottom = "Fc", .played = "Cs 3c",
                     .seen = "6d Cs 7s"});
    t.player.AnalyseMadrasso();
    const auto& m = t.player.work();
    // isTrump is indexed by hand slot: slots 0 and 6 hold coppe, slot 1 a bastoni card and slot 5
    // nothing.
    EXPECT_TRUE(t.s.isTrump[0]);
    EXPECT_TRUE(t.s.isTrump[6]);
    EXPECT_FALSE(t.s.isTrump[1]);
    EXPECT_FALSE(t.s.isTrump[5]);
    // highKind is per slot as well: the ace in slot 0 reads 2 and the three in slot 1 reads 1.
    EXPECT_EQ(m.highKind[0], 2);
    EXPECT_EQ(m.highKind[1], 1);
    // 3c is played, so the Ac in slot 0 is both the mover's top trump and the highest coppe still
    // live.
    EXPECT_EQ(m.topTrumpSlot, 0);
    EXPECT_EQ(m.highestLiveTrump, cardNamed("Ac"));
    // The mover holds the three of bastoni and two more: its bastoni are safe.
    EXPECT_FALSE(m.highCardOut[2]);
    EXPECT_TRUE(m.highCardOut[4]);  // danari: ace and three still out
    // 3b, 4b and 5b.
    EXPECT_EQ(m.ownCount[Bastoni], 3);
    EXPECT_EQ(m.oppCount[1], 1);   // 6d seen
    EXPECT_EQ(m.oppCount[3], 1);   // 7s seen, Cs played since
    EXPECT_EQ(m.strongCount[Bastoni], 1);
    // The framework's per-seat suit count for seat 1, the mover, agrees with ownCount.
    EXPECT_EQ(t.f.w.suitCount[Bastoni][1], 3);
    // Coppe outside the mover's hand and not played, other than the face-up Fc: yes.
    EXPECT_TRUE(m.trumpOutstanding);
    EXPECT_FALSE(m.finalDraw);
}

// Once the talon is empty the opponent's hand is read directly: 5b and 6b give two bastoni, Cs one
// spade, and the seen mark on Rd no longer counts as a danari card.
TEST(MadrassoPlayerAnalysis, OpponentCountsFromItsHandOnceTalonIsEmpty) {
    MadrassoTable t({.mine = "Ab 4d", .theirs = "5b 6b Cs", .trump = Coppe, .talon = 0, .tricks = 17, .seen = "Rd"});
    t.player.AnalyseMadrasso();
    EXPECT_EQ(t.player.work().oppCount[Bastoni], 2);
    EXPECT_EQ(t.player.work().oppCount[1], 0);
    EXPECT_EQ(t.player.work().oppCount[3], 1);
}

} // namespace
} // namespace qel::test
