#pragma once
// Two headless tables playing one match through a Game Server on loopback: each table on its
// own thread with its own reactor, the polling intervals shortened; midMatch runs on the test
// thread once the creator's posts have come far enough (to kill a server, say).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "gameserver/game_server_client.h"
#include "net/headless_seat.h"

namespace qel::gameserver {

using net::HeadlessResult;
using net::HeadlessSeat;
using net::HeadlessSeatConfig;

inline GameServerTiming quickTiming() {
    GameServerTiming t;
    t.channelMs = 3;
    t.watchdogUnitMs = 60;
    t.closingWaitMs = 50;
    return t;
}

// What the two seat threads share: the GameID the creator got, and how far the creator's
// posts have come (for the test thread that kills the server).
struct Meeting {
    bool strangers = false;  // both choose "Connect me automatically" instead of create and join
    std::mutex mutex;
    std::string gameId;
    std::atomic<long long> creatorAcked{0};
    std::atomic<bool> abandon{false};
};

struct SeatOutcome {
    HeadlessResult result;
    int playerNumber = 0;
    std::string gameId;
    std::string messageShown;
};

inline SeatOutcome playSeat(HeadlessSeatConfig config, int port, Meeting& meeting) {
    const bool creator = config.server;
    HeadlessSeat seat(config);
    GameServerClient client(seat.table, seat.link, seat.sockets);
    client.timing = quickTiming();
    client.addressFolder = "http://127.0.0.1:" + std::to_string(port) + "/";
    SeatOutcome out;
    client.outputs.showMessage = [&out](const std::string& text) { out.messageShown = text; };
    client.outputs.askGameId = [&meeting]() -> std::optional<std::string> {
        std::lock_guard lock(meeting.mutex);
        return meeting.gameId;
    };
    seat.connectThrough = [&] {
        if (!creator) {
            // The friend types the GameID once the creator has one.
            seat.runUntil([&] {
                std::lock_guard lock(meeting.mutex);
                return !meeting.gameId.empty() || meeting.abandon.load();
            });
        }
        // Strangers: the second only looks once the first waits, so that they meet.
        client.chooseGameServerEntry(meeting.strangers ? JoinStranger2 : creator ? CreatePrivate2 : JoinFriend2);
        const bool joined = seat.runUntil([&] { return client.gsJoined() || client.checkedEntry() < 0; });
        if (creator) {
            std::lock_guard lock(meeting.mutex);
            meeting.gameId = client.gsJoined() ? client.gameId() : std::string();
            if (!client.gsJoined()) meeting.abandon = true;
        }
        return joined && client.gsJoined();
    };
    seat.everyTurn = [&] {
        if (creator) meeting.creatorAcked = client.ring().outAcked;
    };
    out.result = seat.run();
    // The last lines wait on the ring until the server has them.
    seat.runUntil([&] { return !client.ring().waiting(); });
    out.playerNumber = client.playerNumber();
    out.gameId = client.gameId();
    if (!out.result.connected) meeting.abandon = true;
    return out;
}

struct Pair {
    SeatOutcome creator;
    SeatOutcome friendSeat;
};

// Plays one pair; midMatch (on the test thread) runs once the creator has posted enough.
inline Pair playThroughServer(HeadlessSeatConfig config, int port, const std::function<void()>& midMatch = {},
                              bool strangers = false) {
    Meeting meeting;
    meeting.strangers = strangers;
    Pair pair;
    HeadlessSeatConfig creator = config;
    creator.server = true;
    creator.name = "Creator";
    HeadlessSeatConfig friendConfig = config;
    friendConfig.server = false;
    friendConfig.name = "Friend";
    friendConfig.seed = config.seed + 1;
    std::thread a([&] { pair.creator = playSeat(creator, port, meeting); });
    std::thread b([&] { pair.friendSeat = playSeat(friendConfig, port, meeting); });
    if (midMatch) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (meeting.creatorAcked.load() < 60 && !meeting.abandon && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        midMatch();
    }
    a.join();
    b.join();
    return pair;
}

inline void expectMirroredMatches(const Pair& p, GameKind game, const std::string& heading = "* Private game (2P)") {
    const HeadlessResult& a = p.creator.result;
    const HeadlessResult& b = p.friendSeat.result;
    ASSERT_TRUE(a.connected && b.connected) << p.creator.messageShown << " / " << p.friendSeat.messageShown;
    EXPECT_EQ(p.creator.playerNumber, 1);
    EXPECT_EQ(p.friendSeat.playerNumber, 2);
    EXPECT_FALSE(a.gaveUp) << a.status << "\n" << a.transcript;
    EXPECT_FALSE(b.gaveUp) << b.status << "\n" << b.transcript << p.friendSeat.messageShown;
    ASSERT_EQ(a.matches.size(), 1u);
    ASSERT_EQ(b.matches.size(), 1u);
    const net::MatchRecord& x = a.matches[0];
    const net::MatchRecord& y = b.matches[0];
    ASSERT_EQ(x.hands.size(), y.hands.size());
    for (std::size_t h = 0; h < x.hands.size(); ++h) {
        EXPECT_EQ(x.hands[h].deck, y.hands[h].deck) << "hand " << h;
        EXPECT_EQ(x.hands[h].points[0], y.hands[h].points[1]) << "hand " << h;
        EXPECT_EQ(x.hands[h].points[1], y.hands[h].points[0]) << "hand " << h;
    }
    EXPECT_EQ(x.matchScore[0], y.matchScore[1]);
    EXPECT_EQ(x.matchScore[1], y.matchScore[0]);
    if (game == GameKind::Briscola) {
        EXPECT_EQ(std::max(x.matchScore[0], x.matchScore[1]), 4);
    }
    // The join's lines, and the other player's greeting.
    EXPECT_EQ(p.creator.gameId, p.friendSeat.gameId);
    EXPECT_NE(a.transcript.find(heading + "\r\n* GameID:" + p.creator.gameId), std::string::npos) << a.transcript;
    EXPECT_NE(b.transcript.find(heading + "\r\n* GameID:" + p.creator.gameId), std::string::npos) << b.transcript;
    EXPECT_NE(a.transcript.find("* You are the server player."), std::string::npos);
    EXPECT_NE(b.transcript.find("* You are the client player."), std::string::npos);
    EXPECT_NE(a.transcript.find("* Play."), std::string::npos);
    EXPECT_NE(a.transcript.find("<< (C) :Thanks, bye bye."), std::string::npos) << "a prepared line: no name, the computer mark before the colon";
}

} // namespace qel::gameserver
