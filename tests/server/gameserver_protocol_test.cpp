// The Game Server against requests in the client's exact forms: the address files, joining,
// posting and fetching, GET and POST alike.
#include "server_fixture.h"

namespace qel::testing {
namespace {

TEST_F(ServerTest, AddressFilesNameThisServerForAnAbsoluteRequestWithoutHost) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {{"QEL2_GameServer_92.txt", "QELGS2PShttp://127.0.0.1:PORT$/qel2p!G1.1@\n|"},
                          {"QEL4_GameServer_79.txt", "QELGS4PShttp://127.0.0.1:PORT$/qel4p!G1.1@\n|"}};
    for (const Case& c : cases) {
        const std::string reply = exchange(server.port(), addressRequest(server.port(), c.file));
        EXPECT_NE(reply.find("200 OK"), std::string::npos) << c.file;
        std::string expected = c.expected;
        expected.replace(expected.find("PORT"), 4, std::to_string(server.port()));
        EXPECT_EQ(bodyOf(reply), expected) << c.file;
    }
}

TEST_F(ServerTest, CreateGivesIdPlayerOneAndPasscodeAndTheFriendJoinsAsTwo) {
    const std::string reply = get("?action=create_for_friend");
    EXPECT_NE(reply.find("200 OK"), std::string::npos);
    const std::string body = bodyOf(reply);
    ASSERT_EQ(body.rfind("QELGS2P", 0), 0u) << body;
    ASSERT_EQ(body.back(), '|');
    const Joined a = joinedFrom(body);
    EXPECT_EQ(a.gameId.size(), 7u);
    EXPECT_EQ(a.player, 1);
    EXPECT_GE(a.passcode.size(), 16u);
    EXPECT_NE(body.find(":sysregpon3@\n"), std::string::npos);
    EXPECT_NE(body.find(":sysmaxpon5@\n"), std::string::npos);

    const Joined b = joinFriend(a.gameId);
    EXPECT_EQ(b.gameId, a.gameId);
    EXPECT_EQ(b.player, 2);
    EXPECT_NE(b.passcode, a.passcode);
}

TEST_F(ServerTest, FailedJoinsCloseWithATextSoTheClientDoesNotWait) {
    const Joined a = create();
    joinFriend(a.gameId);
    for (const std::string& id : {std::string("ZZZZZZZ"), a.gameId, std::string("%27%3B--"), std::string()}) {
        const std::string body = bodyOf(get("?action=join_with_friend&game_id=" + id));
        EXPECT_EQ(body.rfind("QELGS2P:sys15Por", 0), 0u) << id << ": " << body;
        EXPECT_EQ(body.find(":sysgamecode"), std::string::npos);
    }
}

TEST_F(ServerTest, MessagesTravelInBothFormsAndComeBackByteForByte) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    // GET from player 1: "* Play." encoded as the ring does it.
    EXPECT_EQ(bodyOf(postMove(a, 1, "%2A%20Play%2E")), "QELGS2P:sys78put1@\n|");
    // POST from player 2, with a č written in code page 1250.
    const std::string query = "?action=post_move&player_number=2&game_id=" + b.gameId +
                              "&game_passcode=" + b.passcode + "&comnd=%3C%3C%20%3A%E8a%F0&putnar=1";
    EXPECT_EQ(bodyOf(post(query)), "QELGS2P:sys78put1@\n|");

    EXPECT_EQ(bodyOf(getMove(b, 1)), "QELGS2P:sys69get1:sysNAR* Play.@\n|");
    EXPECT_EQ(bodyOf(getMove(a, 1)), "QELGS2P:sys69get1:sysNAR<< :\xE8" "a\xF0@\n|");
    // Nothing yet: the marker alone.
    EXPECT_EQ(bodyOf(getMove(b, 2)), "QELGS2P|");
    // A get in the POST form as well.
    const std::string getQuery = "?action=get_move&player_number=1&game_id=" + b.gameId +
                                 "&game_passcode=" + b.passcode + "&getnar=1";
    EXPECT_EQ(bodyOf(post(getQuery)), "QELGS2P:sys69get1:sysNAR* Play.@\n|");
}

