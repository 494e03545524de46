// One table of situations per rule family: in each the named rule is the first to choose.
// Trump is spade unless the bottom card says otherwise; the mover holds 0 points by default.
#include <gtest/gtest.h>

#include <set>

#include "briscola_fixture.h"

namespace qel::test {
namespace {

struct RuleCase {
    const char* label;
    Position position;
    const char* rule;  // the rule that decides (a correction when one replaces the choice)
    int slot;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.label; }

std::string caseName(const ::testing::TestParamInfo<RuleCase>& info) { return info.param.label; }

class BriscolaRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BriscolaRuleTest, FirstRuleToFireChoosesTheSlot) {
    const RuleCase& c = GetParam();
    BriscolaTable t(c.position);
    const int slot = t.choose();
    EXPECT_EQ(t.player.lastRule(), c.rule);
    EXPECT_EQ(slot, c.slot);
}

constexpr const char* AllSpadesButFour = "As 3s Rs Cs Fs 7s 6s 5s 2s";

INSTANTIATE_TEST_SUITE_P(Leading, BriscolaRuleTest, ::testing::Values(
    // No trump outstanding (every spade played, the four is the bottom card): lead a side ace.
    RuleCase{"L1_side_ace", {.hand = "4b Ac 3d", .played = AllSpadesButFour}, "L1", 1},
    // The last trump in the mover's own hand is not outstanding; the trump ace is no side ace.
    RuleCase{"L1_own_last_trump", {.hand = "As 4b Ad", .played = "3s Rs Cs Fs 7s 6s 5s 2s"}, "L1", 2},
    RuleCase{"L2_three_with_ace_known", {.hand = "4b 3c Rd", .played = "As 3s Rs Cs Fs 7s 6s 5s 2s Ac"}, "L2", 1},
    // Double: with the top trump the mover reaches 61 (50 + 10 + 11).
    RuleCase{"L3_reach_with_top", {.hand = "As 3b Rc 2d", .mine = 50, .dbl = true}, "L3", 1},
    RuleCase{"L4_exactly_60", {.hand = "Rs 5s 3b", .mine = 60}, "L4", 1},
    // Bottom ace is the strongest live trump in the trick before the talon runs out.
    RuleCase{"L5_final_draw", {.hand = "2b Rc Fd", .bottom = "As", .talon = 2}, "L5", 1},
    // Strongest live trump below a three: side aces and threes are kept back.
    RuleCase{"L5_keeps_aces", {.hand = "Ab 4c Cd", .played = "As 3s", .bottom = "Rs", .talon = 2}, "L5", 2},
    RuleCase{"L6_side_ace", {.hand = "As Ab 3c 4d", .dbl = true}, "L6", 1},
    RuleCase{"L7_side_three", {.hand = "3s 4b 3c 4d", .bottom = "As", .dbl = true}, "L7", 2},
    RuleCase{"L8_trump_with_points", {.hand = "Rs Cs Ab 4d", .bottom = "2s", .dbl = true}, "L8", 0},
    RuleCase{"L9_blank_safe_suit", {.hand = "Rd 5c 4b", .played = "Ab 3b"}, "L9", 2},
    RuleCase{"L10_cheapest_safe_suit", {.hand = "Rb Cb 5c", .played = "Ab 3b"}, "L10", 1},
    // One point short of 60, L4 does not apply and the common rules choose.
    RuleCase{"L4_not_at_59", {.hand = "Rs 5s 3b", .mine = 59}, "C8", 1}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Following, BriscolaRuleTest, ::testing::Values(
    RuleCase{"F1_top_below_highest", {.hand = "Rs - 4b 5c", .trick = "5b 2c Ab", .played = "As", .talon = 0,
                                      .dbl = true}, "F1", 0},
    RuleCase{"F2_trick_19", {.hand = "Rs 4b -", .trick = "Ab", .played = "As", .talon = 0, .tricksDone = 18},
     "F2", 0},
    RuleCase{"F2_not_before_trick_19", {.hand = "Rs 4b -", .trick = "Ab", .played = "As", .talon = 0,
                                        .tricksDone = 17}, "F33", 0},
    RuleCase{"F3_side_and_top_reach_61", {.hand = "As 3b Rc 4d", .trick = "2b", .mine = 40, .dbl = true}, "F3", 1},
    RuleCase{"F4_load_winning_trick", {.hand = "Rs - 3c 2d", .trick = "4b Ab 5b", .played = "As", .talon = 0,
                                       .dbl = true}, "F4", 2},
    RuleCase{"F5_side_reaches_60", {.hand = "Rb 3b Ab", .trick = "Cb", .mine = 47}, "F5", 2},
    RuleCase{"F6_trump_reaches_60", {.hand = "Rs Cs 2c", .trick = "Ab", .mine = 45}, "F6", 0},
    RuleCase{"F7_final_draw_reach_60", {.hand = "- Cc Fd 5c", .trick = "Rb 4b", .talon = 4, .mine = 53,
                                        .dbl = true}, "F7", 1},
    RuleCase{"F8_empty_talon_reach_61", {.hand = "- Rs Cs 2c", .trick = "4b Ab", .talon = 0, .mine = 50,
                                         .dbl = true}, "F8", 1},
    RuleCase{"F9_trump_reach_61", {.hand = "- Rs Cs 2c", .trick = "4b Ab", .mine = 50, .dbl = true}, "F9", 1},
    RuleCase{"F10_second_trump", {.hand = "- Rs Cs 5s", .trick = "4b Ab", .talon = 0, .dbl = true}, "F10", 2},
    RuleCase{"F11_side_ace_no_trumps_out", {.hand = "- 4c Ad 3c", .trick = "Rb 4b", .played = AllSpadesButFour,
                                            .dbl = true}, "F11", 2},
    RuleCase{"F12_side_three_no_trumps_out", {.hand = "- 4c 3d 3c", .trick = "Rb 4b",
                                              .played = "As 3s Rs Cs Fs 7s 6s 5s 2s Ac", .dbl = true}, "F12", 3},
    RuleCase{"F13_weakest_trump", {.hand = "- Rs 5s 2c", .trick = "3b Ab", .played = "As 3s Cs Fs 7s 6s 4s 2s",
                                   .bottom = "4s", .talon = 0, .dbl = true}, "F13", 2},
    RuleCase{"F14_three_on_led_trump", {.hand = "Ab 3c Ad 4d", .trick = "4s", .bottom = "2s", .dbl = true},
     "F14", 1},
    RuleCase{"F15_load_before_final_draw", {.hand = "- 3c 5d Fd", .trick = "Cb 4b", .bottom = "Rs", .talon = 4,
                                            .dbl = true}, "F15", 1},
    RuleCase{"F16_bottom_second_live", {.hand = "- 3c 5d Fd", .trick = "Cb 4b", .played = "As 3s", .bottom = "Cs",
                                        .talon = 4, .dbl = true}, "F16", 1},
    RuleCase{"F17_lose_cheaply", {.hand = "- 3c Fd Ab", .trick = "4b Rb", .bottom = "Rs", .talon = 4, .dbl = true},
     "F17", 2},
    RuleCase{"F18_side_ace_under_top", {.hand = "As Ab 3c 4d", .trick = "2b", .dbl = true}, "F18", 1},
    RuleCase{"F19_side_three_under_top", {.hand = "As 3b 3c 4d", .trick = "2b", .dbl = true}, "F19", 1},
    RuleCase{"F20_high_card_under_re", {.hand = "Rs 3b 4c 5d", .trick = "2b", .dbl = true}, "F20", 1},
    RuleCase{"F21_ace_on_led_trump", {.hand = "- Ab 3c 5d", .trick = "Rs 4b", .dbl = true}, "F21", 1},
    RuleCase{"F22_three_on_led_trump", {.hand = "- 3b 3c 5d", .trick = "Rs 4b", .dbl = true}, "F22", 1},
    // A led two of trump counts only with the draw m = 0; otherwise F38 takes the ace.
    RuleCase{"F21_led_two_draw_0", {.hand = "- Ab 3c 5d", .trick = "2s 4b", .bottom = "4s", .dbl = true,
                                    .draws = 0.0}, "F21", 1},
    RuleCase{"F21_led_two_draw_high", {.hand = "- Ab 3c 5d", .trick = "2s 4b", .bottom = "4s", .dbl = true},
     "F38", 1},
    RuleCase{"F23_load_own_trick", {.hand = "Rs - 3c 2d", .trick = "4b Ab 5b", .dbl = true}, "F23", 2},
    RuleCase{"F24_stop_them_at_60", {.hand = "Ab 3b 4c", .trick = "Rb", .theirs = 56}, "F24", 0},
    RuleCase{"F25_trump_stops_them", {.hand = "Rs 5s 4c", .trick = "Rb", .theirs = 56}, "F25", 1},
    RuleCase{"F26_ace_takes", {.hand = "4c Ab 5d", .trick = "Rb"}, "F26", 1},
    RuleCase{"F27_three_takes", {.hand = "4c 3b 5d", .trick = "Rb"}, "F27", 1},
    RuleCase{"F28_small_loser_ordinary", {.hand = "Cc 3d Fb", .trick = "Rb", .bottom = "As", .talon = 2}, "F28", 2},
    RuleCase{"F29_top_is_highest_live", {.hand = "Rs Cc Fb", .trick = "Rb", .played = "As 3s", .bottom = "Cs",
                                         .talon = 2}, "F29", 2},
    RuleCase{"F30_take_valuable_trick", {.hand = "Rb - 5d 7d", .trick = "Cb 4c Ac", .dbl = true}, "F30", 0},
    RuleCase{"F31_side_takes_small_trick", {.hand = "Rb Cb 3c", .trick = "Fb"}, "F31", 0},
    // F31 with the draw c = 0 applies although the mover holds the led suit's ace.
    RuleCase{"F31_draw_0_with_led_ace", {.hand = "Rb Cb Ab 4d", .trick = "Fb", .dbl = true, .draws = 0.0},
     "F31", 0},
    RuleCase{"F31_draw_high_with_led_ace", {.hand = "Rb Cb Ab 4d", .trick = "Fb", .dbl = true}, "F39", 3},
    RuleCase{"F32_cheap_trump", {.hand = "Rs 5s 3c 4d", .trick = "Ab", .dbl = true}, "F32", 1},
    // Trumps of strength 7, 6, 9 in slots 0..2: the walk from the strength-9 trump takes slot 0.
    RuleCase{"F33_walk_7_6_9", {.hand = "Rs Cs As", .trick = "Ab", .bottom = "4s"}, "F33", 0},
    RuleCase{"F33_walk_6_7_9", {.hand = "Cs Rs As", .trick = "Ab", .bottom = "4s"}, "F33", 0},
    // Before the talon runs out a trick of 10 is given the hand's cheapest card instead.
    RuleCase{"F33_cheapest_before_final_draw", {.hand = "- Ab Rs 5s", .trick = "4b 3b", .bottom = "3s", .talon = 4,
                                                .dbl = true}, "F33", 3},
    RuleCase{"F34_trick_over_19", {.hand = "- Rs 5s 4d", .trick = "3c Ab", .bottom = "As", .talon = 4,
                                   .dbl = true}, "F34", 1},
    RuleCase{"F35_side_three", {.hand = "- 3b As 3c", .trick = "4b Rb", .dbl = true}, "F35", 1},
    RuleCase{"F36_side_ace", {.hand = "- Ab 3c 3d", .trick = "4b Rb", .dbl = true}, "F36", 1},
    RuleCase{"F37_small_trump", {.hand = "- Fs 7s Rc", .trick = "4b 6b", .dbl = true}, "F37", 2},
    RuleCase{"F38_three_before_ace", {.hand = "- Ab 3b 4c", .trick = "4b Rb", .dbl = true}, "F38", 2},
    RuleCase{"F39_blank_with_high_out", {.hand = "Cb 4c 5d", .trick = "Rb"}, "F39", 1}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Common, BriscolaRuleTest, ::testing::Values(
    RuleCase{"C1_side_takes", {.hand = "Rb Cb Fc Rd", .trick = "4b", .dbl = true}, "C1", 0},
    RuleCase{"C2_blank", {.hand = "5b 4c Rd"}, "C2", 0},
    RuleCase{"C3_fewest_points", {.hand = "Rb Cc 3d"}, "C3", 1},
    RuleCase{"C4_high_loser_before_final_draw", {.hand = "3c Ad 5s", .trick = "Rb", .played = "As 3s",
                                                 .bottom = "Rs", .talon = 2}, "C4", 0},
    RuleCase{"C5_side_takes_points", {.hand = "Cb Fb 3c", .trick = "4b"}, "C5", 0},
    RuleCase{"C6_weakest_last", {.hand = "Rb - Cb 7b", .trick = "5b 4b 6b", .dbl = true}, "C6", 3},
    RuleCase{"C7_blank_trump", {.hand = "5s 3c Ad", .trick = "Rb"}, "C7", 0},
    RuleCase{"C8_weak_trump_lead", {.hand = "Rs 5s 3b"}, "C8", 1},
    RuleCase{"C9_three_with_ace_known", {.hand = "3b 3c Ad", .played = "Ac"}, "C9", 1},
    RuleCase{"C10_ace_with_three_known", {.hand = "Ab Ac 3d", .played = "3c"}, "C10", 1},
    RuleCase{"C11_ace", {.hand = "Ab Ac 3d"}, "C11", 0}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Corrections, BriscolaRuleTest, ::testing::Values(
    // F25 plays the weakest trump; with 66 in reach of the opponent K1 keeps the re.
    RuleCase{"K1_stronger_trump", {.hand = "- Rs 5s 4c", .trick = "4b Ab", .theirs = 55, .dbl = true}, "K1", 1},
    // F9 takes the trick with the strongest trump; K1 takes it with the first one that wins the hand.
    RuleCase{"K1_first_trump_wins_hand", {.hand = "- 5s Rs 4c", .trick = "4b Ab", .mine = 55, .dbl = true},
     "K1", 1},
    // C3 would hand the opponent 55 + 4 + 3 = 62: K2 takes the trick with the trump.
    RuleCase{"K2_stops_61", {.hand = "3c Cb 5s", .trick = "Rb", .theirs = 55}, "K2b", 2}),
    caseName);

TEST(BriscolaCorrections, K2ReplacesTheListChoice) {
    BriscolaTable t({.hand = "3c Cb 5s", .trick = "Rb", .theirs = 55});
    EXPECT_EQ(t.choose(), 2);
    EXPECT_EQ(t.player.decision().listRule, "C3");
    EXPECT_EQ(t.player.decision().correction, "K2b");
}

TEST(BriscolaCorrections, K2LeavesAChoiceThatKeepsThemAt60) {
    BriscolaTable t({.hand = "3c Cb 5s", .trick = "Rb", .theirs = 53});  // 53 + 4 + 3 = 60
    EXPECT_EQ(t.choose(), 1);
    EXPECT_EQ(t.player.lastRule(), "C3");
}

TEST(BriscolaRandomSlot, HandOfHighTrumpsFallsToTheRandomSlot) {
    // Ace and three of trump, slot 1 empty: no rule fits, the random slot redraws past slot 1.
    std::set<int> slots;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BriscolaTable t({.hand = "As - 3s", .talon = 0, .draws = std::nullopt});
        t.host.reseed(seed);
        const int slot = t.choose();
        EXPECT_EQ(t.player.lastRule(), "C12");
        ASSERT_TRUE(slot == 0 || slot == 2) << "seed " << seed << " gave slot " << slot;
        slots.insert(slot);
    }
    EXPECT_EQ(slots.size(), 2u);
}

TEST(BriscolaRandomSlot, C8NeverSpendsTheStrongestLiveTrump) {
    // The re is the strongest live trump and the only cheap one: C8 drops it, nothing else fits.
    BriscolaTable t({.hand = "Rs 3b 3c", .played = "As 3s"});
    t.choose();
    EXPECT_EQ(t.player.lastRule(), "C12");
}

TEST(BriscolaRandomDraws, RulesBeforeTheFirstDrawingRuleDrawNothing) {
    BriscolaTable t({.hand = "4b Ac 3d", .played = AllSpadesButFour});
    t.choose();
    EXPECT_EQ(t.player.lastRule(), "L1");
    EXPECT_EQ(t.host.draws, 0);

    BriscolaTable f({.hand = "Rb 3b Ab", .trick = "Cb", .mine = 47});
    f.choose();
    EXPECT_EQ(f.player.lastRule(), "F5");
    EXPECT_EQ(f.host.draws, 0);
}

TEST(BriscolaRandomDraws, EachRandomRuleDrawsWhenTried) {
    // Decided by F39 in ordinary at position 1: F15, F16, F31 and F38 were tried and drew one
    // number each; F21 needs the mover winning and drew nothing.
    BriscolaTable t({.hand = "Cb 4c 5d", .trick = "Rb"});
    t.choose();
    EXPECT_EQ(t.player.lastRule(), "F39");
    EXPECT_EQ(t.host.draws, 4);
}

TEST(BriscolaPlayer, EmptyHandChoosesNothing) {
    BriscolaTable t({.hand = "- - -", .trick = "Rb", .talon = 0});
    EXPECT_EQ(t.choose(), EmptySlot);
}

} // namespace
} // namespace qel::test
