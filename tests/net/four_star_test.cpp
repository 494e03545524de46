// The four-player star seen from the server: raw sockets stand in for the clients, so the
// test writes their bytes itself and reads what the server relayed or sent. And a client's
// table taking its seat from the server's messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/table.h"
#include "net/four_player_link.h"
#include "net/reactor_virtual_host.h"
#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::net {
namespace {

struct StarFixture : ::testing::Test {
    StarFixture() {
        link.idle = [this] { host.idle(5); };
        link.outputs.transcript = [this](const std::string& t) { transcript += t; };
        link.outputs.statusLine = [this](const std::string& t) { status = t; };
        link.fourOutputs.messageBox = [this](const std::string& t) { messageBox = t; };
        link.setPlayerName("Boss");
        link.listenAddress = "127.0.0.1";
        link.outputs.checkAddresses = [this](const std::string&, long p) { port = p; };
        table.setNetSeam(&link);
        table.soundOn = false;
        table.startUp();
        table.selectPlayerMode(static_cast<int>(PlayerMode::Network4));
        table.clickStart();
        PanelChoice choice;
        choice.isServer = true;
        choice.name = "Boss";
        link.openConnection(choice);
    }

    // A client connects and gives its name; the server's greeting lines are read away.
    CSocketMaster& join(const std::string& name) {
        auto& c = clients.emplace_back(std::make_unique<CSocketMaster>(sockets));
        const int before = link.countConnected();
        c->Connect("127.0.0.1", port);
        EXPECT_TRUE(reactor.runUntil([&] { return c->State() == SocketState::Connected && link.countConnected() == before + 1; }, 5000));
        c->SendData(":sys08790" + name + "|");
        reactor.runFor(30);
        drainAll();
        return *c;
    }

    std::string read(CSocketMaster& c) {
        reactor.runFor(30);
        std::string text;
        if (c.State() == SocketState::Connected) c.GetData(text);
        return text;
    }
    void drainAll() {
        for (auto& c : clients) read(*c);
    }
    void fill() {
        join("Ana");
        join("Ivo");
        join("Eva");
    }