TEST_F(ServerTest, ReplayedPostIsAcknowledgedAgainAndStoredOnceAndAGapIsNotAcknowledged) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    EXPECT_EQ(bodyOf(postMove(a, 1, "first")), "QELGS2P:sys78put1@\n|");
    EXPECT_EQ(bodyOf(postMove(a, 1, "again")), "QELGS2P:sys78put1@\n|");
    EXPECT_EQ(bodyOf(postMove(a, 3, "third")), "QELGS2P|");
    EXPECT_EQ(bodyOf(postMove(a, 2, "second")), "QELGS2P:sys78put2@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 1)), "QELGS2P:sys69get1:sysNARfirst@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 2)), "QELGS2P:sys69get2:sysNARsecond@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 3)), "QELGS2P|");
}

TEST_F(ServerTest, StrangersMeetInOneGameAndAThirdStartsAnother) {
    const Joined a = joinedFrom(get("?action=join_with_stranger&game_id="));
    const Joined b = joinedFrom(get("?action=join_with_stranger&game_id="));
    const Joined c = joinedFrom(get("?action=join_with_stranger&game_id=" + a.gameId));
    EXPECT_EQ(a.player, 1);
    EXPECT_EQ(b.player, 2);
    EXPECT_EQ(b.gameId, a.gameId);
    EXPECT_EQ(c.player, 1);
    EXPECT_NE(c.gameId, a.gameId);
    // A private game is never given to a stranger.
    const Joined p = create();
    const Joined d = joinedFrom(get("?action=join_with_stranger&game_id="));
    EXPECT_NE(d.gameId, p.gameId);
}

TEST_F(ServerTest, APlayerWhoLeavesIsReportedToTheOther) {
    const Joined a = create();
    const Joined b = joinFriend(a.gameId);
    EXPECT_EQ(bodyOf(postMove(a, 1, "quit")), "QELGS2P:sys78put1@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 1)), "QELGS2P:sys69get1:sysNARquit@\n|");
    EXPECT_EQ(bodyOf(getMove(b, 2)), "QELGS2P:sys15Porquit@\n|");
    // The leave action, without a goodbye message.
    const Joined c = create();
    const Joined d = joinFriend(c.gameId);
    get("?action=leave&player_number=2&game_id=" + d.gameId + "&game_passcode=" + d.passcode);
    EXPECT_EQ(bodyOf(getMove(c, 1)), "QELGS2P:sys15Porquit@\n|");
}

TEST_F(ServerTest, FourPlayerScriptPollsByOwnAndPolledNumber) {
    const Joined a = joinedFrom(get("?action=create_for_friend", "/qel4p"));
    std::vector<Joined> others;
    for (int i = 0; i < 3; ++i) others.push_back(joinedFrom(get("?action=join_with_friend&game_id=" + a.gameId, "/qel4p")));
    EXPECT_EQ(others[2].player, 4);
    EXPECT_EQ(bodyOf(get("?action=join_with_friend&game_id=" + a.gameId, "/qel4p")).rfind("QELGS4P:sys15Por", 0), 0u);
    get("?action=post_move&player_number=3&game_id=" + a.gameId + "&game_passcode=" + others[1].passcode +
            "&comnd=Green%3Ahi&putnar=1",
        "/qel4p");
    const std::string body = bodyOf(get("?action=get_move&player_orig=1&player_number=3&game_id=" + a.gameId +
                                            "&game_passcode=" + a.passcode + "&getnar=1",
                                        "/qel4p"));
    EXPECT_EQ(body, "QELGS4P:sys69get1:sysNARGreen:hi@\n|");
}

} // namespace
} // namespace qel::testing
