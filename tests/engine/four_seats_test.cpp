// The four-seat table's pure rules: screen positions, the deals, the four-card trick.
#include <gtest/gtest.h>

#include <map>

#include "engine/four_seats.h"
#include "engine/madrasso_four.h"

namespace qel {
namespace {

TEST(FourSeatView, EverySeatFromEveryChairWithBothDirections) {
    // expected[mySeat][seat] = screen position (0 top, 1 right, 2 bottom, 3 left).
    const int clockwise[4][4] = {{2, 3, 0, 1}, {1, 2, 3, 0}, {0, 1, 2, 3}, {3, 0, 1, 2}};
    for (int me = 0; me < 4; ++me) {
        for (int seat = 0; seat < 4; ++seat) {
            const int v = clockwise[me][seat];
            EXPECT_EQ(viewPosition(seat, me, false), v) << "me " << me << " seat " << seat;
            EXPECT_EQ(viewPosition(seat, me, true), v % 2 == 1 ? 4 - v : v) << "me " << me << " seat " << seat;
        }
    }
    // From seat 1: seat 2 on the left, seat 3 at the top, seat 0 on the right; counter-clockwise
    // seat 2 on the right and seat 0 on the left.
    EXPECT_EQ(viewPosition(2, 1, false), 3);
    EXPECT_EQ(viewPosition(3, 1, false), 0);
    EXPECT_EQ(viewPosition(0, 1, false), 1);
    EXPECT_EQ(viewPosition(2, 1, true), 1);
    EXPECT_EQ(viewPosition(0, 1, true), 3);
}

TEST(FourSeatDeal, PatternsGiveEachSeatItsCardsFromTheFirstPlayer) {
    struct Case {
        GameKind game;
        bool cut;
        int cards;
        int perSeat;
        int firstRun;  // cards in a row to the first player
    };
    for (const Case c : {Case{GameKind::Briscola, true, 12, 3, 3}, Case{GameKind::Tressette, true, 40, 10, 5},
                         Case{GameKind::Tressette, false, 40, 10, 10}, Case{GameKind::Madrasso, true, 39, 10, 5},
                         Case{GameKind::Madrasso, false, 40, 10, 10}}) {
        const auto steps = fourSeatDeal(c.game, c.cut, 2);
        std::map<int, std::vector<int>> slots;
        int dealt = 0;
        for (const FourDealStep& s : steps) {
            if (s.revealBottom) continue;
            ++dealt;
            slots[s.seat].push_back(s.slot);
        }
        EXPECT_EQ(dealt, c.cards);
        for (int k = 0; k < c.firstRun; ++k) EXPECT_EQ(steps[static_cast<std::size_t>(k)].seat, 2);
        for (auto& [seat, got] : slots) {
            const int expected = c.game == GameKind::Madrasso && c.cut && seat == 1 ? c.perSeat - 1 : c.perSeat;
            EXPECT_EQ(static_cast<int>(got.size()), expected) << "seat " << seat;
        }
    }
    // Madrasso with the deck cut: the dealer, the seat before the first player, misses its tenth.
    const auto madrasso = fourSeatDeal(GameKind::Madrasso, true, 2);
    for (const FourDealStep& s : madrasso) EXPECT_FALSE(s.seat == 1 && s.slot == 10);
}

TEST(FourSeatTrick, WinnerOverFourCards) {
    TableState s;
    s.playerMode = PlayerMode::Network4;
    struct Case {
        GameKind game;
        Suit trump;
        std::array<Card, 4> trick;
        int winner;
    };
    // Ranks: 0 ace, 2 three, 7 fante, 9 re; suits by tens.
    for (const Case c : {Case{GameKind::Briscola, 1, {3, 5, 10, 9}, 2},     // a small trump beats the led suit
                         Case{GameKind::Briscola, 1, {3, 5, 7, 30}, 2},     // the led suit's fante
                         Case{GameKind::Tressette, EmptySlot, {3, 2, 12, 0}, 1},  // the three of the led suit
                         Case{GameKind::Madrasso, 3, {20, 22, 31, 35}, 3}}) {
        s.game = c.game;
        s.tables = buildCardTables(c.game);
        s.trumpSuit = c.trump;
        s.trick = c.trick;
        EXPECT_EQ(fourTrickWinnerPosition(s), c.winner) << static_cast<int>(c.game);
    }
    // A trick led by seat 3 and won by its third card goes to seat 1.
    EXPECT_EQ(seatAtTrickPosition(3, 2), 1);
}

TEST(FourSeatMadrasso, ExchangeAndTheDealersTenthCard) {
    TableState s;
    s.playerMode = PlayerMode::Network4;
    s.game = GameKind::Madrasso;
    s.tables = buildCardTables(GameKind::Madrasso);
    for (auto& row : s.seatHands) row.fill(EmptySlot);
    // The re of bastoni at the bottom: the holder of the seven takes it, then the holder of
    // the two takes the seven; the dealer (seat 3) takes the two as its tenth card.
    s.deck[0] = 9;
    s.seatHands[0][1] = 6;  // seven of bastoni at seat 1
    s.seatHands[4][2] = 1;  // two of bastoni at seat 2
    const FourSeatExchanges ex = exchangeAtFourSeats(s, 3);
    ASSERT_EQ(ex.swaps.size(), 2u);
    EXPECT_EQ(s.seatHands[0][1], 9);
    EXPECT_EQ(s.seatHands[4][2], 6);
    EXPECT_EQ(s.seatHands[9][3], 1);
    EXPECT_EQ(ex.dealerTakes, 1);
}

TEST(FourSeatMadrasso, MarriagesCountForTheSide) {
    TableState s;
    s.playerMode = PlayerMode::Network4;
    s.game = GameKind::Madrasso;
    s.tables = buildCardTables(GameKind::Madrasso);
    s.mySeat = 1;
    s.deckCut = true;
    s.trumpSuit = 2;
    for (auto& row : s.seatHands) row.fill(EmptySlot);
    s.seatHands[0][3] = 28;  // cavallo and re of coppe at seat 3, the partner
    s.seatHands[1][3] = 29;
    const MarriageReport r = examineSeatMarriages(s, 3);
    EXPECT_EQ(r.points, 40);
    EXPECT_EQ(s.matchScore[0], 40);
    EXPECT_EQ(r.label4Lines.rfind("You:", 0), 0u);
    EXPECT_EQ(examineSeatMarriages(s, 3).points, 0) << "declared once";
}

} // namespace
} // namespace qel
