// Card sets gathered from tables of flags must hold exactly the flagged cards: the analyses
// count the opponent's seen cards and the played cards from them at every decision.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "players/card_set.h"

namespace qel {
namespace {

using SeatFlags = std::array<std::array<bool, 2>, DeckSize>;

std::vector<int> membersOf(CardSet set) {
    std::vector<int> out;
    set.forEach([&](Card c) { out.push_back(c); });
    return out;
}

std::vector<int> flaggedFor(const SeatFlags& flags, int seat) {
    std::vector<int> out;
    for (int c = 0; c < DeckSize; ++c)
        if (flags[static_cast<std::size_t>(c)][static_cast<std::size_t>(seat)]) out.push_back(c);
    return out;
}

struct SeatCase {
    const char* name;
    std::vector<int> seat0;  // cards flagged for seat 0
    std::vector<int> seat1;  // cards flagged for seat 1
};

class SeatFlagsCases : public ::testing::TestWithParam<SeatCase> {};

TEST_P(SeatFlagsCases, EachSeatGetsOnlyItsOwnColumn) {
    SeatFlags flags{};
    for (int c : GetParam().seat0) flags[static_cast<std::size_t>(c)][0] = true;
    for (int c : GetParam().seat1) flags[static_cast<std::size_t>(c)][1] = true;
    EXPECT_EQ(membersOf(CardSet::ofSeatFlags(flags, 0)), GetParam().seat0);
    EXPECT_EQ(membersOf(CardSet::ofSeatFlags(flags, 1)), GetParam().seat1);
}

INSTANTIATE_TEST_SUITE_P(
    CardSet, SeatFlagsCases,
    ::testing::Values(SeatCase{"none", {}, {}},
                      // The edges of each group of four cards read together, and the last card.
                      SeatCase{"group_edges_seat0", {0, 3, 4, 7, 8, 35, 36, 39}, {}},
                      SeatCase{"group_edges_seat1", {}, {0, 3, 4, 7, 8, 35, 36, 39}},
                      SeatCase{"same_card_both_seats", {17}, {17}},
                      SeatCase{"interleaved", {1, 2, 5, 6, 9, 10}, {0, 3, 4, 7, 8, 11}},
                      SeatCase{"whole_suit_each", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                               {30, 31, 32, 33, 34, 35, 36, 37, 38, 39}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardSet, SeatFlagsAndPlainFlagsMatchAWalkOverRandomTables) {
    std::mt19937 gen(7);
    std::bernoulli_distribution coin(0.4);
    for (int round = 0; round < 200; ++round) {
        SeatFlags seats{};
        std::array<bool, DeckSize> plain{};
        for (int c = 0; c < DeckSize; ++c) {
            seats[static_cast<std::size_t>(c)] = {coin(gen), coin(gen)};
            plain[static_cast<std::size_t>(c)] = coin(gen);
        }
        for (int seat = 0; seat < 2; ++seat)
            ASSERT_EQ(membersOf(CardSet::ofSeatFlags(seats, seat)), flaggedFor(seats, seat)) << "round " << round;
        std::vector<int> want;
        for (int c = 0; c < DeckSize; ++c)
            if (plain[static_cast<std::size_t>(c)]) want.push_back(c);
        ASSERT_EQ(membersOf(CardSet::ofFlags(plain)), want) << "round " << round;
    }
}

// The played flags are gathered sixteen at a time where SSE2 is there: each card alone must
// land on its own bit, the last, overlapping group included.
TEST(CardSet, EachSingleFlagLandsOnItsCard) {
    std::array<bool, DeckSize> flags{};
    EXPECT_TRUE(CardSet::ofFlags(flags).empty());
    for (int c = 0; c < DeckSize; ++c) {
        flags.fill(false);
        flags[static_cast<std::size_t>(c)] = true;
        EXPECT_EQ(membersOf(CardSet::ofFlags(flags)), std::vector<int>{c});
    }
    flags.fill(true);
    EXPECT_EQ(CardSet::ofFlags(flags).size(), DeckSize);
}

} // namespace
} // namespace qel
