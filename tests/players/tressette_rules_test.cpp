// For each rule of the Tressette player, a small position in which that rule is the first to
// choose, and the card it must choose.
#include <gtest/gtest.h>

#include "tressette_fixture.h"

namespace qel {
namespace {

using namespace testing_tressette;

// One position and the outcome expected from it. The name becomes the gtest case name through
// caseName, so it must be unique within its instantiation and use only letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    // Designated initializers set only the fields a case needs; the rest of Spot keeps its
    // defaults, so a case such as F6 can give just the hand and the led card.
    Spot spot;
    // Compared as a string with Answer::rule. Where a later correction overrides the first choice,
    // the expected label joins both, as in "F2+K1b" or "C1+K1c".
    const char* rule;
    // The card the bench must pick, compared as an integer in the test body.
    Card card;
};

// Holds no state of its own; each parameter builds a fresh TressetteBench inside the test body.
class TressetteRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TressetteRules, FirstRuleToFireChoosesItsCard) {
    // A new bench per case, so counts or random draws left by one position cannot reach the next.
    TressetteBench bench;
    const auto& c = GetParam();
    // One call runs the player's full choice on the position and reports both the card and the
    // label of the rule that chose it.
    const Answer a = bench.choose(c.spot);
    EXPECT_EQ(a.rule, c.rule);
    // Both sides are cast to int, so a mismatch prints plain numbers in the failure message
    // whatever printer Card has.
    EXPECT_EQ(static_cast<int>(a.card), static_cast<int>(c.card));
}

// Passed as the last argument of each INSTANTIATE_TEST_SUITE_P so the report shows names such as
// Following/TressetteRules.F6_TakeWithTheAce instead of numeric indices.
std::string caseName(const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; }

// Following: seat 0 has led.
INSTANTIATE_TEST_SUITE_P(
    Following, TressetteRules,
    ::testing::Values(
        RuleCase{"F1_BeatWithMostPointsToReachTheTarget",
                 {.mine = {co(Five), co(Re), ba(Four)}, .led = co(Four), .myMatch = 30, .myHand = 2}, "F1", co(Re)},
        RuleCase{"F2_WeakestBeaterStopsTheOpponent",
                 {.mine = {co(Four), co(Three), co(Two), ba(Five)}, .led = co(Re), .theirMatch = 30, .theirHand = 2},
                 "F2+K1b", co(Two)},
        RuleCase{"F3_BeatNowWhenTheLastTrickIsSafe",
                 {.mine = {co(Five), co(Two)}, .theirs = {ba(Re)}, .led = co(Four), .talon = 0, .tricks = 18}, "F3",
                 co(Five)},
        RuleCase{"F4_BothBeatTheLastCardGiveTheCheaper",
                 {.mine = {ba(Two), ba(Ace)}, .theirs = {ba(Four)}, .led = co(Three), .talon = 0, .tricks = 18}, "F4",
                 ba(Two)},
        RuleCase{"F4_EqualPointsGiveTheSecond",
                 {.mine = {ba(Two), ba(Re)}, .theirs = {ba(Four)}, .led = co(Three), .talon = 0, .tricks = 18}, "F4",
                 ba(Re)},
        RuleCase{"F5_KeepTheCardThatTakesTheLastTrick",
                 {.mine = {da(Four), ba(Three)}, .theirs = {ba(Five)}, .led = co(Re), .talon = 0, .tricks = 18}, "F5",
                 da(Four)},
        RuleCase{"F6_TakeWithTheAce", {.mine = {co(Two), co(Ace), ba(Five)}, .led = co(Four)}, "F6", co(Ace)},
        RuleCase{"F7_WeakestPointCardThatBeats",
                 {.mine = {co(Two), co(Re), co(Fante), ba(Five)}, .led = co(Four)}, "F7", co(Fante)},
        RuleCase{"F8_DiscardFromASuitTheOpponentLacks",
                 {.mine = {ba(Five), ba(Re), da(Seven)}, .theirs = {ba(Three), co(Six)}, .led = co(Four), .talon = 0,
                  .tricks = 17},
                 "F8", da(Seven)},
        RuleCase{"F9_BeatWithTheLowerOfTwo",
                 {.mine = {co(Two), co(Re), ba(Five)}, .theirs = {co(Ace), da(Six)}, .led = co(Four), .talon = 0,
                  .tricks = 17},
                 "F9", co(Re)},
        RuleCase{"F10_BeatWithTheTwoUnderTheThree",
                 {.mine = {co(Two), co(Four), ba(Five)}, .theirs = {co(Three), co(Ace)}, .led = co(Five), .talon = 0,
                  .tricks = 17},
                 "F10", co(Two)},
        RuleCase{"F11_WorthlessCardWhileTheAceIsOut", {.mine = {co(Four), co(Five), ba(Six)}, .led = co(Re)}, "F11",
                 co(Four)}),
    caseName);

