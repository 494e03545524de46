// AnalyseBriscola: the working values that the rules read.
#include <gtest/gtest.h>

#include "briscola_fixture.h"

namespace qel::test {
namespace {

const BriscolaAnalysis& analyse(BriscolaTable& t) {
    t.player.AnalyseBriscola();
    return t.player.analysis();
}

TEST(BriscolaAnalysis, LiveAndFreeTrumpsLeaveOutTheBottomOnlyWhileTheTalonLasts) {
    BriscolaTable withTalon({.hand = "Rs 4b Cs", .played = "As", .bottom = "3s", .talon = 10});
    const auto& a = analyse(withTalon);
    EXPECT_EQ(a.highestLiveTrump, cardOf("3s"));
    EXPECT_EQ(a.secondLiveTrump, cardOf("Rs"));
    EXPECT_EQ(a.highestFreeTrump, cardOf("Rs"));
    EXPECT_EQ(a.secondFreeTrump, cardOf("Cs"));
    EXPECT_EQ(a.answerTrump, cardOf("Cs"));  // the mover holds the highest free trump
    EXPECT_EQ(a.topTrumpSlot, 0);
    EXPECT_EQ(a.trumpCount, 2);
    EXPECT_TRUE(a.knownCard[cardOf("3s")]);
    EXPECT_TRUE(a.trumpOutstanding);

    BriscolaTable empty({.hand = "Rs 4b Cs", .played = "As", .bottom = "3s", .talon = 0});
    const auto& b = analyse(empty);
    EXPECT_EQ(b.highestFreeTrump, cardOf("3s"));
    EXPECT_EQ(b.secondFreeTrump, cardOf("Rs"));
    EXPECT_EQ(b.answerTrump, EmptySlot);  // the three is elsewhere
    EXPECT_FALSE(b.knownCard[cardOf("3s")]);
}

TEST(BriscolaAnalysis, AnswerTrumpCountsTheLedTrump) {
    // The mover led the cavallo of trump and holds the re, the strongest free trump.
    BriscolaTable t({.hand = "- Rs 2c 3d", .trick = "Cs 4b", .played = "As 3s", .dbl = true});
    const auto& a = analyse(t);
    EXPECT_EQ(a.highestFreeTrump, cardOf("Rs"));
    EXPECT_EQ(a.answerTrump, cardOf("Cs"));
    EXPECT_EQ(a.secondFreeTrump, cardOf("Fs"));
}

TEST(BriscolaAnalysis, NoTrumpOutstandingWhenAllAreAccountedFor) {
    BriscolaTable t({.hand = "Rs 4b Ad", .played = "As 3s Cs Fs 7s 6s 5s 2s", .bottom = "4s"});
    const auto& a = analyse(t);
    EXPECT_FALSE(a.trumpOutstanding);
    EXPECT_EQ(a.highestLiveTrump, cardOf("Rs"));
    EXPECT_EQ(a.secondLiveTrump, cardOf("4s"));
    EXPECT_EQ(a.highestFreeTrump, cardOf("Rs"));
    EXPECT_EQ(a.secondFreeTrump, EmptySlot);
}

TEST(BriscolaAnalysis, HighCardsAndTheLedSuit) {
    BriscolaTable t({.hand = "Ab 3c As", .trick = "Rb", .played = "Ac"});
    const auto& a = analyse(t);
    EXPECT_EQ(a.highKind, (std::array<int, 4>{2, 1, 2, 0}));
    EXPECT_EQ(a.aceThreeCount, 3);
    EXPECT_EQ(a.sideAceThreeCount, 2);
    EXPECT_TRUE(a.ledSuitAceThree);
    EXPECT_TRUE(a.highCardOut[0]);   // the three of bastoni is out
    EXPECT_FALSE(a.highCardOut[1]);  // ace played, three in hand
    EXPECT_FALSE(a.highCardOut[2]);  // a trump is no side card

    BriscolaTable trumpLed({.hand = "Ab 3c As", .trick = "Rs"});
    EXPECT_FALSE(analyse(trumpLed).ledSuitAceThree);  // the trump ace is not a side card
}

struct FinalDrawCase {
    bool dbl;
    int talon;
    bool finalDraw;
};

class BriscolaFinalDraw : public ::testing::TestWithParam<FinalDrawCase> {};

// The last-cards sign: shown when the talon holds exactly one trick's worth of draws.
TEST_P(BriscolaFinalDraw, FollowsTheTalonCount) {
    const auto& c = GetParam();
    BriscolaTable t({.hand = "2b 4c 5d", .talon = c.talon, .dbl = c.dbl});
    EXPECT_EQ(analyse(t).finalDraw, c.finalDraw);
}

INSTANTIATE_TEST_SUITE_P(Talon, BriscolaFinalDraw, ::testing::Values(
    FinalDrawCase{false, 2, true}, FinalDrawCase{false, 4, false}, FinalDrawCase{false, 0, false},
    FinalDrawCase{true, 4, true}, FinalDrawCase{true, 2, false}, FinalDrawCase{true, 0, false}),
    [](const auto& info) {
        return std::string(info.param.dbl ? "double" : "ordinary") + "_talon" + std::to_string(info.param.talon);
    });

} // namespace
} // namespace qel::test
