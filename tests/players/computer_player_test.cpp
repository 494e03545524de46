// ChooseComputerCard: dispatch by game, the one-second floor, the early end on abortFlag; and
// over many random positions, the Briscola player always names a slot that holds a card.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "briscola_fixture.h"
#include "engine/pacer.h"
#include "players/computer_player.h"

namespace qel::test {
namespace {

// Nanoseconds in one millisecond: host.nowNs() counts nanoseconds, so 1000 * Ms is the one-second
// think time the tests expect.
constexpr std::int64_t Ms = 1'000'000;

// Members are initialized in declaration order, so state and host exist before pacer and player
// are built from them.
struct ThinkFixture : ::testing::Test {
    TableState state;
    VirtualHost host{3};
    Pacer pacer{host, state.abortFlag};
    ComputerPlayer player{state, host, pacer};

    // Every spade but the four is played and no bottom card is given, so no trump is outstanding
    // and L1 leads the side ace in slot 1.
    void SetUp() override { layOut(state, {.hand = "4b Ac 3d", .played = "As 3s Rs Cs Fs 7s 6s 5s 2s"}); }
};

TEST_F(ThinkFixture, DispatchesToTheBriscolaPlayer) {
    EXPECT_EQ(player.ChooseComputerCard(), 1);  // L1: the side ace
    EXPECT_EQ(player.lastRule(), "L1");
}

TEST_F(ThinkFixture, CardComesOneSecondAfterTheQuestion) {
    const auto asked = host.nowNs();
    player.ChooseComputerCard();
    EXPECT_EQ(host.nowNs() - asked, 1000 * Ms);
}

TEST_F(ThinkFixture, EventsRunDuringTheThinkTime) {
    bool clicked = false;
    // The event is due at 300 ms, inside the wait, so it must run while the player thinks; the
    // wait still ends at the full second.
    host.scheduleAfterMs(300, [&] { clicked = true; });
    const auto asked = host.nowNs();
    player.ChooseComputerCard();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(host.nowNs() - asked, 1000 * Ms);
}

TEST_F(ThinkFixture, AbortFlagEndsTheThinkTimeAtOnce) {
    // The flag set at 250 ms ends the wait there, yet a card is still chosen (slot 1).
    host.scheduleAfterMs(250, [&] { state.abortFlag = true; });
    const auto asked = host.nowNs();
    EXPECT_EQ(player.ChooseComputerCard(), 1);
    EXPECT_EQ(host.nowNs() - asked, 250 * Ms);

    // abortFlag stays set, so the next question returns without advancing the clock.
    const auto again = host.nowNs();
    player.ChooseComputerCard();  // already abandoned: no wait at all
    EXPECT_EQ(host.nowNs(), again);
}

TEST_F(ThinkFixture, AGameKindWithoutAPlayerGivesNoChoiceAfterTheThinkTime) {
    // Game kind 7 has no player: the think time still runs, then EmptySlot comes back and no rule
    // is recorded.
    state.game = static_cast<GameKind>(7);
    const auto asked = host.nowNs();
    EXPECT_EQ(player.ChooseComputerCard(), EmptySlot);
    EXPECT_EQ(host.nowNs() - asked, 1000 * Ms);
    EXPECT_EQ(player.lastRule(), "");
}

TEST_F(ThinkFixture, ChooseNowHasNoThinkTime) {
    const auto asked = host.nowNs();
    EXPECT_EQ(player.chooseNow(), 1);
    EXPECT_EQ(host.nowNs(), asked);
}

// A random position: a shuffled deck, some tricks played, the mover's hand with holes once
// the talon is empty, part of a trick on the table, and points that fit the cards played.
void randomPosition(TableState& s, std::mt19937& rng) {
    // The coin picks the four-card game (tricks of four) or the three-card game (tricks of two).
    std::uniform_int_distribution<int> coin(0, 1);
    const bool dbl = coin(rng) == 1;
    std::array<Card, DeckSize> cards{};
    for (int c = 0; c < DeckSize; ++c) cards[c] = static_cast<Card>(c);
    std::shuffle(cards.begin(), cards.end(), rng);

    const int trickSize = dbl ? 4 : 2;
    const int handSize = dbl ? 4 : 3;
    const int tricks = DeckSize / trickSize;
    // done lies in 0..tricks-1, so at least one trick is left to play; pos is the mover's place in
    // the current trick.
    const int done = std::uniform_int_distribution<int>(0, tricks - 1)(rng);
    const int pos = std::uniform_int_distribution<int>(0, trickSize - 1)(rng);
    const int talon = std::max(0, DeckSize - 2 * handSize - done * trickSize);
    // Cards the mover still holds: a full hand while the talon lasts, fewer afterwards.
    const int remainingForMover = (DeckSize - done * trickSize) / 2 - (pos + 1) / 2;
    // Clamping keeps at least one card in hand. In the three-card game with 19 tricks done and pos
    // 1: (40 - 38) / 2 - 1 = 0, raised to 1.
    const int inHand = std::clamp(remainingForMover, 1, handSize);

    Position p;
    p.dbl = dbl;
    p.talon = talon;
    p.tricksDone = done;
    p.draws = std::nullopt;
    // next walks the shuffled deck, so each card is used at most once across bottom, hand, trick
    // and played cards.
    std::size_t next = 0;
    // Card c is written as rank c % 10 and suit c / 10; card 23 becomes "4c".
    auto name = [](Card c) {
        static const std::string ranks = "A234567FCR";
        static const std::string suits = "bdcs";
        return std::string{ranks[c % 10], suits[c / 10]};
    };
    const Card bottom = cards[next++];
    p.bottom = name(bottom);
    // Slots start as "-" (empty); the first inHand slots of a shuffled slot order get cards, so
    // holes fall at random places.
    std::vector<std::string> hand(static_cast<std::size_t>(handSize), "-");
    std::vector<int> slots(static_cast<std::size_t>(handSize));
    for (int k = 0; k < handSize; ++k) slots[static_cast<std::size_t>(k)] = k;
    std::shuffle(slots.begin(), slots.end(), rng);
    for (int k = 0; k < inHand; ++k) hand[static_cast<std::size_t>(slots[static_cast<std::size_t>(k)])] = name(cards[next++]);
    for (const auto& h : hand) p.hand += h + " ";
    for (int k = 0; k < pos; ++k) p.trick += name(cards[next++]) + " ";
    int playedPoints = 0;
    const CardTables tables = buildCardTables(GameKind::Briscola);
    // With the talon empty the bottom card is not written as played and its points are not
    // counted, though it still uses up one step of k.
    for (int k = 0; k < done * trickSize && next < cards.size(); ++k) {
        const Card c = cards[next++];
        if (talon == 0 && c == bottom) continue;
        p.played += name(c) + " ";
        playedPoints += tables.pointsOf[c];
    }
    // The mover's share is drawn from 0..playedPoints and the opponent gets the rest, so the two
    // always add up to the points played.
    const int mine = std::uniform_int_distribution<int>(0, playedPoints)(rng);
    p.mine = mine;
    p.theirs = playedPoints - mine;
    layOut(s, p);
}

TEST(BriscolaProperty, ChosenSlotAlwaysHoldsACard) {
    // A fixed seed makes every failing position reproducible by its index.
    std::mt19937 rng(20240601);
    for (int i = 0; i < 20000; ++i) {
        TableState state;
        // Each position gets its own host seed, i + 1, so random rules draw differently across
        // positions.
        PinnedHost host(static_cast<std::uint64_t>(i) + 1);
        PlayerFramework f(state, host);
        BriscolaPlayer player(f);
        randomPosition(state, rng);
        const int slot = player.ChooseBriscolaCard();
        ASSERT_TRUE(slot >= 0 && slot <= state.briscolaLastSlot) << "position " << i << " gave " << slot;
        // The mover's slots start at index 4 of hands; the chosen one must not be EmptySlot.
        ASSERT_NE(state.hands[static_cast<std::size_t>(4 + slot)], EmptySlot)
            << "position " << i << " rule " << player.lastRule();
        ASSERT_FALSE(player.lastRule().empty());
    }
}

} // namespace
} // namespace qel::test
