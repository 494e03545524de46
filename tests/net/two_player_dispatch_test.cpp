// The receiving and sending rules of the two-player link, with a raw socket as the peer.
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "net/message_codec.h"

namespace qel::net::testing {
namespace {

// Before each test the link connects as a client to the raw peer socket.
class TwoPlayerClient : public ::testing::Test {
protected:
    void SetUp() override { f.connect(false); }
    LinkFixture f;
};

// The first piece has no terminator, so nothing is acted on yet. Once the tail arrives, both
// pieces are joined, the message is handled once, and "Z89" is never shown as chat.
TEST_F(TwoPlayerClient, MessageSplitOverTwoArrivalsIsActedOnOnceAfterTheTerminator) {
    f.peerSends(":sysKGM");
    EXPECT_FALSE(f.link.flags().dealDoneReceived);
    f.peerSends("Z89|");
    EXPECT_TRUE(f.link.flags().dealDoneReceived);
    EXPECT_EQ(f.transcript.find("Z89"), std::string::npos) << "the tail was not taken for chat";
}

TEST_F(TwoPlayerClient, TwoMessagesInOneArrivalAreBothActedOnInOrder) {
    f.peerSends(":sysKGMZ89|:sysw98OKPRC|");
    EXPECT_TRUE(f.link.flags().dealDoneReceived);
    EXPECT_TRUE(f.link.flags().trickAckReceived);
}

// The New game tag returns the table to the start screen, but the seat and game-kind messages that
// follow it in the same arrival are still taken.
TEST_F(TwoPlayerClient, NewGameKeepsTheServersNextHandArrivingWithIt) {
    f.peerSends(":sys44120|:sys44021|:sysGOR2D2#0!3|");
    EXPECT_TRUE(f.scene.picIsland.visible) << "back on the start screen";
    EXPECT_TRUE(f.link.flags().gameKindReceived);
    EXPECT_EQ(f.link.flags().peerGameText, "#0");
    EXPECT_EQ(f.link.flags().receivedFirstSeat, 0);
}

TEST_F(TwoPlayerClient, CombinedOptionMessageSetsAllFourOptions) {
    TableState& s = f.table.state();
    f.options.options().op27.checked = true;
    s.viewScores = true;
    s.onVictoryBreak = false;
    // Four option tags are chained in one message with no '|' between them. Each preset above is
    // the opposite of what arrives, so every assertion shows the message changed it.
    f.peerSends(":sys36211:sys36231:sys36240:sys36270|");
    EXPECT_EQ(s.variantChecked, (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(s.onVictoryBreak);
    EXPECT_FALSE(s.viewScores);
    EXPECT_FALSE(f.options.options().op27.checked);
}

TEST_F(TwoPlayerClient, DeckMessagesFillTheDeckWhateverTheirOrder) {
    std::string all;
    // Positions are sent from the last to the first, each as two-digit position then two-digit
    // card; with 40 cards, position 39 carries card 33 and position 3 carries card 21.
    for (int i = DeckSize - 1; i >= 0; --i) all += ":sysM0109" + twoDigits(i) + twoDigits((i * 7) % DeckSize) + "|";
    f.peerSends(":sys44021|" + all);
    ASSERT_TRUE(f.link.flags().deckReceived);
    for (int i = 0; i < DeckSize; ++i) EXPECT_EQ(f.link.flags().receivedDeck[static_cast<std::size_t>(i)], (i * 7) % DeckSize);
    EXPECT_EQ(f.link.flags().receivedFirstSeat, 0) << "the server's seat 1 is this side's seat 0";
}

TEST_F(TwoPlayerClient, DeckWithARepeatedCardIsNotDealt) {
    std::string all;
    // Position 5 carries card 6, so card 6 appears twice and card 5 never does, and the deck is
    // refused.
    for (int i = 0; i < DeckSize; ++i) all += ":sysM0109" + twoDigits(i) + twoDigits(i == 5 ? 6 : i) + "|";
    f.peerSends(all);
    EXPECT_FALSE(f.link.flags().deckReceived);
}

TEST_F(TwoPlayerClient, ChatLineCarryingATagIsShownAndActedOn) {
    f.peerSends("Bob:look :sysKGMZ89|");
    EXPECT_NE(f.transcript.find("Bob:look :sysKGMZ89\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(f.link.flags().dealDoneReceived);
}

TEST_F(TwoPlayerClient, NoGameDropsTagsButNotNewGameOrChat) {
    // noGame filters this side's own sends: the deal tag is dropped, while New game and chat go
    // out; clearing noGame lets the same tag through again.
    f.table.state().noGame = true;
    f.link.sendToPeer(":sysKGMZ89|");
    f.link.sendToPeer(":sys44120|");
    f.link.sendToPeer("Me:hi|");
    EXPECT_EQ(f.received(), ":sys44120|Me:hi|");
    f.table.state().noGame = false;
    f.link.sendToPeer(":sysKGMZ89|");
    EXPECT_EQ(f.received(), ":sysKGMZ89|");
}

TEST_F(TwoPlayerClient, PeerQuitClosesTheLink) {
    f.peerSends("quit|");
    EXPECT_FALSE(f.link.connected());
    EXPECT_EQ(f.status, "Connection closed");
}

TEST_F(TwoPlayerClient, TypedTextCarriesTheComputerMarkButPreparedLinesDoNot) {
    // With the computer playing, typed text carries "(C)" after the name but a prepared line does
    // not; both are echoed to the transcript behind "[] ".
    f.options.clickComputerInsteadOfYou();
    EXPECT_TRUE(f.link.sendTypedText("hello"));
    EXPECT_TRUE(f.link.sendChatLine("Are you there?"));
    EXPECT_EQ(f.received(), "Me(C):hello|Me:Are you there?|");
    EXPECT_NE(f.transcript.find("[] Me(C):hello\r\n\r\n[] Me:Are you there?\r\n\r\n"), std::string::npos);
}

// A table in the middle of a ten-card hand, the opponent to lead.
void opponentLeads(TableState& s, GameKind game) {
    // Seat 0's slots 0 to 9 hold cards 20 to 29; seat 1's slots 10 to 19 hold cards 0 to 4, then
    // 15 to 19. The trick is empty and seat 1 both leads and moves.
    s.game = game;
    s.tables = buildCardTables(game);
    s.dealPending = false;
    s.abortFlag = false;
    s.noGame = false;
    s.hands.fill(EmptySlot);
    for (int k = 0; k < 10; ++k) {
        s.hands[static_cast<std::size_t>(k)] = static_cast<Card>(20 + k);
        s.hands[static_cast<std::size_t>(10 + k)] = static_cast<Card>(k < 5 ? k : 10 + k);
    }
    s.trick.fill(EmptySlot);
    s.trickCount = 0;
    s.leaderSeat = s.moverSeat = 1;
}

struct MoveCase {
    const char* name;
    int peerLevel;
    const char* message;
    int expectedSlot;  // -1: refused, nothing played
};

class PeerMove : public TwoPlayerClient, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PeerMove, TressetteMoveIsMatchedByCardAboveLevelZero) {
    const MoveCase& mc = GetParam();
    TableState& s = f.table.state();
    opponentLeads(s, GameKind::Tressette);
    // Opponent row: cards 0..4 in slots 0..4, then 15..19.
    s.hands[13] = 5;  // slot 3 now holds card 5
    f.link.flags().peerLevel = mc.peerLevel;
    const auto before = s.hands;
    f.peerSends(mc.message);
    // A refused move leaves the hands untouched and the trick empty.
    if (mc.expectedSlot < 0) {
        EXPECT_EQ(s.hands, before);
        EXPECT_EQ(s.trickCount, 0);
        return;
    }
    ASSERT_EQ(s.trickCount, 1);
    // The played card is whatever the chosen slot held, and that slot is then emptied.
    EXPECT_EQ(s.trick[0], before[static_cast<std::size_t>(10 + mc.expectedSlot)]);
    EXPECT_EQ(s.hands[static_cast<std::size_t>(10 + mc.expectedSlot)], EmptySlot);
}

// The message is the slot digit, then '#' and a two-digit card. At level 3, "#05" finds card 5 in
// slot 3 and the slot digit is ignored; at level 0, slot digit 3 is used. Card 39 is not held, so
// the move is refused without falling back to the slot.
INSTANTIATE_TEST_SUITE_P(
    Moves, PeerMove,
    ::testing::Values(MoveCase{"ByCardAtLevel3", 3, ":sys63727#05|", 3},
                      MoveCase{"BySlotAtLevel0", 0, ":sys63723#01|", 3},
                      MoveCase{"SlotIgnoredAtLevel3", 3, ":sys63723#01|", 1},
                      MoveCase{"CardNotHeldIsRefused", 3, ":sys63723#39|", -1},
                      MoveCase{"NoHashIsRefused", 3, ":sys63723|", -1},
                      MoveCase{"SlotOutOfRangeRefused", 0, ":sys637277#05|", -1},
                      MoveCase{"CardOutOfRangeRefused", 3, ":sys63720#99|", -1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(TwoPlayerClient, MoveOutOfTurnOrIntoAFullTrickIsRefused) {
    TableState& s = f.table.state();
    opponentLeads(s, GameKind::Tressette);
    // The trick is empty and this side leads, so any move from the peer is out of turn.
    s.leaderSeat = 0;  // this side leads: a move now would overwrite its card
    const auto before = s.hands;
    f.peerSends(":sys63720#00|");
    EXPECT_EQ(s.hands, before);
    EXPECT_EQ(s.trickCount, 0);
}

// Garbage goes straight into dispatchTwo while this side leads a Briscola hand. Hands, trick and
// deck must stay as they were; only the letter payload's "#x" game text is kept, and the cut point
// stays within two digits.
TEST_F(TwoPlayerClient, BadInputNeverCrashesNorTouchesTheHands) {
    TableState& s = f.table.state();
    opponentLeads(s, GameKind::Briscola);
    s.leaderSeat = 0;
    const auto hands = s.hands;
    const char* const inputs[] = {
        "|||",                          // empty messages
        ":sysZZZ999|:sys|:s|",          // unknown tags
        ":sysM0109ab|",                 // no digits: position 0, card 0
        ":sysM01099912|:sysM0109127|",  // position 99; a card of 7 in one digit then "|"
        ":sys637277#99|:sys6372|",      // slot 77, missing payload
        ":sysAKZ5619|:sysAKZ561|",      // suit 9, missing suit
        ":sys800xx|:sys8009999|",       // cut point from letters, a cut point of 99
        ":sysGOR2D2|:sysGOR2D2#x!y|",   // short and letter payloads
        ":sysKR67123|",                 // a deck message outside the Game Server
        "\xff\xfe:sys\x01\x02|",        // bytes outside text
    };
    for (const char* input : inputs) f.link.dispatchTwo(input);
    EXPECT_EQ(s.hands, hands);
    EXPECT_EQ(s.trickCount, 0);
    EXPECT_FALSE(f.link.flags().deckReceived);
    EXPECT_EQ(f.link.flags().peerGameText, "#x");
    EXPECT_LE(f.link.flags().receivedCutPoint, 99);
}

} // namespace
} // namespace qel::net::testing