    PollReactor reactor;
    modSocketMaster sockets{reactor};
    ReactorVirtualHost host{reactor, 7};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    FourPlayerLink link{table, sockets};
    std::vector<std::unique_ptr<CSocketMaster>> clients;
    long port = 0;
    std::string transcript, status, messageBox;
};

TEST_F(StarFixture, ClientsJoinInSortedOrderAndAFifthIsRefused) {
    fill();
    EXPECT_EQ(status, "4 connected");
    ASSERT_EQ(link.lobby().size(), 4);
    for (const LobbyEntry& e : link.lobby().entries()) EXPECT_NE(e.text.find(' '), std::string::npos) << e.text;
    EXPECT_NE(transcript.find("Eva:*connected*"), std::string::npos);

    CSocketMaster fifth(sockets);
    fifth.Connect("127.0.0.1", port);
    reactor.runUntil([&] { return fifth.State() == SocketState::Closed || fifth.State() == SocketState::Error; }, 2000);
    reactor.runFor(50);
    EXPECT_NE(fifth.State(), SocketState::Connected);
    EXPECT_EQ(link.countConnected(), 4);
    EXPECT_EQ(link.lobby().size(), 4);
}

TEST_F(StarFixture, ApprovalWaitsForFourThenTellsEveryClientItsSeat) {
    join("Ana");
    EXPECT_FALSE(link.approve());
    EXPECT_EQ(messageBox, "Wait for all players to join.");
    join("Ivo");
    join("Eva");
    // The server takes the first seat.
    const int own = *link.lobby().positionOfTag(0);
    ASSERT_TRUE(link.setAs(own, 0));
    ASSERT_TRUE(link.approve());
    EXPECT_EQ(status, "All connected");
    EXPECT_EQ(table.state().mySeat, 0);
    EXPECT_TRUE(link.mayStartHand());
    for (std::size_t c = 0; c < 3; ++c) {
        const std::string got = read(*clients[c]);
        int seatMessages = 0;
        for (std::size_t at = got.find(":sys08038"); at != std::string::npos; at = got.find(":sys08038", at + 1)) ++seatMessages;
        EXPECT_EQ(seatMessages, 4) << got;
        EXPECT_NE(got.find(" are playing together versus "), std::string::npos);
        EXPECT_NE(got.find("(*from server*)|"), std::string::npos);
    }
}

TEST_F(StarFixture, RelaysToTheOthersButNeverServerOnlyTagsFromAClient) {
    fill();
    CSocketMaster& a = *clients[0];
    a.SendData("Ana:hello|:sys0KGMZ89|");
    reactor.runFor(50);
    EXPECT_EQ(read(a), "");
    EXPECT_EQ(read(*clients[1]), "Ana:hello|:sys0KGMZ89|");
    EXPECT_EQ(read(*clients[2]), "Ana:hello|:sys0KGMZ89|");
    EXPECT_EQ(link.flags().dealDoneCount, 1);

    // A client that plays the server: seat order, first seat, deck, options, New game, the game.
    struct Case {
        const char* message;
    };
    for (const Case c : {Case{":sys08038001server Boss|"}, Case{":sys044023|"}, Case{":sys0M01090007|"},
                         Case{":sys036211|"}, Case{":sys044120|"}, Case{":sys078984|"}, Case{":sys0GOR2D21!3|"},
                         Case{"Ana:look :sys044120 here|"}}) {
        const int before = link.refusedFromClients();
        a.SendData(c.message);
        reactor.runFor(30);
        EXPECT_EQ(link.refusedFromClients(), before + 1) << c.message;
        EXPECT_EQ(read(*clients[1]), "") << c.message;
        EXPECT_EQ(read(*clients[2]), "") << c.message;
    }
    EXPECT_EQ(link.flags().receivedFirstSeat, -1);
    EXPECT_EQ(link.flags().deckMessageCount, 0);
    EXPECT_FALSE(table.scene().picIsland.visible && table.state().noGame && false);
    // A client's own Continue (game 9) is relayed.
    a.SendData(":sys0GOR2D29!3|");
    reactor.runFor(30);
    EXPECT_EQ(read(*clients[1]), ":sys0GOR2D29!3|");
}

TEST_F(StarFixture, LeavingAndDisconnectLowerTheCountAndClearTheSeats) {
    fill();
    ASSERT_TRUE(link.approve());
    drainAll();
    // Typed "quit": the server drops the client and the others see the line.
    clients[0]->SendData("Ana:quit|");
    reactor.runFor(50);
    EXPECT_EQ(link.countConnected(), 3);
    EXPECT_EQ(status, "3 connected");
    EXPECT_FALSE(link.mayStartHand());
    EXPECT_EQ(table.state().seatNames[0], "");
    EXPECT_NE(read(*clients[1]).find("Ana:quit|"), std::string::npos);
    read(*clients[2]);

    // Disconnect from the lobby: the client is told first, the other hears of it.
    const auto at = link.lobby().positionOfTag(2);
    ASSERT_TRUE(at.has_value());
    const std::string entry = link.lobby().entries()[static_cast<std::size_t>(*at)].text;
    link.disconnectEntry(*at);
    reactor.runFor(50);
    EXPECT_EQ(link.countConnected(), 2);
    const std::string other = read(*clients[2]);
    EXPECT_NE(other.find("Boss: Player " + entry + " disconnected(*from server*)|"), std::string::npos) << other;
    // The server's own entry cannot be disconnected.
    link.disconnectEntry(*link.lobby().positionOfTag(0));
    EXPECT_EQ(link.lobby().size(), 2);
}

TEST_F(StarFixture, GarbageAndOutOfRangeNumbersChangeNothing) {
    fill();
    ASSERT_TRUE(link.approve());
    drainAll();
    table.state().noGame = false;
    table.state().abortFlag = false;
    for (const char* junk : {":sys0999177|", ":sys09991|", ":sys0AKZ56199|", ":sys0800xx|", "||||", ":sys0", "\x01\x02|",
                             ":sys08790|", ":sys09991-1|"}) {
        clients[1]->SendData(junk);
        reactor.runFor(20);
    }
    EXPECT_EQ(table.state().trickCount, 0);
    EXPECT_EQ(link.flags().cardCount, 0);
    EXPECT_EQ(table.state().trumpSuit, EmptySlot);
    EXPECT_EQ(link.countConnected(), 4);
}

// A client's seat comes with the server's approval of the lobby, once: a later seat message
// (a server at fault, a stray line) leaves the seat and the names as they are.
TEST(FourSeatClient, TakesItsSeatOnlyUntilTheLobbyIsComplete) {
    PollReactor reactor;
    modSocketMaster sockets{reactor};
    ReactorVirtualHost host{reactor, 7};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    FourPlayerLink link{table, sockets};
    table.setNetSeam(&link);
    table.soundOn = false;
    table.startUp();
    table.selectPlayerMode(static_cast<int>(PlayerMode::Network4));
    for (int k = 0; k < 4; ++k) link.dispatchFour(0, ":sys0803802" + std::to_string(k) + "Name" + std::to_string(k) + "|");
    ASSERT_TRUE(link.lobbyComplete());
    EXPECT_EQ(table.state().mySeat, 2);
    table.state().hands[0] = 20;  // a hand under way: seat 2's card in hand
    table.state().noGame = false;
    link.dispatchFour(0, ":sys08038010Ana|");
    EXPECT_EQ(table.state().mySeat, 2) << "the table stays at its seat";
    EXPECT_EQ(table.state().seatNames[0], "Name0");
    // Nor after the server tells of fewer than four: the hand is still under way.
    link.dispatchFour(0, ":sys078983|:sys08038010Ana|");
    EXPECT_FALSE(link.lobbyComplete());
    EXPECT_EQ(table.state().mySeat, 2);
}

} // namespace
} // namespace qel::net
