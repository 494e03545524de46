// Whole matches between two tables over a real loopback connection. Each table runs on its own
// thread with its own poll reactor and virtual-clock host, so the nested waits of the two
// tables never share a call stack.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "net/headless_seat.h"

namespace qel::net {
namespace {

// Each side's result; the server thread writes only `server` and the client thread writes only
// `client`, and both are read only after the joins.
struct PairResult {
    HeadlessResult server;
    HeadlessResult client;
};

// The server must listen before the client can be told its port, so the client thread starts only
// once the port has arrived; the role flags are forced here, whatever the caller set.
PairResult playPair(HeadlessSeatConfig server, HeadlessSeatConfig client) {
    std::promise<long> port;
    auto portReady = port.get_future();
    server.server = true;
    // The server seat reports the port it listens on through this promise, which lives in this
    // frame until both threads have joined.
    server.onListening = [&port](long p) { port.set_value(p); };
    client.server = false;
    PairResult out;
    std::thread serverThread([&] { out.server = HeadlessSeat(server).run(); });
    if (portReady.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // The server thread is joined before returning even on failure, because a joinable
        // `std::thread` that is destroyed ends the program; the client is never started in that
        // case.
        serverThread.join();
        ADD_FAILURE() << "the server never listened";
        return out;
    }
    client.port = portReady.get();
    std::thread clientThread([&] { out.client = HeadlessSeat(client).run(); });
    // The two results are complete only after both joins.
    clientThread.join();
    serverThread.join();
    return out;
}

// `variant` goes into `doubleBriscola` for every game kind, Tressette and Madrasso included.
struct MatchCase {
    const char* name;
    GameKind game;
    bool variant;
    int matches;
};

class TwoTableMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TwoTableMatch, BothTablesPlayTheSameDecksAndEndWithMirroredScores) {
    const MatchCase& mc = GetParam();
    HeadlessSeatConfig server;
    server.name = "Server";
    server.game = mc.game;
    server.doubleBriscola = mc.variant;
    server.seed = 101;
    server.matches = mc.matches;
    // The client copies every setting from the server and changes only its name and seed (202
    // against 101), so equal decks on both tables are not the product of one shared seed.
    HeadlessSeatConfig client = server;
    client.name = "Client";
    client.seed = 202;
    const PairResult r = playPair(server, client);

    // ASSERT stops here, because a side that never connected has no matches to compare.
    ASSERT_TRUE(r.server.connected && r.client.connected);
    EXPECT_FALSE(r.server.gaveUp) << r.server.status;
    EXPECT_FALSE(r.client.gaveUp) << r.client.status;
    ASSERT_EQ(r.server.matches.size(), static_cast<std::size_t>(mc.matches));
    ASSERT_EQ(r.client.matches.size(), static_cast<std::size_t>(mc.matches));
    for (std::size_t m = 0; m < r.server.matches.size(); ++m) {
        const MatchRecord& a = r.server.matches[m];
        const MatchRecord& b = r.client.matches[m];
        ASSERT_EQ(a.hands.size(), b.hands.size()) << "match " << m;
        ASSERT_GE(a.hands.size(), 1u);
        for (std::size_t h = 0; h < a.hands.size(); ++h) {
            EXPECT_EQ(a.hands[h].deck, b.hands[h].deck) << "match " << m << " hand " << h;
            // Each table lists its own points first, so the scores cross over: server points {40,
            // 80} must appear on the client as {80, 40}.
            EXPECT_EQ(a.hands[h].points[0], b.hands[h].points[1]) << "match " << m << " hand " << h;
            EXPECT_EQ(a.hands[h].points[1], b.hands[h].points[0]) << "match " << m << " hand " << h;
        }
        EXPECT_EQ(a.matchScore[0], b.matchScore[1]);
        EXPECT_EQ(a.matchScore[1], b.matchScore[0]);
        // For Briscola the winner's score must be exactly four games; the other games only need
        // someone to have scored.
        if (mc.game == GameKind::Briscola)
            EXPECT_EQ(std::max(a.matchScore[0], a.matchScore[1]), 4) << "a match is won with four games";
        else
            EXPECT_GT(std::max(a.matchScore[0], a.matchScore[1]), 0);
    }
    // Both tables said hello in the chat when the link came up.
    EXPECT_NE(r.server.transcript.find("Client:*connected*"), std::string::npos);
    // Each transcript holds the other side's name with the connected marker.
    EXPECT_NE(r.client.transcript.find("Server:*connected*"), std::string::npos);
}

// The `name` of each case becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Loopback, TwoTableMatch,
                         ::testing::Values(MatchCase{"OrdinaryBriscola", GameKind::Briscola, false, 1},
                                           MatchCase{"DoubleBriscolaTwoMatches", GameKind::Briscola, true, 2},
                                           MatchCase{"TressetteUpTo31", GameKind::Tressette, false, 1},
                                           MatchCase{"TressetteUpTo41", GameKind::Tressette, true, 1},
                                           MatchCase{"Madrasso", GameKind::Madrasso, false, 1}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::net
