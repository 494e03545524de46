// Two tables on two threads, steered step by step: different games, the server's New game,
// and a peer that goes away in the middle of a hand.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "net/headless_seat.h"

namespace qel::net {
namespace {

// Runs serverScript and clientScript, each on its own thread with its own seat.
void runPair(HeadlessSeatConfig server, HeadlessSeatConfig client, const std::function<void(HeadlessSeat&)>& serverScript,
             const std::function<void(HeadlessSeat&)>& clientScript) {
    // The same start-up order as a whole match: the server listens, its port reaches the client,
    // then the client starts; both seats give up after 30 seconds.
    std::promise<long> port;
    auto portReady = port.get_future();
    server.server = true;
    server.giveUpSeconds = client.giveUpSeconds = 30;
    server.onListening = [&port](long p) { port.set_value(p); };
    // The seat is built inside its thread, so each table's reactor and clock belong to the thread
    // that runs its script.
    std::thread serverThread([&] {
        HeadlessSeat seat(server);
        serverScript(seat);
    });
    // Waits at most 30 seconds for the server to listen before the client is started.
    ASSERT_EQ(portReady.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    client.port = portReady.get();
    std::thread clientThread([&] {
        HeadlessSeat seat(client);
        clientScript(seat);
    });
    clientThread.join();
    serverThread.join();
}

// Every field that is not set here keeps its default.
HeadlessSeatConfig seatConfig(const char* name, GameKind game, std::uint64_t seed) {
    HeadlessSeatConfig c;
    c.name = name;
    c.game = game;
    c.seed = seed;
    return c;
}

// One view per side, each filled by that side's script and read only after `runPair` returns;
// `cardsOnTable` of -1 means it was never measured.
struct SideView {
    bool connected = false;
    bool mismatch = false;
    bool warnedOwnGameFirst = false;
    int cardsOnTable = -1;
    bool startScreenAfterNewGame = false;
    bool gaveUp = false;
};

TEST(TwoPlayerSession, DifferentGamesWarnBothSidesBlockPlayAndNewGameReturnsBothToTheStartScreen) {
    SideView server, client;
    // Each side raises `dealt` twice: a value of 2 means both tables have dealt and been checked,
    // and 4 means both have also counted the cards on the table.
    std::atomic<int> dealt{0};
    std::atomic<bool> serverNewGame{false}, clientBack{false};
    auto afterDeal = [&](HeadlessSeat& seat, SideView& view, const char* ownFirst) {
        view.connected = seat.connect();
        if (!view.connected) return;
        seat.startAndContinue();
        view.mismatch = seat.table.state().gameMismatch;
        // The warning counts only if this side's own message, which names its own game first, and
        // the warning both appear.
        view.warnedOwnGameFirst = seat.result.transcript.find(ownFirst) != std::string::npos &&
                                  seat.result.transcript.find("WARNING!!!") != std::string::npos;
        // Neither side can play: no card is on the table and the computer does not move.
        ++dealt;
        // Waits for the other table, then runs the virtual clock 5 seconds on, long enough for a
        // computer move to show up as a card on the table.
        seat.runUntil([&] { return dealt.load() >= 2; });
        seat.host.advanceMs(5000);
        view.cardsOnTable = seat.table.state().trickCount;
        ++dealt;
    };
    runPair(
        seatConfig("Server", GameKind::Briscola, 5), seatConfig("Client", GameKind::Tressette, 6),
        [&](HeadlessSeat& seat) {
            afterDeal(seat, server, "You choosed Briscola and your opponnent choosed Tressette.");
            // New game waits until both sides have measured, so it cannot empty a table the client
            // has not counted yet.
            seat.runUntil([&] { return dealt.load() >= 4; });
            seat.table.newGame();
            serverNewGame = true;
            // On the server the start screen is visible and the hand is marked aborted.
            server.startScreenAfterNewGame = seat.scene.picIsland.visible && seat.table.state().abortFlag;
            // Keeps the server's reactor running until the client has seen its own start screen.
            seat.runUntil([&] { return clientBack.load(); });
            server.gaveUp = seat.result.gaveUp;
        },
        [&](HeadlessSeat& seat) {
            afterDeal(seat, client, "You choosed Tressette and your opponnent choosed Briscola.");
            // The client waits until the server pressed New game and its own start screen has
            // appeared.
            seat.runUntil([&] { return serverNewGame.load() && seat.scene.picIsland.visible; });
            client.startScreenAfterNewGame = seat.scene.picIsland.visible && seat.scene.cmdStart.enabled &&
                                             !seat.scene.Drzim[0].visible;
            clientBack = true;
            client.gaveUp = seat.result.gaveUp;
        });
    for (const SideView* v : {&server, &client}) {
        EXPECT_TRUE(v->connected);
        EXPECT_TRUE(v->mismatch);
        EXPECT_TRUE(v->warnedOwnGameFirst);
        EXPECT_EQ(v->cardsOnTable, 0);
        EXPECT_TRUE(v->startScreenAfterNewGame);
        EXPECT_FALSE(v->gaveUp);
    }
}

TEST(TwoPlayerSession, PeerLeavingMidHandShowsConnectionClosedAndNewGameWorks) {
    std::atomic<bool> clientLeft{false};
    std::string serverStatus;
    // `serverGaveUp` starts true, so an early return of the server script fails the last check.
    bool newGameAccepted = false, panelOffered = false, serverGaveUp = true;
    runPair(
        seatConfig("Server", GameKind::Briscola, 8), seatConfig("Client", GameKind::Briscola, 9),
        [&](HeadlessSeat& seat) {
            bool panel = false;
            // Records the latest show or hide of the connection panel.
            seat.link.outputs.connectionPanelShown = [&](bool shown) { panel = shown; };
            if (!seat.connect()) return;
            seat.startAndContinue();
            // Keeps the server running until the client has left and the status shows the closed
            // link.
            seat.runUntil([&] { return clientLeft.load() && seat.result.status == "Connection closed"; });
            serverStatus = seat.result.status;
            const int beeps = seat.host.beeps();
            seat.table.newGame();
            // No new beep plus a visible start screen means New game was accepted after the link
            // went down.
            newGameAccepted = seat.host.beeps() == beeps && seat.scene.picIsland.visible;
            // Cleared so that only the Start click decides `panelOffered`.
            panel = false;
            seat.table.clickStart();
            panelOffered = panel;
            serverGaveUp = seat.result.gaveUp;
        },
        [&](HeadlessSeat& seat) {
            if (!seat.connect()) return;
            seat.startAndContinue();  // the first hand runs to its first "Next"
            seat.link.leaveTwoPlayerMode();
            clientLeft = true;
        });
    EXPECT_EQ(serverStatus, "Connection closed");
    EXPECT_TRUE(newGameAccepted);
    EXPECT_TRUE(panelOffered) << "Start without a link offers the connection panel again";
    EXPECT_FALSE(serverGaveUp);
}

// The moment the server's program goes away, seen from a client seat that plays on its own.
enum class LeaveAt { BeforeTheFirstHand, DuringTheContinueHandshake };

class PeerDisappears : public ::testing::TestWithParam<LeaveAt> {};

// The server is steered on a thread while the client runs a whole headless session with `run()` on
// this thread.
TEST_P(PeerDisappears, AHeadlessClientGivesUpAtOnceWithTheLinkDown) {
    std::atomic<bool> clientConnected{false};
    HeadlessResult client;
    HeadlessSeatConfig serverConfig = seatConfig("Server", GameKind::Briscola, 31);
    HeadlessSeatConfig clientConfig = seatConfig("Client", GameKind::Briscola, 32);
    std::promise<long> port;
    auto portReady = port.get_future();
    serverConfig.server = true;
    // With 60 seconds before the client gives up, a false `timedOut` shows that it gave up because
    // the peer left, not because the timer ran out.
    serverConfig.giveUpSeconds = clientConfig.giveUpSeconds = 60;
    serverConfig.onListening = [&port](long p) { port.set_value(p); };
    std::thread serverThread([&] {
        HeadlessSeat seat(serverConfig);
        if (!seat.connect()) return;
        // `everyTurn` on the client sets `clientConnected`, so the server leaves only once the
        // client is running.
        seat.runUntil([&] { return clientConnected.load(); });
        if (GetParam() == LeaveAt::DuringTheContinueHandshake) {
            // Start here; the client presses Continue and waits for this side's game.
            seat.table.clickStart();
            // Leaves only after the link has received the client's game kind.
            seat.runUntil([&] { return seat.link.flags().gameKindReceived; });
        }
        seat.link.leaveTwoPlayerMode();
    });
    ASSERT_EQ(portReady.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    clientConfig.port = portReady.get();
    {
        HeadlessSeat seat(clientConfig);
        // The seat lives in this block only, so it is destroyed before the server thread is
        // joined.
        seat.everyTurn = [&] { clientConnected = true; };
        client = seat.run();
    }
    serverThread.join();
    EXPECT_TRUE(client.connected);
    EXPECT_TRUE(client.gaveUp);
    EXPECT_TRUE(client.peerLeft) << client.status;
    EXPECT_FALSE(client.timedOut) << "waited for a peer that had gone";
    EXPECT_TRUE(client.matches.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, PeerDisappears,
                         ::testing::Values(LeaveAt::BeforeTheFirstHand, LeaveAt::DuringTheContinueHandshake),
                         [](const ::testing::TestParamInfo<LeaveAt>& p) {
                             // Names the two instances after the moment the server leaves.
                             return p.param == LeaveAt::BeforeTheFirstHand ? std::string("BeforeTheFirstHand")
                                                                           : std::string("DuringTheContinueHandshake");
                         });

} // namespace
} // namespace qel::net