// Leading: the table is empty.
INSTANTIATE_TEST_SUITE_P(
    Leading, TressetteRules,
    ::testing::Values(
        RuleCase{"L1_AceOfAVoidSuit", {.mine = {ba(Four), co(Ace)}, .oppVoid = {Coppe}}, "L1", co(Ace)},
        RuleCase{"L2_LastTwoIntoAVoidSuit",
                 {.mine = {ba(Four), co(Five)}, .theirs = {ba(Three), da(Ace)}, .talon = 0, .tricks = 18,
                  .oppVoid = {Coppe}},
                 "L2", co(Five)},
        RuleCase{"L3_TwoUnderTheLoneAce",
                 {.mine = {da(Two), da(Three), ba(Five)}, .seen = {da(Ace)}, .lone = da(Ace)}, "L3", da(Two)},
        RuleCase{"L4_AceWithTwoAndThreeGone", {.mine = {ba(Five), ba(Ace)}, .played = {ba(Two), ba(Three)}}, "L4",
                 ba(Ace)},
        RuleCase{"L5_TopCardNearTheTarget", {.mine = {co(Five), ba(Three)}, .myMatch = 30}, "L5", ba(Three)},
        RuleCase{"L6_LeadTheCardWhosePartnerWinsLast",
                 {.mine = {ba(Three), co(Two)}, .theirs = {ba(Five), co(Four)}, .talon = 0, .tricks = 18}, "L6",
                 ba(Three)},
        RuleCase{"L7_LeadTheLoserKeepTheWinner",
                 {.mine = {ba(Three), da(Five)}, .theirs = {ba(Five), ba(Six)}, .talon = 0, .tricks = 18}, "L7",
                 da(Five)},
        RuleCase{"L9_SafeAceAtTheLastTwo",
                 {.mine = {ba(Ace), co(Four)}, .theirs = {da(Five), da(Six)}, .talon = 0, .tricks = 18}, "L9",
                 ba(Ace)},
        RuleCase{"L10_AceOverTheLoneCard",
                 {.mine = {da(Ace), ba(Four)}, .seen = {da(Re)}, .lone = da(Re)}, "L10", da(Ace)},
        RuleCase{"L11_WeakestSafeCardOverTheLoneCard",
                 {.mine = {da(Re), da(Four), ba(Four)}, .seen = {da(Five)}, .lone = da(Five)}, "L11", da(Re)},
        RuleCase{"L12_UnderTheLoneCard",
                 {.mine = {da(Six), da(Four), ba(Four)}, .seen = {da(Re)}, .lone = da(Re)}, "L12", da(Four)},
        RuleCase{"L13_FigureOfAVoidSuit",
                 {.mine = {sp(Re), sp(Fante), sp(Four), ba(Four)}, .oppVoid = {Spade}}, "L13", sp(Fante)},
        RuleCase{"L14_WorthlessCardOfAVoidSuit", {.mine = {sp(Six), sp(Four), ba(Four)}, .oppVoid = {Spade}}, "L14",
                 sp(Four)},
        RuleCase{"L15_AnyCardOfAVoidSuit", {.mine = {sp(Two), ba(Four)}, .oppVoid = {Spade}}, "L15", sp(Two)},
        RuleCase{"L16_AceWhenOnlyTwoCardsMeet",
                 {.mine = {co(Ace), ba(Five)}, .theirs = {co(Three), co(Four)}, .talon = 0, .tricks = 14}, "L16",
                 co(Ace)},
        RuleCase{"L17_StrongestOnceTheAceIsPlayed", {.mine = {ba(Five), ba(Two), co(Four)}, .played = {ba(Ace)}},
                 "L17", ba(Two)},
        RuleCase{"L18_SingleCardUnderTheOpponentsFigure",
                 {.mine = {ba(Four), co(Three), co(Two)}, .theirs = {ba(Fante), da(Five), da(Six)}, .talon = 0,
                  .tricks = 17},
                 "L18", ba(Four)},
        RuleCase{"L24_TwoFromThreeTwoAndMore",
                 {.mine = {co(Three), co(Two), co(Five)}, .theirs = {co(Four), da(Five), da(Six)}, .talon = 0,
                  .tricks = 14},
                 "L24", co(Two)},
        RuleCase{"L25_ThreeAgainstAShortSuit",
                 {.mine = {co(Three), co(Five)}, .theirs = {co(Four), da(Five)}, .talon = 0, .tricks = 14}, "L25",
                 co(Three)},
        RuleCase{"L26_TwoThatIsTheTopCard",
                 {.mine = {co(Two), co(Five)}, .theirs = {co(Four), da(Five)}, .talon = 0, .tricks = 14}, "L26",
                 co(Two)},
        RuleCase{"L27_TopCardAgainstASingleCard",
                 {.mine = {co(Re), co(Five)}, .theirs = {co(Four), da(Five)}, .talon = 0, .tricks = 14}, "L27",
                 co(Re)},
        RuleCase{"L28_CheapestUnderTheTopInAKnownSuit",
                 {.mine = {co(Re), co(Five), ba(Five)}, .theirs = {da(Five), da(Six)}, .talon = 0, .tricks = 14},
                 "L28", co(Five)},
        RuleCase{"L29_SingleCardAgainstSeveral",
                 {.mine = {co(Four)}, .theirs = {co(Three), co(Five)}, .talon = 0, .tricks = 14}, "L29", co(Four)},
        RuleCase{"L30_StrongestLowCardWhereTheMoverIsLonger",
                 {.mine = {co(Ace), co(Re), co(Five)}, .theirs = {co(Three), da(Five), da(Six)}, .talon = 0,
                  .tricks = 17},
                 "L30", co(Re)},
        RuleCase{"L31_LongestSuitCountingTwosAndThrees",
                 {.mine = {ba(Ace), ba(Five), ba(Six), co(Ace), co(Two), co(Four), co(Five)}}, "L31", co(Five)},
        RuleCase{"L32_WorthlessCardAwayFromTheLastLedSuit",
                 {.mine = {co(Four), co(Five), ba(Four)}, .lastLed = Coppe}, "L32", ba(Four)},
        RuleCase{"L33_LowCardAwayFromTheLastLedSuit", {.mine = {co(Re), ba(Fante)}, .lastLed = Coppe}, "L33",
                 ba(Fante)},
        RuleCase{"L36_WorthlessCardWhenTheAceWasSeen", {.mine = {co(Four)}, .seen = {co(Ace)}}, "L36", co(Four)},
        RuleCase{"L37_LowCardWhenTheAceWasSeen", {.mine = {co(Re)}, .seen = {co(Ace)}}, "L37", co(Re)},
        RuleCase{"L38_WorthlessCardBesideOneTwo", {.mine = {co(Two), co(Four)}, .seen = {co(Ace)}}, "L38", co(Four)},
        RuleCase{"L39_LowCardBesideOneTwo", {.mine = {co(Two), co(Re)}, .seen = {co(Ace)}}, "L39", co(Re)}),
    caseName);

