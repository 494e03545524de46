// Whole Madrasso matches between two computer players, driven through the rule functions the
// game flow calls (deal, marriages, trump choice, legality, tricks, draws with exchanges,
// scores). Every chosen slot must be legal by both the player's and the table's test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/madrasso.h"
#include "engine/virtual_host.h"
#include "players/madrasso_player.h"

namespace qel {
namespace {

// Split rotates the shuffled deck by a random offset, NotSplit leaves it, and TurnRound moves the
// last array element, the card takeTop would hand out first, to index 0, the talon's bottom.
enum class Cut { Split, NotSplit, TurnRound };

// One MadrassoPlayer moves for both seats: each turn points s.moverSeat and s.handBase at the seat
// to move, and the player, the engine functions and this driver share one TableState.
class MadrassoMatch {
public:
    explicit MadrassoMatch(std::uint64_t seed) : host(seed) {
        s.game = GameKind::Madrasso;
        s.tables = buildCardTables(GameKind::Madrasso);
    }

    TableState s;
    VirtualHost host;
    PlayerFramework f{s, host};
    MadrassoPlayer player{f};
    // Set once a marriage report carries label4Lines and cleared after each trick is collected;
    // every score refresh is given its current value.
    bool label4Visible = false;
    // Reset at each deal from whether a trump was set there and raised when one is chosen; while
    // false, no slot may carry an isTrump flag.
    bool trumpEverSet = false;

    void playHand() {
        startHand();
        while (s.tricksDone < 20) {
            turn(s.leaderSeat);
            turn(1 - s.leaderSeat);
            collect();
        }
        const int before = s.handPoints[0] + s.handPoints[1];
        // Read before endMadrassoHand: a hand whose match an early end already closed must come
        // back unscored; otherwise the tricks hold 120 card points between the seats and the end
        // adds 10 more.
        const bool wasOver = s.matchOver;
        const MadrassoHandEnd end = endMadrassoHand(s);
        EXPECT_EQ(end.scored, !wasOver);
        if (end.scored) {
            EXPECT_EQ(before, 120) << "a hand played out takes every card point";
            EXPECT_EQ(s.handPoints[0] + s.handPoints[1], 130);
        }
    }

private:
    Cut cut = Cut::Split;
    bool bottomVisible = false;

    void startHand() {
        for (int i = 0; i < DeckSize; ++i) s.deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
        // Fisher–Yates shuffle: each position from the end swaps with a random position at or
        // below it, drawn from the seeded host so a seed repeats the same deals.
        for (int i = DeckSize - 1; i > 0; --i) std::swap(s.deck[static_cast<std::size_t>(i)], s.deck[static_cast<std::size_t>(randomBelow(host, i + 1))]);
        cut = static_cast<Cut>(randomBelow(host, 3));
        s.deckCut = cut != Cut::NotSplit;
        if (cut == Cut::Split) std::rotate(s.deck.begin(), s.deck.begin() + randomBelow(host, DeckSize), s.deck.end());
        if (cut == Cut::TurnRound) std::rotate(s.deck.begin(), s.deck.end() - 1, s.deck.end());
        s.hands.fill(EmptySlot);
        s.trick.fill(EmptySlot);
        s.playedFlag.fill(false);
        for (auto& row : s.seenInHand) row.fill(false);
        for (auto& row : s.voidSuit) row.fill(false);
        s.voidDrawCard = {EmptySlot, EmptySlot};
        s.marriageDeclared.fill(false);
        s.trumpCandidate.fill(false);
        s.handPoints = {0, 0};
        s.talonCount = DeckSize;
        s.tricksDone = 0;
        s.trickCount = 0;
        setMadrassoTrumpAtDeal(s);
        trumpEverSet = s.trumpSuit != EmptySlot;
        // showBottom decides whether the bottom card shows from the first card dealt; revealLater
        // makes it visible only for the second round of five cards per seat.
        const MadrassoDealPlan plan = madrassoDealPlan(s.deckCut, cut == Cut::TurnRound);
        bottomVisible = plan.showBottom;
        const int first = s.firstSeat, second = 1 - first;
        for (int k = 0; k < 5; ++k) dealCard(first, k);
        for (int k = 0; k < 5; ++k) dealCard(second, k);
        if (plan.revealLater) bottomVisible = true;
        for (int k = 5; k < 10; ++k) dealCard(first, k);
        for (int k = 5; k < 10; ++k) dealCard(second, k);
        s.leaderSeat = first;
        s.firstSeat = second;  // the other player cuts and leads the next hand
    }

    // Pre-decrement: with talonCount 20 this returns deck[19] and leaves 19 cards; it needs at
    // least one card in the talon.
    Card takeTop() { return s.deck[static_cast<std::size_t>(--s.talonCount)]; }

    // A seat's ten slots are hands[10*seat] to hands[10*seat+9]; the 2-and-7 exchange is tried
    // after each card with the current bottom visibility.
    void dealCard(int seat, int slot) {
        s.hands[static_cast<std::size_t>(10 * seat + slot)] = takeTop();
        exchangeTwoAndSeven(s, bottomVisible);
    }

