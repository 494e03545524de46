// The Game Server refuses what it must, keeps its limits, survives idle connections, and
// keeps everything it acknowledged across a kill.
#include <thread>

#include "server_fixture.h"

namespace qel::testing {
namespace {

TEST_F(ServerTest, RequestsWithoutTheRightPasscodeOrWithBadFieldsAreRefused) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    postMove(a, 1, "hello");
    const std::string id = a.gameId;
    struct Case {
        const char* what;
        std::string query;
        const char* status;
    };
    const Case cases[] = {
        {"other player's passcode", "?action=post_move&player_number=1&game_id=" + id + "&game_passcode=" + b.passcode + "&comnd=x&putnar=2", "403"},
        {"no passcode", "?action=post_move&player_number=1&game_id=" + id + "&comnd=x&putnar=2", "403"},
        {"get with own number", "?action=get_move&player_number=2&game_id=" + id + "&game_passcode=" + b.passcode + "&getnar=1", "403"},
        {"player 3 of two", "?action=post_move&player_number=3&game_id=" + id + "&game_passcode=" + a.passcode + "&comnd=x&putnar=2", "400"},
        {"sequence zero", "?action=post_move&player_number=1&game_id=" + id + "&game_passcode=" + a.passcode + "&comnd=x&putnar=0", "400"},
        {"sequence too large", "?action=post_move&player_number=1&game_id=" + id + "&game_passcode=" + a.passcode + "&comnd=x&putnar=99999999999", "400"},
        {"negative sequence", "?action=get_move&player_number=1&game_id=" + id + "&game_passcode=" + b.passcode + "&getnar=-1", "400"},
        {"bar in message", "?action=post_move&player_number=1&game_id=" + id + "&game_passcode=" + a.passcode + "&comnd=a%7Cb&putnar=2", "400"},
        {"quote in game id", "?action=get_move&player_number=1&game_id=%27%20OR%201&game_passcode=" + b.passcode + "&getnar=1", "400"},
        {"no action", "?game_id=" + id, "400"},
        {"message of 151", "?action=post_move&player_number=1&game_id=" + id + "&game_passcode=" + a.passcode + "&comnd=" + std::string(151, 'x') + "&putnar=2", "413"},
    };
    for (const Case& c : cases) {
        const std::string reply = get(c.query);
        EXPECT_NE(reply.find(std::string("HTTP/1.1 ") + c.status), std::string::npos) << c.what << ": " << reply;
    }
    // None of them stored anything: message 2 is still free for player 1.
    EXPECT_EQ(bodyOf(postMove(a, 2, std::string(150, 'y'))), "QELGS2P:sys78put2@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 2)), "QELGS2P:sys69get2:sysNAR" + std::string(150, 'y') + "@\n|");
}

TEST_F(ServerTest, HugeBodiesAndGarbageGetAnAnswerAndTheServerGoesOn) {
    const std::string huge = "action=post_move&comnd=" + std::string(1 << 20, 'a');
    const std::string request = "POST /qel2p HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(huge.size()) +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + huge;
    EXPECT_NE(exchange(server.port(), request).find("413"), std::string::npos);
    exchange(server.port(), "\x01\x02garbage\r\n\r\n");
    exchange(server.port(), "GET /qel2p?action=create_for_friend HTTP/1.1\r\nHost: x\r\n");  // cut short
    EXPECT_EQ(create().player, 1);
}

TEST_F(ServerTest, ConnectionsThatSendNothingDoNotStopTheOthers) {
    std::vector<int> idle;
    for (int i = 0; i < 300; ++i) {
        const int fd = connectLoopback(server.port());
        if (fd >= 0) idle.push_back(fd);
    }
    // The idle ones are dropped after the read time-out; a real request gets through.
    EXPECT_EQ(create().player, 1);
    for (int fd : idle) close(fd);
}

class LimitedServerTest : public ServerTest {
protected:
    LimitedServerTest()
        : ServerTest({"--max-games", "3", "--max-messages", "2", "--creates-per-minute", "2"}) {}
};

TEST_F(LimitedServerTest, CreationsPerAddressAndGamesInTotalAndMessagesPerGameAreCapped) {
    const Joined a = create();
    ASSERT_EQ(a.player, 1);
    ASSERT_EQ(create().player, 1);
    const std::string third = bodyOf(get("?action=create_for_friend"));
    EXPECT_EQ(third.rfind("QELGS2P:sys15PorToo many new games", 0), 0u) << third;

    const Joined b = joinFriend(a.gameId);
    EXPECT_EQ(bodyOf(postMove(a, 1, "one")), "QELGS2P:sys78put1@\n|");
    EXPECT_EQ(bodyOf(postMove(b, 1, "two")), "QELGS2P:sys78put1@\n|");
    EXPECT_EQ(bodyOf(postMove(a, 2, "three")).rfind("QELGS2P:sys15Por", 0), 0u);
}

// Behind a load balancer the creation limit counts the players' addresses it passes on, and
// believes that header only from the balancer named by --trusted-proxy.
TEST(CreationLimitBehindABalancer, CountsTheForwardedAddressOnlyFromTheTrustedProxy) {
    struct Case {
        const char* trusted;
        std::vector<const char*> forwarded;  // one create each, from 127.0.0.1
        std::vector<bool> allowed;
    };
    const Case cases[] = {
        {"127.0.0.1", {"192.0.2.1", "192.0.2.2", "192.0.2.1"}, {true, true, false}},
        {"127.0.0.1", {"bad'addr", "also bad"}, {true, false}},  // unusable: the balancer's own
        {"192.0.2.99", {"192.0.2.1", "192.0.2.2"}, {true, false}},  // not from that proxy
        {"", {"192.0.2.1", "192.0.2.2"}, {true, false}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--creates-per-minute", "1"};
        if (*c.trusted) args.insert(args.end(), {"--trusted-proxy", c.trusted});
        GameServerProcess server(args);
        for (std::size_t i = 0; i < c.forwarded.size(); ++i) {
            const std::string request = "GET /qel2p?action=create_for_friend HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "X-Real-IP: " + std::string(c.forwarded[i]) + "\r\nConnection: close\r\n\r\n";
            const bool created = bodyOf(exchange(server.port(), request)).find(":sysgameID") != std::string::npos;
            EXPECT_EQ(created, c.allowed[i]) << c.trusted << " " << c.forwarded[i];
        }
    }
}

TEST_F(ServerTest, EverythingAcknowledgedSurvivesAKillAndTheGameGoesOn) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(bodyOf(postMove(a, i, "m" + std::to_string(i))), "QELGS2P:sys78put" + std::to_string(i) + "@\n|");
    server.kill();
    server.restart();
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(bodyOf(getMove(b, i)), "QELGS2P:sys69get" + std::to_string(i) + ":sysNARm" + std::to_string(i) + "@\n|");
    // A post repeated after the crash is not stored twice; the next one goes on.
    EXPECT_EQ(bodyOf(postMove(a, 50, "again")), "QELGS2P:sys78put50@\n|");
    EXPECT_EQ(bodyOf(postMove(a, 51, "m51")), "QELGS2P:sys78put51@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 50)), "QELGS2P:sys69get50:sysNARm50@\n|");
    EXPECT_EQ(bodyOf(postMove(b, 1, "reply")), "QELGS2P:sys78put1@\n|");
}

class ShortLivedServerTest : public ServerTest {
protected:
    ShortLivedServerTest() : ServerTest({"--keep-finished", "0", "--cleanup-every", "1"}) {}
};

TEST_F(ShortLivedServerTest, FinishedGamesAreRemovedAndTheirPlayersToldSo) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    const Joined c = create();  // still running: kept
    joinFriend(c.gameId);
    postMove(a, 1, "quit");
    std::string body;
    for (int i = 0; i < 50 && body.find("This game is over") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        body = bodyOf(getMove(b, 1));
    }
    EXPECT_EQ(body, "QELGS2P:sys15PorThis game is over.@\n|");
    EXPECT_EQ(bodyOf(postMove(c, 1, "still")), "QELGS2P:sys78put1@\n|");
}

} // namespace
} // namespace qel::testing