// Common rules and the final correction.
INSTANTIATE_TEST_SUITE_P(
    Common, TressetteRules,
    ::testing::Values(
        RuleCase{"C1_WeakestLowCardOfTheLongestSuit",
                 {.mine = {ba(Ace), ba(Five), ba(Four), sp(Six)}, .led = co(Re), .played = {sp(Ace)}}, "C1",
                 ba(Four)},
        RuleCase{"C3_WorthlessCardBesideThreeAndTwo", {.mine = {co(Three), co(Two), co(Four)}}, "C3", co(Four)},
        RuleCase{"C4_WeakestLowCardBesideThreeAndTwo", {.mine = {co(Three), co(Two), co(Re)}}, "C4", co(Re)},
        RuleCase{"C7_WeakestPointCardThatLoses", {.mine = {ba(Two), da(Three)}, .led = co(Three)}, "C7", ba(Two)},
        RuleCase{"C8_EvenTheTopCard", {.mine = {co(Two)}, .led = co(Three)}, "C8", co(Two)},
        RuleCase{"C9_OnlyAnAceThatCannotTake", {.mine = {ba(Ace)}, .led = co(Three)}, "C9", ba(Ace)},
        RuleCase{"K1a_TakeWithTheAceBeforeTheOpponentReachesTheTarget",
                 {.mine = {co(Ace), co(Re)}, .led = co(Four), .theirMatch = 30}, "F6+K1a", co(Ace)},
        RuleCase{"K1b_TakeWithTheWeakestInstead",
                 {.mine = {co(Re), co(Five)}, .led = co(Four), .theirMatch = 30, .theirHand = 2}, "F7+K1b", co(Five)},
        RuleCase{"K1c_GiveNothingInstead",
                 {.mine = {da(Fante), da(Cavallo), ba(Five)}, .led = co(Re), .played = {ba(Ace), da(Ace)},
                  .theirMatch = 30, .theirHand = 1},
                 "C1+K1c", ba(Five)}),
    caseName);

