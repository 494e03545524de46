// Faults of the two-player link met with peers other than our own: the order of messages
// around a close and a trick's acknowledgement, stray deck and trump messages, tags smuggled
// in typed text, and a slow trickle after a long unfinished line.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <functional>

#include "link_fixture.h"
#include "net/chat_lines.h"
#include "net/message_codec.h"

namespace qel::net::testing {
namespace {

// Runs a hook at the start of a card movement, while the flow waits inside it: the place
// where a peer's bytes arrive nested in a wait.
class HookAnimator : public PacingAnimator {
public:
    void throwCard(int seat, int handIndex, int trickPosition) override {
        if (onThrow) std::exchange(onThrow, nullptr)();
        PacingAnimator::throwCard(seat, handIndex, trickPosition);
    }
    void gatherTrick(int winner) override {
        if (onGather) std::exchange(onGather, nullptr)();
        PacingAnimator::gatherTrick(winner);
    }
    std::function<void()> onThrow;
    std::function<void()> onGather;
};

// How the peer's bytes reach the link: in one read, or the first part and the rest apart.
enum class Reads { One, Two };

class ClientAtTable : public ::testing::TestWithParam<Reads> {
protected:
    void SetUp() override {
        f.connect(false);
        f.table.setAnimator(&animator);
        f.link.outputs.peerLeft = [this] { ++peerLeftBoxes; };
        f.scene.onChanged = [this] {
            if (f.scene.gameover.visible) matchEndShown = true;
        };
    }

    // A hand under way in game g: seat 0 holds `own`, seat 1 holds `theirs`, nothing on the
    // talon unless asked, and `leader` leads the trick about to start.
    void hand(GameKind g, std::vector<Card> own, std::vector<Card> theirs, int leader, bool lastTrick) {
        TableState& s = f.table.state();
        s.game = g;
        s.tables = buildCardTables(g);
        s.abortFlag = s.noGame = s.dealPending = false;
        s.matchOver = false;
        s.gameMismatch = false;
        s.hands.fill(EmptySlot);
        s.playedFlag.fill(true);
        for (std::size_t k = 0; k < own.size(); ++k) place(0, static_cast<int>(k), own[k]);
        for (std::size_t k = 0; k < theirs.size(); ++k) place(1, static_cast<int>(k), theirs[k]);
        s.trick.fill(EmptySlot);
        s.trickCount = 0;
        s.talonCount = 0;
        s.tricksDone = lastTrick ? s.handLength() - 1 : 0;
        s.leaderSeat = s.moverSeat = leader;
        s.handPoints = {62, 54};
        s.matchScore = {3, 3};  // this hand decides the match
        s.trumpSuit = 1;
        f.scene.picIsland.visible = false;
        f.scene.cmdCont.visible = false;
        f.link.flags().clearGameFlags();
    }
    void place(int seat, int k, Card c) {
        TableState& s = f.table.state();
        const std::size_t i = static_cast<std::size_t>(s.slotBase(seat) + k);
        s.hands[i] = c;
        s.playedFlag[c] = false;
        f.scene.Drzim[i].visible = true;
        f.scene.Drzim[i].card = c;
    }
    // The peer's bytes in one write, or in two with the link reading in between.
    void peerWrites(const std::string& first, const std::string& rest) {
        if (GetParam() == Reads::One) {
            f.peer.SendData(first + rest);
        } else {
            f.peer.SendData(first);
            f.reactor.runFor(20);
            f.peer.SendData(rest);
        }
    }

