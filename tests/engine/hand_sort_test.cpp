/*
 * Tests how hands are put in order. fullSortSwaps returns a list of index exchanges that, applied
 * in turn to a ten-slot row, leave it in the order given by the game's card tables.
 * placeDrawnCardSwaps moves one new card into an otherwise ordered row. handIsSorted decides from
 * the player mode, the connection and the options whether a seat's hand is ordered, and
 * planSortHand and sortHand apply all this to a TableState. Each result is checked by replaying
 * the swaps through applied() and then asking fullSortSwaps again: an ordered row must need no
 * further exchange.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hand_sort.h"

namespace qel {
namespace {

// A card is suit * 10 + rank, so card(Spade, Three) is 3 * 10 + 2 = 32; the constants below give
// the numbers this encoding uses.
constexpr Card card(int suit, int rank) { return static_cast<Card>(suit * 10 + rank); }
constexpr int Bastoni = 0, Danari = 1, Coppe = 2, Spade = 3;
// Ranks count from Ace at 0 to Re at 9, so Seven is 6; the five and six (4 and 5) are left unnamed
// because no case uses them.
constexpr int Ace = 0, Two = 1, Three = 2, Four = 3, Seven = 6, Fante = 7, Cavallo = 8, Re = 9;

// The row is taken by value so the test's own row stays untouched. The swaps are applied in list
// order, because each exchange works on the positions left by the ones before it.
std::array<Card, 10> applied(std::array<Card, 10> row, const HandSwaps& swaps) {
    for (const auto& sw : swaps) std::swap(row[static_cast<std::size_t>(sw.i)], row[static_cast<std::size_t>(sw.j)]);
    return row;
}

// Suits come by falling suit number (Spade 3, Coppe 2, Danari 1, Bastoni 0). Within a suit the
// order is three, two, ace, re, cavallo, fante, seven, four, so Bastoni Three comes before Bastoni
// Four.
TEST(HandSort, TressetteOrderIsSuitDescendingThenThreeTwoAceRe) {
    const auto tables = buildCardTables(GameKind::Tressette);
    const std::array<Card, 10> row = {card(Bastoni, Four), card(Spade, Ace),  card(Spade, Three), card(Coppe, Re),
                                      card(Spade, Two),    card(Danari, Seven), card(Spade, Re),  card(Bastoni, Three),
                                      card(Spade, Fante),  card(Spade, Cavallo)};
    const std::array<Card, 10> sorted = {card(Spade, Three),  card(Spade, Two),   card(Spade, Ace),
                                         card(Spade, Re),     card(Spade, Cavallo), card(Spade, Fante),
                                         card(Coppe, Re),     card(Danari, Seven), card(Bastoni, Three),
                                         card(Bastoni, Four)};
    EXPECT_EQ(applied(row, fullSortSwaps(row, tables)), sorted);
}

// Madrasso uses a different rank order inside a suit: ace, three, re, cavallo, fante, seven, four,
// two. The suits still fall from Coppe to Danari.
TEST(HandSort, MadrassoOrderIsAceThreeReDownToTwo) {
    const auto tables = buildCardTables(GameKind::Madrasso);
    const std::array<Card, 10> row = {card(Coppe, Two),   card(Coppe, Re),   card(Coppe, Ace),  card(Coppe, Three),
                                      card(Coppe, Four),  card(Coppe, Fante), card(Coppe, Seven), card(Coppe, Cavallo),
                                      card(Danari, Two), card(Danari, Ace)};
    const std::array<Card, 10> sorted = {card(Coppe, Ace),   card(Coppe, Three), card(Coppe, Re),   card(Coppe, Cavallo),
                                         card(Coppe, Fante), card(Coppe, Seven), card(Coppe, Four), card(Coppe, Two),
                                         card(Danari, Ace),  card(Danari, Two)};
    EXPECT_EQ(applied(row, fullSortSwaps(row, tables)), sorted);
}

TEST(HandSort, SortedHandNeedsNoExchange) {
    const auto tables = buildCardTables(GameKind::Tressette);
    const std::array<Card, 10> row = {card(Spade, Three), card(Spade, Re),  card(Coppe, Two), card(Coppe, Four),
                                      card(Danari, Ace),  card(Danari, Two), card(Bastoni, Three), card(Bastoni, Two),
                                      card(Bastoni, Re),  card(Bastoni, Four)};
    // Sorting a row that is already sorted must give an empty list. The DrawnCard cases below rely
    // on this as their check for an ordered row.
    EXPECT_TRUE(fullSortSwaps(applied(row, fullSortSwaps(row, tables)), tables).empty());
}

// name becomes the case's test name through the lambda given to the instantiation.
struct DrawnCase {
    const char* name;
    // slot is the index of the row where the drawn card is placed before it is moved.
    int slot;  // where the new card lands
    Card drawn;
};

class DrawnCard : public ::testing::TestWithParam<DrawnCase> {};

// A sorted hand of nine with the drawn card in one slot moves it by neighbour exchanges only.
TEST_P(DrawnCard, MovesIntoPlaceByNeighbourExchanges) {
    const auto tables = buildCardTables(GameKind::Tressette);
    std::vector<Card> nine = {card(Spade, Three), card(Spade, Re),     card(Coppe, Two),
                              card(Coppe, Four),  card(Danari, Ace),   card(Danari, Seven),
                              card(Bastoni, Two), card(Bastoni, Fante), card(Bastoni, Four)};
    // The drawn card is inserted at slot, so all ten positions are filled and every card except
    // the drawn one is already in order.
    nine.insert(nine.begin() + GetParam().slot, GetParam().drawn);
    std::array<Card, 10> row{};
    std::copy(nine.begin(), nine.end(), row.begin());
    const auto swaps = placeDrawnCardSwaps(row, GetParam().slot, tables);
    // Each exchange must swap adjacent positions, so the card travels one step at a time. For
    // LastSlotGoesLeft, Spade Two starts at index 9 and must end at index 1, after Spade Three.
    for (const auto& sw : swaps) EXPECT_EQ(std::abs(sw.i - sw.j), 1);
    const auto result = applied(row, swaps);
    // The result is judged only by needing no further sorting, not against a fixed row.
    EXPECT_TRUE(fullSortSwaps(result, tables).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tressette, DrawnCard,
    ::testing::Values(DrawnCase{"LastSlotGoesLeft", 9, card(Spade, Two)},
                      DrawnCase{"FirstSlotGoesRight", 0, card(Bastoni, Seven)},
                      DrawnCase{"MiddleGoesLeft", 5, card(Coppe, Three)},
                      DrawnCase{"MiddleGoesRight", 2, card(Danari, Four)},
                      DrawnCase{"AlreadyInPlace", 4, card(Coppe, Cavallo)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- When a hand is sorted ----

struct SortCase {
    const char* name;
    PlayerMode mode;
    ConnectionKind kind;
    int seat;
    // c holds the option set passed to handIsSorted; sorted is the answer that case expects.
    SortConditions c;
    bool sorted;
};

class WhichHands : public ::testing::TestWithParam<SortCase> {};

TEST_P(WhichHands, FollowTheOptionsAndTheConnection) {
    TableState s;
    s.noGame = false;
    s.game = GameKind::Tressette;
    s.playerMode = GetParam().mode;
    s.connectionKind = GetParam().kind;
    EXPECT_EQ(handIsSorted(s, GetParam().seat, GetParam().c), GetParam().sorted);
}

constexpr SortConditions defaults{};
// SortConditions is filled by position. Comparing the sets by name, the first field is the sort
// option the cases call ticked or unticked, the fourth is set in the connected sets, and the last
// holds the number the cases call level 0 or 1.
constexpr SortConditions unsortedOption{false, false, false, false, 0};
constexpr SortConditions learn{true, false, true, false, 0};
constexpr SortConditions connectedLevel1{true, false, false, true, 1};
constexpr SortConditions unsortedConnectedLevel0{false, false, false, true, 0};
constexpr SortConditions unsortedConnectedLevel1{false, false, false, true, 1};

// With the same unticked option, a partner at level 0 still gets a sorted own hand while one at
// level 1 does not. Network4 sorts the own hand even when the option is off.
INSTANTIATE_TEST_SUITE_P(
    Conditions, WhichHands,
    ::testing::Values(
        SortCase{"SingleOwnHand", PlayerMode::Single, ConnectionKind::Direct, 0, defaults, true},
        SortCase{"SingleComputersHiddenHand", PlayerMode::Single, ConnectionKind::Direct, 1, defaults, false},
        SortCase{"SingleComputersHandInLearnMode", PlayerMode::Single, ConnectionKind::Direct, 1, learn, true},
        SortCase{"SingleSortUnticked", PlayerMode::Single, ConnectionKind::Direct, 0, unsortedOption, false},
        SortCase{"NetworkPartnersHandStaysInHisOrder", PlayerMode::Network2, ConnectionKind::Direct, 1,
                 connectedLevel1, false},
        SortCase{"NetworkOwnHand", PlayerMode::Network2, ConnectionKind::Direct, 0, connectedLevel1, true},
        SortCase{"OldPartnerNeedsSortedHands", PlayerMode::Network2, ConnectionKind::Direct, 0,
                 unsortedConnectedLevel0, true},
        SortCase{"NewPartnerHonoursUnticked", PlayerMode::Network2, ConnectionKind::Direct, 0,
                 unsortedConnectedLevel1, false},
        SortCase{"FourPlayersAlwaysSorted", PlayerMode::Network4, ConnectionKind::Direct, 0, unsortedOption, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The hand is out of order (a four before a three), so an empty plan can only come from the noGame
// flag or from the game being Briscola.
TEST(WhichHandsNot, NoGameOrBriscolaSortsNothing) {
    TableState s;
    s.game = GameKind::Tressette;
    s.hands[0] = card(Bastoni, Four);
    s.hands[1] = card(Spade, Three);
    s.talonCount = 20;
    s.noGame = true;
    EXPECT_TRUE(planSortHand(s, 0, 0, {}).empty());
    s.noGame = false;
    s.game = GameKind::Briscola;
    EXPECT_TRUE(planSortHand(s, 0, 0, {}).empty());
}

TEST(SortHandOnTable, WholeHandAfterDealNeighboursAfterDraw) {
    TableState s;
    s.noGame = false;
    s.game = GameKind::Tressette;
    s.tables = buildCardTables(GameKind::Tressette);
    const std::array<Card, 10> dealt = {card(Bastoni, Four), card(Spade, Ace), card(Coppe, Three), card(Danari, Re),
                                        card(Spade, Two),    card(Danari, Seven), card(Coppe, Re), card(Bastoni, Three),
                                        card(Spade, Fante),  card(Coppe, Cavallo)};
    std::copy(dealt.begin(), dealt.end(), s.hands.begin());
    s.talonCount = 20;  // just dealt
    // Spade Two goes first because the dealt Spade cards are Ace, Two and Fante, and Two ranks
    // highest among them. Bastoni Four goes last as the lowest rank of the lowest suit.
    const auto swaps = sortHand(s, 0, 0, {});
    EXPECT_FALSE(swaps.empty());
    EXPECT_EQ(s.hands[0], card(Spade, Two));
    EXPECT_EQ(s.hands[9], card(Bastoni, Four));

    // Play slot 4 and draw the three of spade into it: it bubbles left to the front.
    s.talonCount = 18;
    s.hands[4] = card(Spade, Three);
    // After the first sort, slots 0 to 3 hold Spade Two, Spade Ace, Spade Fante and Coppe Three.
    // The Spade Three written into slot 4 therefore needs four neighbour exchanges to reach the
    // front.
    const auto moves = sortHand(s, 0, 4, {});
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_EQ(s.hands[0], card(Spade, Three));
}

// In Network4 the own sorted row is also written into seatHands. That array is indexed
// [slot][seat], so column 2 here is mySeat.
TEST(SortHandOnTable, FourPlayersCopyTheOwnSortedHandIntoSeatHands) {
    TableState s;
    s.noGame = false;
    s.game = GameKind::Tressette;
    s.tables = buildCardTables(GameKind::Tressette);
    s.playerMode = PlayerMode::Network4;
    s.mySeat = 2;
    s.moverSeat = 2;
    s.talonCount = 0;
    s.hands.fill(EmptySlot);
    s.hands[0] = card(Bastoni, Four);
    s.hands[1] = card(Spade, Ace);
    // Only two cards are held and the rest are EmptySlot, so the Spade Ace moves ahead of the
    // Bastoni Four.
    sortHand(s, 0, 0, {});
    EXPECT_EQ(s.hands[0], card(Spade, Ace));
    EXPECT_EQ(s.seatHands[0][2], card(Spade, Ace));
    EXPECT_EQ(s.seatHands[1][2], card(Bastoni, Four));
}

} // namespace
} // namespace qel
