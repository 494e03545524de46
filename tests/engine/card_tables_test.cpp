/*
 * Checks the card code scheme, where a code splits into a suit tens digit and a rank units digit,
 * and the per-game suit, strength and point tables that buildCardTables returns. It also checks
 * the variant fields of TableState, set either from a peer's variant number or from the options
 * model, and how a fresh TableState starts and maps seats to sides. Each test builds its own
 * TableState or tables, so no state is shared between them.
 */
#include <gtest/gtest.h>

#include "engine/card.h"
#include "engine/options.h"
#include "engine/table_state.h"

namespace qel {
namespace {

TEST(Cards, CodesSuitsAndRanks) {
    EXPECT_EQ(suitOfCard(0), 0);
    EXPECT_EQ(rankOfCard(0), 0);        // ace of bastoni
    EXPECT_EQ(suitOfCard(39), 3);
    EXPECT_EQ(rankOfCard(39), 9);       // re of spade
    EXPECT_EQ(suitOfCard(17), 1);
    EXPECT_EQ(rankOfCard(17), 7);       // fante of danari
    EXPECT_EQ(buildCardTables(GameKind::Briscola).suitOf[25], 2);
    EXPECT_EQ(suitNames[3], " spade");
}

struct OrderCase {
    GameKind game;
    Card stronger, weaker;
};

class StrengthOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StrengthOrder, HigherCardWins) {
    const auto t = buildCardTables(GetParam().game);
    EXPECT_GT(t.strengthOf[GetParam().stronger], t.strengthOf[GetParam().weaker]);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StrengthOrder,
    ::testing::Values(OrderCase{GameKind::Tressette, 2, 1},    // three over two
                      OrderCase{GameKind::Tressette, 1, 0},    // two over ace
                      OrderCase{GameKind::Tressette, 0, 9},    // ace over re
                      OrderCase{GameKind::Tressette, 9, 6},    // re over seven
                      OrderCase{GameKind::Briscola, 20, 22},   // ace over three
                      OrderCase{GameKind::Briscola, 22, 29},   // three over re
                      OrderCase{GameKind::Briscola, 29, 28},   // re over cavallo
                      OrderCase{GameKind::Briscola, 33, 31},   // four over two
                      OrderCase{GameKind::Madrasso, 10, 12}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Cards, DeckPoints) {
    EXPECT_EQ(deckPoints(buildCardTables(GameKind::Briscola)), 120);
    EXPECT_EQ(deckPoints(buildCardTables(GameKind::Madrasso)), 120);
    EXPECT_EQ(deckPoints(buildCardTables(GameKind::Tressette)), 32);
}

TEST(Variants, ApplyAndPeer) {
    TableState s;
    EXPECT_EQ(s.briscolaTrickSize, 2);
    EXPECT_EQ(s.briscolaLastSlot, 2);
    EXPECT_EQ(s.tressetteTarget, 93);
    s.setVariantFromPeer(1);
    EXPECT_EQ(s.briscolaTrickSize, 4);
    EXPECT_EQ(s.briscolaLastSlot, 3);
    EXPECT_EQ(s.tressetteTarget, 123);
    s.setVariantFromPeer(7);  // out of range: unchanged
    EXPECT_FALSE(s.variantChecked[0]);
}

TEST(Variants, UpTo41ThenOrdinaryBriscolaGivesThreeCards) {
    OptionsModel model;
    model.clickTressetteType(1);
    TableState s;
    loadVariantOptions(s, model.options(), GameKind::Tressette);
    EXPECT_EQ(s.tressetteTarget, 123);
    EXPECT_EQ(s.briscolaTrickSize, 4);  // nothing in Tressette reads it
    loadVariantOptions(s, model.options(), GameKind::Briscola);
    EXPECT_EQ(s.briscolaTrickSize, 2);
    EXPECT_EQ(s.briscolaLastSlot, 2);
}

TEST(TableStateStart, FlagsAndEmptySlots) {
    TableState s;
    EXPECT_TRUE(s.abortFlag);
    EXPECT_TRUE(s.noGame);
    EXPECT_FALSE(s.matchOver);
    for (auto c : s.hands) EXPECT_EQ(c, EmptySlot);
    for (auto c : s.trick) EXPECT_EQ(c, EmptySlot);
    EXPECT_EQ(s.opponentSlot, EmptySlot);
}

TEST(TableStateSides, SideOfSeat) {
    TableState s;
    s.mySeat = 1;
    EXPECT_EQ(s.sideOf(1), 0);
    EXPECT_EQ(s.sideOf(3), 0);
    EXPECT_EQ(s.sideOf(0), 1);
    EXPECT_EQ(s.sideOf(2), 1);
}

} // namespace
} // namespace qel
