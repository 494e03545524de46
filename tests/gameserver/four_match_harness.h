#pragma once
// Four headless tables playing through a Game Server on loopback: each table on its own
// thread with its own reactor, the polling intervals shortened. Player 1 creates the game (or
// is the first stranger in); the three others join once it has a GameID, give their names,
// and player 1 approves the lobby as it stands.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "../support/four_match_agreement.h"
#include "gameserver/game_server_client.h"
#include "match_harness.h"
#include "net/headless_four_seat.h"

namespace qel::gameserver {

using net::FourSeatConfig;
using net::FourSeatResult;
using net::HeadlessFourSeat;

struct FourMeeting {
    bool strangers = false;
    std::mutex mutex;
    std::string gameId;
    std::atomic<bool> abandon{false};
    std::atomic<int> joined{0};
    // How far player 1's posts have come (for a test thread that breaks something mid-hand).
    std::atomic<long long> creatorAcked{0};
};

struct FourSeatOutcome {
    FourSeatResult result;
    int playerNumber = 0;
    std::string gameId;
    std::string messageShown;
    std::string name;
};

// What a test may do to one seat: set it up before it plays, and act on its every turn (the
// seat's own thread).
struct SeatHooks {
    std::function<void(HeadlessFourSeat&, GameServerClient&)> setUp;
    std::function<void(HeadlessFourSeat&, GameServerClient&)> everyTurn;
    // After the seat's match (or its end by a fault), while the seat still exists.
    std::function<void(HeadlessFourSeat&, GameServerClient&)> afterRun;
};

inline FourSeatOutcome playFourSeat(FourSeatConfig config, int port, FourMeeting& meeting,
                                    const SeatHooks& hooks = {}) {
    const bool creator = config.server;
    HeadlessFourSeat seat(config);
    GameServerClient client(seat.table, seat.link, seat.sockets);
    client.timing = quickTiming();
    client.addressFolder = "http://127.0.0.1:" + std::to_string(port) + "/";
    FourSeatOutcome out;
    client.outputs.showMessage = [&out](const std::string& text) { out.messageShown = text; };
    client.outputs.askGameId = [&meeting]() -> std::optional<std::string> {
        std::lock_guard lock(meeting.mutex);
        return meeting.gameId;
    };
    client.outputs.askName = [name = config.name]() -> std::optional<std::string> { return name; };
    if (hooks.setUp) hooks.setUp(seat, client);
    seat.connectThrough = [&] {
        if (!creator) {
            seat.runUntil([&] {
                std::lock_guard lock(meeting.mutex);
                return !meeting.gameId.empty() || meeting.abandon.load();
            });
        }
        const int entry = meeting.strangers ? JoinStranger4 : creator ? CreatePrivate4 : JoinFriend4;
        client.chooseGameServerEntry(entry);
        const bool joined = seat.runUntil([&] { return client.gsJoined() || client.checkedEntry() < 0; });
        if (creator) {
            std::lock_guard lock(meeting.mutex);
            meeting.gameId = client.gsJoined() ? client.gameId() : std::string();
            if (!client.gsJoined()) meeting.abandon = true;
        }
        if (!joined || !client.gsJoined()) return false;
        ++meeting.joined;
        out.playerNumber = client.playerNumber();
        seat.table.clickStart();  // as the player does once joined
        return true;
    };
    seat.everyTurn = [&] {
        if (creator) meeting.creatorAcked = client.ring().outAcked;
        if (hooks.everyTurn) hooks.everyTurn(seat, client);
    };
    out.result = seat.run();
    out.gameId = client.gameId();
    if (hooks.afterRun) hooks.afterRun(seat, client);
    out.name = seat.link.ownName();
    if (!out.result.connected) meeting.abandon = true;
    return out;
}

// Plays one table of four; player 1 is outcome 0. midMatch (on the test thread) runs once
// player 1 has posted `afterPosts` messages.
inline std::array<FourSeatOutcome, 4> playFourThroughServer(FourSeatConfig base, int port, bool strangers = false,
                                                            std::array<SeatHooks, 4> hooks = {},
                                                            const std::function<void()>& midMatch = {},
                                                            long long afterPosts = 80) {
    FourMeeting meeting;
    meeting.strangers = strangers;
    std::array<FourSeatOutcome, 4> out;
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        FourSeatConfig config = base;
        config.server = k == 0;
        config.name = k == 0 ? "Anna" : "Seat" + std::to_string(k + 1);
        config.seed = base.seed + static_cast<std::uint64_t>(k) * 101;
        threads.emplace_back([&, config, k] {
            out[static_cast<std::size_t>(k)] = playFourSeat(config, port, meeting, hooks[static_cast<std::size_t>(k)]);
        });
    }
    if (midMatch) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (meeting.creatorAcked.load() < afterPosts && !meeting.abandon && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        midMatch();
    }
    for (auto& t : threads) t.join();
    return out;
}

// All four dealt the same decks, saw the same trick winners and end with the same scores.
inline void expectFourAgree(const std::array<FourSeatOutcome, 4>& r) {
    std::array<bool, 4> seatTaken{};
    std::array<bool, 4> numberTaken{};
    for (const FourSeatOutcome& o : r) {
        ASSERT_TRUE(o.result.connected) << o.messageShown << "\n" << o.result.transcript;
        EXPECT_FALSE(o.result.gaveUp) << o.name << ": " << o.result.status << "\n" << o.result.transcript;
        ASSERT_EQ(o.result.matches.size(), 1u) << o.name << "\n" << o.result.transcript;
        ASSERT_GE(o.result.mySeat, 0);
        ASSERT_LE(o.result.mySeat, 3);
        EXPECT_FALSE(std::exchange(seatTaken[static_cast<std::size_t>(o.result.mySeat)], true)) << "two tables on one seat";
        ASSERT_GE(o.playerNumber, 1);
        ASSERT_LE(o.playerNumber, 4);
        EXPECT_FALSE(std::exchange(numberTaken[static_cast<std::size_t>(o.playerNumber - 1)], true));
        EXPECT_EQ(o.gameId, r[0].gameId);
    }
    qel::testing::expectSameMatch({&r[0].result.matches[0], &r[1].result.matches[0], &r[2].result.matches[0],
                                   &r[3].result.matches[0]});
}

} // namespace qel::gameserver