// The property the flow relies on: C9's random draw happens only when C9 is tried.
TEST(TressetteRandom, OnlyTheRandomRuleDrawsNumbers) {
    // fresh is a reference generator; the first comparison only passes if the bench's host yields
    // the same next number as fresh, that is, if nothing has drawn from it yet.
    TressetteBench bench;
    VirtualHost fresh{11};
    // F6 settles this position without a random draw, so the bench's generator is untouched.
    bench.choose({.mine = {co(Two), co(Ace), ba(Five)}, .led = co(Four)});  // F6
    // Each random() call advances its own generator, so both are now one number further on and
    // still in step.
    EXPECT_EQ(bench.host.random(), fresh.random());
    // This position falls through to C9, whose choice draws from bench.host and puts its sequence
    // ahead of fresh.
    bench.choose({.mine = {ba(Ace)}, .led = co(Three)});  // C9
    EXPECT_NE(bench.host.random(), fresh.random());
}

// Checks the tables the analysis fills for one position: the per-suit counts in work() and the
// fields in bench.f.w, using one hand, one led card, two played cards and two seen cards.
TEST(TressetteAnalysis, WorkingValuesOfAPosition) {
    TressetteBench bench;
    bench.choose({.mine = {co(Three), co(Two), co(Five), ba(Ace)},
                  .led = co(Four),
                  .played = {co(Ace), sp(Two)},
                  .seen = {sp(Three), da(Re)}});
    // t holds the player's per-suit working tables; w holds the values the analysis writes back
    // into the fixture.
    const auto& t = bench.player.work();
    const auto& w = bench.f.w;
    // The hand holds the coppe three, two and five; the bastoni ace is the only other card.
    EXPECT_EQ(t.ownCount[Coppe], 3);
    EXPECT_EQ(t.oppCount[Spade], 1);  // seen, not played
    // Index 0 mirrors oppCount (one seen spade) and index 1 the own coppe count (three), matching
    // the counts above.
    EXPECT_EQ(w.suitCount[Spade][0], 1);
    EXPECT_EQ(w.suitCount[Coppe][1], 3);
    EXPECT_EQ(t.playedCount[Coppe], 2);  // the ace and the led four
    // Here this equals the number of coppe threes and twos in the hand, with the coppe ace already
    // played.
    EXPECT_EQ(t.strongCount[Coppe], 2);
    EXPECT_TRUE(t.aceHeld[Bastoni]);
    // Slot 0 holds the coppe three, the highest coppe card in hand; slot 1 holds the two, the next
    // one down.
    EXPECT_EQ(t.topSlot[Coppe], 0);
    EXPECT_EQ(t.secondSlot[Coppe], 1);
    // With the coppe ace played, the three is the highest coppe card still live. In spade the two
    // is played and the three only seen, so the spade three is still live.
    EXPECT_EQ(t.topLive[Coppe], co(Three));
    EXPECT_EQ(t.topLive[Spade], sp(Three));
    // Spade: the two has been played and the three is out of this hand. Coppe: both are held here,
    // so the flag stays false.
    EXPECT_FALSE(t.twoThreeOut[Coppe]);
    EXPECT_TRUE(t.twoThreeOut[Spade]);
    EXPECT_FALSE(t.highCardOut[0]);  // the coppe ace is played
    EXPECT_EQ(t.highKind[3], 1);
    // The led coppe four is the card to beat, and seat 0, which led it, holds the trick so far.
    EXPECT_EQ(w.referenceCard, co(Four));
    EXPECT_EQ(w.winningSeat, 0);
    // Following the coppe lead, only the three coppe cards in slots 0 to 2 are legal. The bastoni
    // ace in slot 3 is not, and the unlisted slots are value-initialised to false.
    EXPECT_EQ(w.legalSlot, (std::array<bool, 10>{true, true, true, false}));
}

} // namespace
} // namespace qel
