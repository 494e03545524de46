// Whole two-seat hands played by the Tressette player for both seats through the engine's
// Tressette functions, in the order the game flow calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tressette.h"
#include "engine/virtual_host.h"
#include "players/tressette_player.h"

namespace qel {
namespace {

// One TressettePlayer plays both seats: setMover points it at the seat to move, and the driver
// calls the engine's record, collect and score functions around each choice on one shared
// TableState.
struct SelfPlay {
    TableState s;
    VirtualHost host;
    PlayerFramework f{s, host};
    TressettePlayer player{f};

    explicit SelfPlay(std::uint64_t seed) : host(seed) {
        s.game = GameKind::Tressette;
        s.tables = buildCardTables(GameKind::Tressette);
        s.noGame = false;
        s.abortFlag = false;
        s.setVariantFromPeer(0);
    }

    void setMover(int seat) {
        s.moverSeat = seat;
        s.handBase = 10 * seat;
    }

    // Returns EmptySlot when all ten slots are full.
    int lowestEmptySlot(int seat) const {
        for (int k = 0; k < 10; ++k)
            if (s.hands[static_cast<std::size_t>(10 * seat + k)] == EmptySlot) return k;
        return EmptySlot;
    }

    // The talon's top is deck[talonCount - 1]; recordDrawnCard sees the card before it lands in
    // the hand and before the talon shrinks.
    void drawCard(int seat, int slot) {
        const Card c = s.deck[static_cast<std::size_t>(s.talonCount - 1)];
        recordDrawnCard(s, seat, c);
        s.hands[static_cast<std::size_t>(10 * seat + slot)] = c;
        --s.talonCount;
    }

    // Dealing goes through drawCard, so the first seat takes the top ten cards; the marks
    // recordDrawnCard left for the dealt cards are then cleared by clearDrawMarksAfterDeal.
    void deal(int first) {
        for (int c = 0; c < DeckSize; ++c) s.deck[static_cast<std::size_t>(c)] = static_cast<Card>(c);
        for (int i = DeckSize - 1; i > 0; --i)
            std::swap(s.deck[static_cast<std::size_t>(i)], s.deck[static_cast<std::size_t>(randomBelow(host, i + 1))]);
        s.hands.fill(EmptySlot);
        s.trick.fill(EmptySlot);
        clearCardMemoryBeforeDeal(s);
        s.handPoints = {0, 0};
        s.talonCount = DeckSize;
        s.tricksDone = 0;
        for (int seat : {first, 1 - first})
            for (int k = 0; k < 10; ++k) drawCard(seat, k);
        clearDrawMarksAfterDeal(s);
        s.trickCount = 0;
        s.leaderSeat = first;
        setMover(first);
    }

    // A hidden-information check: while the talon has cards, the choice must not change when
    // the opponent's unseen cards are exchanged with the talon's.
    void expectBlindToHiddenCards(int slot) {
        // With an empty talon there is nothing hidden to exchange.
        if (s.talonCount == 0) return;
        const int opp = 1 - s.moverSeat;
        std::vector<Card> hidden;
        std::vector<std::size_t> places;
        // Only the opponent's cards not marked as seen are hidden; seen cards stay where they are.
        for (int k = 0; k < 10; ++k) {
            const auto i = static_cast<std::size_t>(10 * opp + k);
            if (s.hands[i] != EmptySlot && !s.seenInHand[s.hands[i]][static_cast<std::size_t>(opp)]) places.push_back(i);
        }
        const std::size_t inHand = places.size();
        for (auto& p : places) hidden.push_back(s.hands[p]);
        for (int t = 0; t < s.talonCount; ++t) hidden.push_back(s.deck[static_cast<std::size_t>(t)]);
        // Rotating the pool by half moves cards between hand and talon: with 3 unseen cards and 4
        // talon cards the pool of 7 turns by 3, so the hand gets three former talon cards and the
        // talon gets its last card plus the old hand cards.
        std::rotate(hidden.begin(), hidden.begin() + static_cast<long>(hidden.size() / 2), hidden.end());
        // The whole state is copied and restored after the second choice, so the real game
        // continues unchanged.
        TableState saved = s;
        for (std::size_t i = 0; i < inHand; ++i) s.hands[places[i]] = hidden[i];
        for (int t = 0; t < s.talonCount; ++t) s.deck[static_cast<std::size_t>(t)] = hidden[inHand + static_cast<std::size_t>(t)];
        const std::string rule(player.lastRule());
        if (rule != "C9") {  // the random rule would draw again
            EXPECT_EQ(player.ChooseTressetteCard(), slot) << "rule " << rule;
        }
        s = saved;
    }

    void playCard(int seat) {
        setMover(seat);
        const int slot = player.ChooseTressetteCard();
        ASSERT_NE(slot, EmptySlot);
        ASSERT_TRUE(f.w.legalSlot[static_cast<std::size_t>(slot)]) << player.lastRule();
        ASSERT_TRUE(mayPlayTressette(s, slot, 10 * seat)) << player.lastRule();
        expectBlindToHiddenCards(slot);
        const auto at = static_cast<std::size_t>(10 * seat + slot);
        s.trick[static_cast<std::size_t>(s.trickCount)] = s.hands[at];
        s.playedFlag[s.hands[at]] = true;
        // recordThrownCard is given the slot, not the card, so it runs while the card is still in
        // the hand.
        recordThrownCard(s, seat, slot);
        s.hands[at] = EmptySlot;
        ++s.trickCount;
    }