    LinkFixture f;
    HookAnimator animator;
    int peerLeftBoxes = 0;
    bool matchEndShown = false;
};

TEST_P(ClientAtTable, MessagesBeforeTheCloseAreActedOnThenTheGameEndsWithTheBox) {
    hand(GameKind::Briscola, {1, 2, 3}, {11, 12, 13}, 1, false);
    // The peer's move and a chat line, then its close while this side replays the move:
    // the line comes with the move, or on its own just before the close.
    const bool oneRead = GetParam() == Reads::One;
    animator.onThrow = [this, oneRead] {
        if (!oneRead) f.peer.SendData("Bob:bye now|");
        f.peer.CloseSck();
    };
    f.peerSends(oneRead ? ":sys63720#11|Bob:bye now|" : ":sys63720#11|");
    f.reactor.runFor(50);
    EXPECT_NE(f.transcript.find("Bob:bye now"), std::string::npos) << "a line received before the close is shown";
    EXPECT_EQ(f.table.state().trick[0], 11) << "the move was replayed";
    EXPECT_EQ(f.status, "Connection closed");
    EXPECT_EQ(peerLeftBoxes, 1) << "the player is told that the other player left";
    EXPECT_TRUE(f.table.state().abortFlag) << "every wait ends";
    EXPECT_TRUE(f.scene.picIsland.visible) << "the start screen is back";
    EXPECT_FALSE(f.scene.Bacam[0].visible) << "the table is cleared";
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(f.scene.Drzim[static_cast<std::size_t>(i)].visible);
}

TEST_P(ClientAtTable, LastAcknowledgementThenNewGameDuringTheGatheringEndsTheMatchFirst) {
    hand(GameKind::Briscola, {5}, {9}, 0, true);
    f.table.state().myTurn = true;
    f.table.clickHandCard(f.table.state().slotBase(0));
    f.peerSends(":sys63720#09|");
    ASSERT_TRUE(f.table.state().trickComplete);
    // The server collected first; its acknowledgement and its New game reach this side
    // while it still gathers the last trick.
    animator.onGather = [this] { peerWrites(":sysw98OKPRC|", ":sys44120|"); };
    f.table.clickNext();
    f.reactor.runFor(50);
    EXPECT_TRUE(matchEndShown) << "the last trick was counted and the match ended before the New game";
    EXPECT_TRUE(f.scene.picIsland.visible) << "then the server's New game took the table back";
    EXPECT_NE(f.received().find(":sysw98OKPRC|"), std::string::npos) << "this side acknowledged the trick";
}

TEST_P(ClientAtTable, AcknowledgementAndNewGameWhileWaitingEndTheMatchFirst) {
    hand(GameKind::Briscola, {5}, {9}, 0, true);
    f.table.state().myTurn = true;
    f.table.clickHandCard(f.table.state().slotBase(0));
    f.peerSends(":sys63720#09|");
    f.table.clickNext();  // this side collects first and waits for the acknowledgement
    ASSERT_FALSE(matchEndShown);
    peerWrites(":sysw98OKPRC|", ":sys44120|");
    f.reactor.runFor(50);
    EXPECT_TRUE(matchEndShown);
    EXPECT_TRUE(f.scene.picIsland.visible);
}

TEST_P(ClientAtTable, TrumpChoiceCountsOnlyWhileTheHandWaitsForIt) {
    hand(GameKind::Madrasso, {1, 2, 3}, {11, 12, 13}, 0, false);
    TableState& s = f.table.state();
    s.trumpSuit = 2;
    peerWrites(":sysAKZ5611|", ":sysAKZ561|");
    f.reactor.runFor(20);
    EXPECT_EQ(s.trumpSuit, 2) << "a trump already in play stays";

    s.trumpSuit = EmptySlot;
    peerWrites(":sysAKZ561|", ":sysAKZ561x|");
    f.reactor.runFor(20);
    EXPECT_EQ(s.trumpSuit, EmptySlot) << "a choice without its suit digit is no choice";

    peerWrites(":sysAKZ5613|", ":sysAKZ5610|");
    f.reactor.runFor(20);
    EXPECT_EQ(s.trumpSuit, 3) << "the awaited choice counts, a second one does not";
    EXPECT_TRUE(f.scene.lblTrump.visible);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ClientAtTable, ::testing::Values(Reads::One, Reads::Two),
                         [](const ::testing::TestParamInfo<Reads>& p) {
                             return p.param == Reads::One ? std::string("OneRead") : std::string("TwoReads");
                         });

class TwoPlayerClientLink : public ::testing::Test {
protected:
    void SetUp() override { f.connect(false); }
    std::string deckMessages(int from, int to) {
        std::string all;
        for (int i = from; i < to; ++i) all += ":sysM0109" + twoDigits(i) + twoDigits(deck(i)) + "|";
        return all;
    }
    static int deck(int i) { return (i * 13 + 7) % DeckSize; }
    void expectServersDeck() {
        ASSERT_TRUE(f.link.flags().deckReceived);
        for (int i = 0; i < DeckSize; ++i) EXPECT_EQ(f.link.flags().receivedDeck[static_cast<std::size_t>(i)], deck(i)) << i;
    }
    LinkFixture f;
};

TEST_F(TwoPlayerClientLink, StrayDeckMessageBeforeTheHandDoesNotShiftTheNextDeck) {
    f.peerSends(":sysM01090512|");  // outside any shuffle
    f.table.state().abortFlag = false;
    f.peerSends(":sysGOR2D2#0!3|");
    ASSERT_FALSE(f.link.exchangeGameKind(GameKind::Briscola).has_value());  // Continue
    f.peerSends(deckMessages(0, 39));
    EXPECT_FALSE(f.link.flags().deckReceived) << "39 of the server's 40 cards are no deck";
    f.peerSends(deckMessages(39, 40));
    expectServersDeck();
}

TEST_F(TwoPlayerClientLink, RepeatedDeckMessageInsideTheShuffleIsMendedByTheServersOwn) {
    // A message for position 30 turns up early with another card; the server's own message
    // for that position follows and the deck is the server's.
    f.peerSends(deckMessages(0, 20) + ":sysM01093000|" + deckMessages(20, 40));
    expectServersDeck();
    f.peerSends(deckMessages(0, 40));
    expectServersDeck();
}

TEST_F(TwoPlayerClientLink, TypedTextAndNamesCarryNoTagsToThePeer) {
    f.link.setPlayerName("Eve:sys44120");
    ASSERT_TRUE(f.link.sendTypedText("look :sysKGMZ89 and :s:sysys6372 1#05 | done"));
    const std::string sent = f.received();
    EXPECT_EQ(sent.find(":sys"), std::string::npos) << sent;
    EXPECT_EQ(sent, "Eve44120:look KGMZ89 and 6372 1#05  done|");
    ASSERT_TRUE(f.link.sendChatLine("Good :sysAKZ5612 game"));
    EXPECT_EQ(f.received(), "Eve44120:Good AKZ5612 game|");
}

TEST(TwoPlayerServerOptions, GoOutAtLinkUpAtStartAndWhenViewScoresOrLearnModeIsToggled) {
    LinkFixture f;
    f.options.options().op24.checked = false;
    f.options.options().op27.checked = false;
    f.connect(true);
    const std::string victory = f.table.state().onVictoryBreak ? ":sys36231|" : ":sys36230|";
    const std::string options = ":sys36210|" + victory + ":sys36240|:sys36270|";
    EXPECT_NE(f.firstReceived.find(options), std::string::npos) << "at link-up: " << f.firstReceived;
    f.table.clickStart();
    const std::string victoryNow = f.table.state().onVictoryBreak ? ":sys36231|" : ":sys36230|";
    EXPECT_EQ(f.received(), ":sys36210|" + victoryNow + ":sys36240|:sys36270|") << "at Start";
    f.options.clickViewScores();
    f.table.viewScoresClicked();
    EXPECT_EQ(f.received(), ":sys36210|" + victoryNow + ":sys36241|:sys36270|");
    f.options.clickLearnMode();
    f.table.learnModeClicked();
    EXPECT_EQ(f.received(), ":sys36210|" + victoryNow + ":sys36241|:sys36271|");
    EXPECT_TRUE(f.scene.viewScoresMenuEnabled) << "the server keeps its own menu";
}

TEST_F(TwoPlayerClientLink, ViewScoresIsTheServersWhileConnected) {
    EXPECT_FALSE(f.scene.viewScoresMenuEnabled);
    EXPECT_FALSE(f.options.options().op24.enabled);
    f.peerSends(":sys36241|");
    EXPECT_TRUE(f.table.state().viewScores) << "the server's choice arrives outside a hand";
    f.peer.CloseSck();
    f.reactor.runFor(30);
    EXPECT_TRUE(f.scene.viewScoresMenuEnabled) << "alone again, the menu is the player's";
    EXPECT_TRUE(f.options.options().op24.enabled);
}

// The peer's leaving can first show as a failed send (its reset already taken, the pipe
// broken) rather than as a close: either way it has left, and the player is told so.
TEST(TwoPlayerServerLink, ASendThatFailsBecauseThePeerHasGoneEndsTheLinkWithTheBox) {
    LinkFixture f;
    int peerLeftBoxes = 0;
    f.link.outputs.peerLeft = [&] { ++peerLeftBoxes; };
    f.connect(true);
    f.peer.CloseSck();
    // The system refuses any further send on this connection, as after the peer's reset.
    ASSERT_EQ(::shutdown(f.link.winsock().SocketHandle(), SHUT_WR), 0);
    f.link.sendChatLine("anyone there?");
    f.reactor.runFor(30);
    EXPECT_FALSE(f.link.connected());
    EXPECT_EQ(f.status, "Connection closed");
    EXPECT_EQ(peerLeftBoxes, 1) << "the player is told that the other player left";
    EXPECT_EQ(f.link.winsock().State(), SocketState::Closed) << "nothing is left half open";
}

TEST(ChatLines, WithoutTagsTakesOutEveryTagEvenOnesThatFormWhenOthersGo) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"},           {":sys", ""},          {"a:sysb:sysc", "abc"},
                 {":s:sysys", ""},             {":sy:syss", ""},     {":SYS stays", ":SYS stays"},
                 {"pipe|s", "pipes"},          {":sy", ":sy"}};
    for (const auto& c : cases) EXPECT_EQ(withoutTags(c.in), c.out) << c.in;
}

TEST_F(TwoPlayerClientLink, SlowTrickleAfterALongUnfinishedLineLooksOnlyAtWhatArrives) {
    const std::string longLine(4u << 20, 'x');
    f.peer.SendData(longLine);
    ASSERT_TRUE(f.reactor.runUntil([&] { return f.link.winsock().BytesReceived() >= static_cast<long>(longLine.size()); }, 10000));
    const std::uint64_t before = f.link.winsock().bytesCopiedOut();
    for (int i = 0; i < 50; ++i) {
        f.peer.SendData("y");
        f.reactor.runFor(2);
    }
    EXPECT_LT(f.link.winsock().bytesCopiedOut() - before, longLine.size())
        << "each arrival copied the whole buffer again";
    f.peerSends("|");
    EXPECT_EQ(f.link.winsock().BytesReceived(), 0) << "the finished line was taken";
    EXPECT_NE(f.transcript.find(std::string(50, 'y') + "\r\n"), std::string::npos);
}

} // namespace
} // namespace qel::net::testing
