// Briscola's rules over the table state, the deal helpers and the random fallback.
#include <gtest/gtest.h>

#include "engine/briscola.h"
#include "engine/random_fallback.h"
#include "engine/table_deck.h"
#include "engine/table_rules.h"
#include "flow_test_driver.h"

namespace qel::testing {
namespace {

// Encodes a card as 10 * suit + rank, so card(Spade, Two) is 31 and card(Coppe, Seven) is 26.
constexpr Card card(int suit, int rank) { return static_cast<Card>(10 * suit + rank); }
// Suit numbers 0 to 3 are the tens digit of a card code.
enum { Bastoni = 0, Danari = 1, Coppe = 2, Spade = 3 };
// Rank positions 0 to 9 are the units digit of a card code.
enum { Ace = 0, Two = 1, Three = 2, Four = 3, Seven = 6, Fante = 7, Cavallo = 8, Re = 9 };

// One trick to judge: cards are in play order starting with leader's, and winner is a seat number,
// not an index into cards.
struct TrickCase {
    const char* name;
    int trickSize;
    int leader;
    Suit trump;
    std::vector<Card> cards;
    int winner;
};

class BriscolaTrick : public ::testing::TestWithParam<TrickCase> {};

// The strength table must be built first because the winner is decided by it; both winner
// functions must name the same seat.
TEST_P(BriscolaTrick, WinnerAndPoints) {
    const TrickCase& c = GetParam();
    TableState s;
    s.tables = buildCardTables(GameKind::Briscola);
    s.briscolaTrickSize = c.trickSize;
    s.leaderSeat = c.leader;
    s.trumpSuit = c.trump;
    // The trick is filled from index 0 in play order, so trick[0] is the leader's card and sets
    // the led suit.
    for (std::size_t i = 0; i < c.cards.size(); ++i) s.trick[i] = c.cards[i];
    EXPECT_EQ(briscolaTrickWinner(s), c.winner);
    EXPECT_EQ(rules::trickWinner(s), c.winner);
}

// In the four-card cases seats alternate leader, other, leader, other.
// "DoubleOtherSeatsFirstCardHolds" traces it: Coppe is led, the Coppe ace at index 1 is the other
// seat's first card and beats the Coppe three at index 3, while the off-suit Bastoni ace at index
// 2 cannot win, so seat 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Tricks, BriscolaTrick,
    ::testing::Values(
        TrickCase{"LowTrumpBeatsAceOfAnotherSuit", 2, 0, Spade, {card(Spade, Two), card(Coppe, Ace)}, 0},
        TrickCase{"TrumpAnswerBeatsAce", 2, 1, Spade, {card(Coppe, Ace), card(Spade, Two)}, 0},
        TrickCase{"AceBeatsThreeOfItsSuit", 2, 0, Danari, {card(Coppe, Three), card(Coppe, Ace)}, 1},
        TrickCase{"OffSuitNeverWins", 2, 1, Danari, {card(Spade, Re), card(Bastoni, Ace)}, 1},
        TrickCase{"HigherTrumpOverTrump", 2, 0, Bastoni, {card(Bastoni, Re), card(Bastoni, Three)}, 1},
        TrickCase{"DoubleLeadersSecondCardWins", 4, 0, Spade,
                  {card(Coppe, Two), card(Coppe, Ace), card(Spade, Ace), card(Spade, Three)}, 0},
        TrickCase{"DoubleFourthCardWins", 4, 1, Spade,
                  {card(Coppe, Two), card(Spade, Four), card(Spade, Re), card(Spade, Ace)}, 0},
        TrickCase{"DoubleOtherSeatsFirstCardHolds", 4, 0, Danari,
                  {card(Coppe, Fante), card(Coppe, Ace), card(Bastoni, Ace), card(Coppe, Three)}, 1},
        TrickCase{"DoubleLedCardHolds", 4, 1, Danari,
                  {card(Spade, Ace), card(Spade, Two), card(Bastoni, Ace), card(Coppe, Three)}, 1}),
    [](const ::testing::TestParamInfo<TrickCase>& info) { return std::string(info.param.name); });

// The break needs more than 60 points on either side: 60 against 50 is not enough, 61 and 70 are,
// and 61 without the option gives false.
TEST(BriscolaHand, VictoryBreakOnlyAboveSixtyAndOnlyWithTheOption) {
    TableState s;
    s.game = GameKind::Briscola;
    for (auto [points, option, expected] : {std::tuple{std::array{60, 50}, true, false},
                                            std::tuple{std::array{61, 20}, true, true},
                                            std::tuple{std::array{10, 70}, true, true},
                                            std::tuple{std::array{61, 20}, false, false}}) {
        s.handPoints = points;
        s.onVictoryBreak = option;
        EXPECT_EQ(briscolaVictoryBreak(s), expected);
        EXPECT_EQ(rules::endsHandEarly(s), expected);
    }
}

// With base holding 0..39, deck[i] names the card's old position. A split at 1 moves card 0 to the
// bottom, at 39 brings card 39 to the top, and turning round brings the bottom card up whatever
// the point. Don't-split, or a split at 0, 40 or -3, leaves the order unchanged.
TEST(DealHelpers, CutOrders) {
    std::array<Card, DeckSize> base{};
    for (int i = 0; i < DeckSize; ++i) base[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    // The kind is cast to int so every tuple in the braced list has the same type, as the
    // range-for deduction needs.
    for (auto [kind, point, first, last] : {std::tuple{int(CutSplit), 0, 0, 39}, std::tuple{int(CutSplit), 1, 1, 0},
                                            std::tuple{int(CutSplit), 39, 39, 38}, std::tuple{int(CutDontSplit), 17, 0, 39},
                                            std::tuple{int(CutTurnRound), 5, 39, 38}, std::tuple{int(CutSplit), 40, 0, 39},
                                            std::tuple{int(CutSplit), -3, 0, 39}}) {
        auto deck = base;
        cutDeckOrder(deck, kind, point);
        EXPECT_EQ(deck[0], first) << kind << "/" << point;
        EXPECT_EQ(deck[39], last) << kind << "/" << point;
    }
}

TEST(DealHelpers, TenCardDealsAndBriscolaDrawOrder) {
    // Both orders have 21 steps with the Reveal at index 10; the split order alternates First and
    // Second at steps 4 and 5.
    const auto cut = tressetteMadrassoDealOrder(true);
    ASSERT_EQ(cut.size(), 21u);
    EXPECT_EQ(cut[4].who, DealStep::First);
    EXPECT_EQ(cut[5].who, DealStep::Second);
    EXPECT_EQ(cut[10].who, DealStep::Reveal);
    EXPECT_EQ(cut[11].slot, 6);
    const auto notSplit = tressetteMadrassoDealOrder(false);
    EXPECT_EQ(notSplit[10].who, DealStep::Reveal);
    EXPECT_EQ(notSplit[9].slot, 10);
    // Collects the seat for each draw of a trick, from k = 0 up to the trick size.
    const auto drawOrder = [](int trickSize, int winner) {
        std::vector<int> seats;
        for (int k = 0; k < trickSize; ++k) seats.push_back(briscolaDrawSeat(k, winner));
        return seats;
    };
    // The trick winner draws first and the seats then alternate, for both the four-card and the
    // two-card trick.
    EXPECT_EQ(drawOrder(4, 1), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(drawOrder(2, 0), (std::vector<int>{0, 1}));
}

// Briscola hands use four slots per seat, so hands[6] is seat 1 slot 2, and the result is the slot
// within the mover's seat. Twenty draws check that the random choice never lands on an empty slot,
// and a fully empty hand gives EmptySlot.
TEST(RandomFallback, DrawsOnlyUsableSlotsAndGivesUpOnAnEmptyHand) {
    VirtualHost host(3);
    TableState s;
    s.game = GameKind::Briscola;
    s.tables = buildCardTables(GameKind::Briscola);
    s.moverSeat = 1;
    s.hands.fill(EmptySlot);
    s.hands[6] = card(Coppe, Seven);  // seat 1, slot 2
    for (int i = 0; i < 20; ++i) EXPECT_EQ(randomUsableSlot(s, host, nullptr), 2);
    s.hands[6] = EmptySlot;
    EXPECT_EQ(randomUsableSlot(s, host, nullptr), EmptySlot);

    // Tressette without a player: only the cards that follow suit.
    s.game = GameKind::Tressette;
    // Tressette hands use ten slots per seat, so indexes 10, 13 and 15 are seat 1's slots 0, 3 and
    // 5. With the Coppe ace led, only the Coppe re and four qualify and the Spade two is excluded.
    s.tables = buildCardTables(GameKind::Tressette);
    s.hands[10] = card(Spade, Two);
    s.hands[13] = card(Coppe, Re);
    s.hands[15] = card(Coppe, Four);
    s.trick[0] = card(Coppe, Ace);
    s.trickCount = 1;
    for (int i = 0; i < 20; ++i) {
        const int slot = randomUsableSlot(s, host, nullptr);
        EXPECT_TRUE(slot == 3 || slot == 5) << slot;
    }
}

// The host's clock is virtual, so the elapsed time must equal exactly one second.
TEST(RandomFallback, AnswersAfterOneSecondOnTheThinkTimer) {
    VirtualHost host(4);
    bool abortFlag = false;
    Pacer pacer(host, abortFlag);
    const auto t0 = host.nowNs();
    EXPECT_EQ(thinkWithoutPlayer(pacer), EmptySlot);
    EXPECT_EQ(host.nowNs() - t0, 1000 * Ms);
}

// A player that answers with a slot the flow cannot play.
class BadPlayer : public ComputerPlayerApi {
public:
    explicit BadPlayer(int answer) : answer_(answer) {}
    int ChooseComputerCard() override { return answer_; }
    void MarkLegalSlots() override {}
    bool legalSlot(int) const override { return true; }

private:
    int answer_;
};

// The computer plays both seats, so the hand must still reach a full two-card trick with Command3
// shown and every card accounted for, whatever bad answer is given.
TEST(ComputerAnswer, AnUnplayableAnswerFallsBackToARandomCard) {
    for (int answer : {255, 3, 7, -1, 1000}) {
        TableDriver d(60);
        BadPlayer player(answer);
        d.table.setComputerPlayer(&player);
        d.options.clickComputerInsteadOfYou();
        d.startMatch(GameKind::Briscola, false, 0);
        d.continueHand();
        ASSERT_TRUE(d.scene.Command3.visible) << answer;
        EXPECT_EQ(d.s().trickCount, 2);
        d.expectCardsConserved();
    }
}

// The network branches reach the seam at their points, in order, in a single-player hand.
class RecordingNet : public NetSeam {
public:
    // Each call is logged as a short string so the test can compare the sequence of calls.
    void sendFirstSeat(int) override { log.push_back("firstSeat"); }
    void sendCut(int kind, int) override { log.push_back("cut" + std::to_string(kind)); }
    void sendDealFinished() override { log.push_back("dealt"); }
    void sendMove(int slot, Card, bool twoDigits) override {
        log.push_back("move" + std::to_string(slot) + (twoDigits ? "#2" : "#1"));
    }
    // Logs "lastTrick" or "trick" by the flag and returns true in both cases.
    bool sendTrickDone(bool last) override {
        log.push_back(last ? "lastTrick" : "trick");
        return true;
    }
    std::vector<std::string> log;
};

TEST(NetSeamCalls, SingleHandReachesTheSeamAtItsPoints) {
    TableDriver d(61);
    RecordingNet net;
    d.table.setNetSeam(&net);
    d.startMatch(GameKind::Briscola, false, 0);
    d.table.clickContinue();
    // Cut option 1 is the don't-split choice, which the seam records as "cut1".
    d.table.selectCutOption(1);
    d.table.clickSplit();
    d.table.clickHandCard(1);
    d.table.clickNext();
    // The size is checked first so the five-element slice below stays inside the log.
    ASSERT_GE(net.log.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(net.log.begin(), net.log.begin() + 5)),
              (std::vector<std::string>{"firstSeat", "cut1", "dealt", "move1#2", "trick"}));
}

} // namespace
} // namespace qel::testing
