// Faults at a four-player table through a real qel-gameserver: one player saying goodbye in
// the middle of a hand (the three others are told, leave, and can start a new game), and the
// server killed and started again in the middle of a match (posts sent again, messages asked
// for again, nothing lost).
#include "../support/gameserver_process.h"
#include "four_match_harness.h"

namespace qel::gameserver {
namespace {

FourSeatConfig briscola(std::uint64_t seed) {
    FourSeatConfig c;
    c.seed = seed;
    c.giveUpSeconds = 240;
    return c;
}

TEST(FourPlayerFaults, OneQuittingMidHandSendsTheOthersOutAndTheyCanStartAgain) {
    qel::testing::GameServerProcess server;
    std::array<SeatHooks, 4> hooks;
    // The third player types "quit" once it has posted a good part of the first hand, while its
    // latest card is still on the way to the server: the goodbye must go out behind it.
    hooks[2].everyTurn = [done = false](HeadlessFourSeat& seat, GameServerClient& client) mutable {
        if (!done && client.ring().outAcked >= 25 && client.ring().waiting() && !seat.table.state().noGame) {
            done = true;
            seat.link.sendTypedText("quit");
        }
    };
    std::array<std::atomic<bool>, 4> leftFree{};
    std::array<std::atomic<bool>, 4> joinedAgain{};
    for (int k = 0; k < 4; ++k) {
        hooks[static_cast<std::size_t>(k)].afterRun = [&, k](HeadlessFourSeat& seat, GameServerClient& client) {
            leftFree[static_cast<std::size_t>(k)] = client.checkedEntry() < 0 && client.entriesEnabled() && !client.gsJoined();
            if (k != 0) return;
            // Player 1 makes a new game at once.
            seat.stopRequested = false;
            client.chooseGameServerEntry(CreatePrivate4);
            joinedAgain[0] = seat.runUntil([&] { return client.gsJoined(); });
            client.chooseGameServerEntry(Disconnect);
        };
    }
    const auto r = playFourThroughServer(briscola(41), server.port(), false, hooks);
    for (int k = 0; k < 4; ++k) {
        const FourSeatOutcome& o = r[static_cast<std::size_t>(k)];
        ASSERT_TRUE(o.result.connected) << o.messageShown;
        EXPECT_TRUE(o.result.matches.empty()) << "the match cannot go on without the third player";
        EXPECT_TRUE(leftFree[static_cast<std::size_t>(k)]) << o.name << " is still in the Game Server";
        if (k == 2) {
            EXPECT_NE(o.result.transcript.find("[] Seat3:quit"), std::string::npos) << o.result.transcript;
        } else {
            EXPECT_NE(o.result.transcript.find("Seat3:quit"), std::string::npos) << o.name << "\n" << o.result.transcript;
        }
    }
    EXPECT_TRUE(joinedAgain[0]);
}

TEST(FourPlayerFaults, OneVanishingMidHandIsFoundGoneAndTheOthersAreToldAndFree) {
    qel::testing::GameServerProcess server({"--vanish-after", "3"});
    std::array<SeatHooks, 4> hooks;
    // The third player's program stops without a word (its polls end with it).
    hooks[2].everyTurn = [](HeadlessFourSeat& seat, GameServerClient& client) {
        if (client.ring().outAcked >= 25 && !seat.table.state().noGame) seat.stopRequested = true;
    };
    std::array<std::atomic<bool>, 4> leftFree{};
    for (int k : {0, 1, 3})
        hooks[static_cast<std::size_t>(k)].afterRun = [&, k](HeadlessFourSeat&, GameServerClient& client) {
            leftFree[static_cast<std::size_t>(k)] = client.checkedEntry() < 0 && client.entriesEnabled();
        };
    const auto r = playFourThroughServer(briscola(47), server.port(), false, hooks);
    // Whoever polls the silent player first is told it has gone and says goodbye itself; the
    // others may learn it from that goodbye first.
    int told = 0;
    for (int k : {0, 1, 3}) {
        const FourSeatOutcome& o = r[static_cast<std::size_t>(k)];
        const bool notice = o.result.transcript.find("* One of other players is offline. You can try again.") != std::string::npos;
        told += notice ? 1 : 0;
        EXPECT_TRUE(notice || o.result.transcript.find(":quit") != std::string::npos) << o.name << "\n" << o.result.transcript;
        EXPECT_TRUE(o.result.matches.empty());
        EXPECT_TRUE(leftFree[static_cast<std::size_t>(k)]) << o.name;
    }
    EXPECT_GE(told, 1);
}

TEST(FourPlayerFaults, AServerKilledAndStartedAgainMidMatchLosesNothing) {
    qel::testing::GameServerProcess server;
    const auto r = playFourThroughServer(briscola(43), server.port(), false, {}, [&server] {
        server.kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        server.restart();
    });
    expectFourAgree(r);
}

} // namespace
} // namespace qel::gameserver