    void draw(int seat) {
        int slot = 0;
        while (s.hands[static_cast<std::size_t>(10 * seat + slot)] != EmptySlot) ++slot;
        const Card c = takeTop();
        const Suit su = suitOfCard(c);
        // The void test must come before the void flag is cleared below: a card drawn in a suit
        // the seat had shown void is kept as its voidDrawCard.
        if (s.voidSuit[su][static_cast<std::size_t>(seat)]) s.voidDrawCard[static_cast<std::size_t>(seat)] = c;
        s.seenInHand[c][static_cast<std::size_t>(seat)] = true;
        s.voidSuit[su][static_cast<std::size_t>(seat)] = false;
        s.hands[static_cast<std::size_t>(10 * seat + slot)] = c;
        exchangeTwoAndSeven(s, bottomVisible);
    }

    void turn(int seat) {
        s.moverSeat = seat;
        s.handBase = 10 * seat;
        MarriageReport r = examineMarriages(s, seat);
        // When the report asks for a trump choice, the computer picks a suit and the report is
        // replaced by the one applyChosenTrump returns.
        if (r.chooseTrump) {
            const Suit chosen = computerTrumpChoice(s, seat);
            ASSERT_NE(chosen, EmptySlot);
            r = applyChosenTrump(s, seat, chosen);
            EXPECT_TRUE(r.declared[chosen]) << "the chosen suit's marriage is declared at once";
            trumpEverSet = true;
        }
        if (!r.label4Lines.empty()) label4Visible = true;
        if (r.refreshScores) refreshMadrassoScores(s, label4Visible);

        const int slot = player.ChooseMadrassoCard();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 10);
        EXPECT_NE(player.lastRule(), "guard");
        EXPECT_TRUE(f.w.legalSlot[static_cast<std::size_t>(slot)]) << player.lastRule();
        EXPECT_TRUE(mayPlayMadrasso(s, slot)) << player.lastRule();
        // The table's test and the player's flags agree on every slot.
        for (int k = 0; k < 10; ++k) EXPECT_EQ(mayPlayMadrasso(s, k), f.w.legalSlot[static_cast<std::size_t>(k)]) << k;
        if (!trumpEverSet) {
            for (bool t : s.isTrump) EXPECT_FALSE(t);
        }

        const auto index = static_cast<std::size_t>(s.handBase + slot);
        const Card c = s.hands[index];
        s.trick[static_cast<std::size_t>(s.trickCount)] = c;
        s.playedFlag[c] = true;
        // A second card off the led suit marks its seat void in the led suit.
        if (s.trickCount == 1 && suitOfCard(c) != suitOfCard(s.trick[0])) s.voidSuit[suitOfCard(s.trick[0])][static_cast<std::size_t>(seat)] = true;
        if (s.voidDrawCard[static_cast<std::size_t>(seat)] == c) s.voidDrawCard[static_cast<std::size_t>(seat)] = EmptySlot;
        s.hands[index] = EmptySlot;
        ++s.trickCount;
        s.throwing = true;
        refreshMadrassoScores(s, label4Visible);
        s.throwing = false;
    }

    void collect() {
        s.trickCount = 0;
        const int winner = collectMadrassoTrick(s);
        s.trick.fill(EmptySlot);
        label4Visible = false;
        refreshMadrassoScores(s, label4Visible);
        endMadrassoHandEarly(s);
        if (s.talonCount >= 1) {
            draw(winner);
            draw(1 - winner);
        }
        if (s.talonCount == 0) markVoidsFromHands();
        ++s.tricksDone;
        checkEveryCardOnce();
    }

    // Overwrites every void flag both ways: a suit is void for a seat exactly when none of its ten
    // slots holds a card of that suit.
    void markVoidsFromHands() {
        for (int seat = 0; seat < 2; ++seat)
            for (Suit su = 0; su < 4; ++su) {
                bool holds = false;
                for (int k = 0; k < 10; ++k) {
                    const Card c = s.hands[static_cast<std::size_t>(10 * seat + k)];
                    holds = holds || (c != EmptySlot && suitOfCard(c) == su);
                }
                s.voidSuit[su][static_cast<std::size_t>(seat)] = !holds;
            }
    }

    void checkEveryCardOnce() {
        if (s.matchOver) return;  // the talon was abandoned
        // Each card must be counted exactly once across the hands, the talon cells below
        // talonCount and the played flags; a card still in the talon and also flagged played would
        // count 2.
        std::array<int, DeckSize> seen{};
        for (Card c : s.hands)
            if (c != EmptySlot) ++seen[c];
        for (int i = 0; i < s.talonCount; ++i) ++seen[s.deck[static_cast<std::size_t>(i)]];
        for (int c = 0; c < DeckSize; ++c) seen[static_cast<std::size_t>(c)] += s.playedFlag[static_cast<std::size_t>(c)] ? 1 : 0;
        for (int c = 0; c < DeckSize; ++c) EXPECT_EQ(seen[static_cast<std::size_t>(c)], 1) << "card " << c;
    }
};

TEST(MadrassoMatchProperty, EverySlotChosenIsLegalAndEveryCardIsCounted) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MadrassoMatch m(seed);
        int hands = 0;
        while (!m.s.matchOver && hands < 40) {
            m.playHand();
            ++hands;
            // HasFailure stays true for the rest of the test, so the first failing hand stops it
            // and names its seed and hand.
            if (::testing::Test::HasFailure()) FAIL() << "seed " << seed << " hand " << hands;
        }
        EXPECT_TRUE(m.s.matchOver) << "seed " << seed;
        EXPECT_TRUE(m.s.matchScore[0] > 400 || m.s.matchScore[1] > 400) << "seed " << seed;
    }
}

} // namespace
} // namespace qel