    void collect() {
        s.trickCount = 0;
        // trickCount is reset first; the trick array stays filled until the winner is known.
        const int winner = collectTressetteTrick(s);
        s.trick.fill(EmptySlot);
        showTressetteScores(s);
        // The winner leads the next trick and draws first.
        setMover(winner);
        if (s.talonCount >= 1) {
            for (int seat : {winner, 1 - winner}) drawCard(seat, lowestEmptySlot(seat));
        }
        // Once the talon is empty, voids come from markVoidsFromCounts after each trick.
        if (s.talonCount == 0) markVoidsFromCounts(s);
        ++s.tricksDone;
    }

    void playHand(int first) {
        deal(first);
        while (s.tricksDone < 20) {
            playCard(s.leaderSeat);
            playCard(1 - s.leaderSeat);
            collect();
            // An ASSERT failure only returns from playCard, so the hand stops here instead of
            // playing on from a broken state.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

TEST(TressetteSelfPlay, EveryChoiceIsLegalAndEveryHandCountsElevenPoints) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SelfPlay game(seed);
        // Seed parity alternates the first seat: odd seeds deal to seat 1 first.
        game.playHand(static_cast<int>(seed % 2));
        ASSERT_FALSE(::testing::Test::HasFailure()) << "seed " << seed;
        // Card points sum to 32 over the played hand and the end adds 3 more; the match scores
        // rise by 11 across both seats.
        EXPECT_EQ(game.s.handPoints[0] + game.s.handPoints[1], 32) << "seed " << seed;
        const auto before = game.s.matchScore;
        const auto end = endTressetteHand(game.s);
        ASSERT_TRUE(end.scored);
        EXPECT_EQ(game.s.handPoints[0] + game.s.handPoints[1], 35);
        EXPECT_EQ(game.s.matchScore[0] - before[0] + game.s.matchScore[1] - before[1], 11) << "seed " << seed;
    }
}

TEST(TressetteSelfPlay, RandomPositionsAlwaysGetALegalSlot) {
    // Positions far from real play: random hands, random memory flags, any trick count.
    VirtualHost host(99);
    TableState s;
    PlayerFramework f(s, host);
    TressettePlayer player(f);
    for (int round = 0; round < 3000; ++round) {
        s = TableState{};
        s.game = GameKind::Tressette;
        s.tables = buildCardTables(GameKind::Tressette);
        std::array<Card, DeckSize> cards{};
        for (int c = 0; c < DeckSize; ++c) cards[static_cast<std::size_t>(c)] = static_cast<Card>(c);
        for (int i = DeckSize - 1; i > 0; --i)
            std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(randomBelow(host, i + 1))]);
        // Each seat gets 1 to 10 cards at random slots; a slot hit twice keeps the later card, so
        // a hand may hold fewer.
        const int held = 1 + randomBelow(host, 10);
        std::size_t next = 0;
        for (int seat = 0; seat < 2; ++seat)
            for (int k = 0; k < held; ++k) s.hands[static_cast<std::size_t>(10 * seat + randomBelow(host, 10))] = cards[next++];
        // Each card left over is flagged played with even odds.
        for (; next < DeckSize; ++next)
            if (host.random() < 0.5) s.playedFlag[cards[next]] = true;
        for (auto& u : s.voidSuit) u = {host.random() < 0.3, host.random() < 0.3};
        // randomBelow(host, 41) gives 0 to 40, and the next line maps 40 to EmptySlot, so a seat
        // may have no voidDrawCard.
        s.voidDrawCard = {static_cast<Card>(randomBelow(host, 41)), static_cast<Card>(randomBelow(host, 41))};
        for (auto& c : s.voidDrawCard) c = c == 40 ? EmptySlot : c;
        s.suitLastLed = {static_cast<Suit>(randomBelow(host, 4)), static_cast<Suit>(randomBelow(host, 4))};
        // Half the rounds have an empty talon; the rest take 0 to 20 cards.
        s.talonCount = host.random() < 0.5 ? 0 : randomBelow(host, 21);
        s.tricksDone = randomBelow(host, 20);
        s.matchScore = {randomBelow(host, 31), randomBelow(host, 31)};
        s.handPoints = {randomBelow(host, 36), randomBelow(host, 36)};
        s.moverSeat = randomBelow(host, 2);
        s.handBase = 10 * s.moverSeat;
        if (host.random() < 0.5) {
            // After the loop above, next equals DeckSize, so the led card is the shuffle's last
            // card, which no hand received.
            s.trick[0] = cards[next - 1];
            s.playedFlag[s.trick[0]] = true;
            s.trickCount = 1;
            s.leaderSeat = 1 - s.moverSeat;
        } else {
            s.leaderSeat = s.moverSeat;
        }
        // A mover with an empty hand must get EmptySlot; any other hand must get a slot the table
        // accepts.
        bool holds = false;
        for (int k = 0; k < 10; ++k) holds = holds || s.hands[static_cast<std::size_t>(s.handBase + k)] != EmptySlot;
        const int slot = player.ChooseTressetteCard();
        if (!holds) {
            EXPECT_EQ(slot, EmptySlot);
            continue;
        }
        ASSERT_NE(slot, EmptySlot) << "round " << round;
        EXPECT_TRUE(mayPlayTressette(s, slot, s.handBase)) << "round " << round << " rule " << player.lastRule();
    }
}

} // namespace
} // namespace qel
