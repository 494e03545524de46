// The client against servers that misbehave: notices, closing years, wrong statuses, garbage,
// endless bodies and silence. It shows what the exchange says, gives up where it must, keeps
// polling where it must, and never grows without bound.
#include <gtest/gtest.h>

#include "gameserver/game_server_client.h"
#include "net/headless_four_seat.h"
#include "net/headless_seat.h"
#include "scripted_server.h"

namespace qel::gameserver {
namespace {

using qel::testing::okReply;
using qel::testing::ScriptedAnswer;
using qel::testing::ScriptedServer;

struct ClientBench {
    // Short channel, watchdog and leave times let stalls and timeouts happen within the test's
    // deadlines.
    explicit ClientBench(int port) {
        client.timing.channelMs = 5;
        client.timing.watchdogUnitMs = 40;
        client.timing.leaveLimitMs = 500;
        // The address file is fetched from the local scripted server.
        client.addressFolder = "http://127.0.0.1:" + std::to_string(port) + "/";
        // Keeps only the last message shown, and the tests wait for it to become non-empty.
        client.outputs.showMessage = [this](const std::string& m) { shown = m; };
        client.outputs.askGameId = [] { return std::optional<std::string>("AbC1234"); };
    }
    // Pumps the seat's host loop in 10 ms steps until done() holds, returning false once ms
    // milliseconds have passed.
    bool runUntil(const std::function<bool()>& done, int ms = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            seat.host.idle(10);
        }
        return true;
    }
    // The seat must be declared before the client, because members are built in declaration order
    // and the client takes the seat's table, link and sockets.
    net::HeadlessSeat seat{net::HeadlessSeatConfig{}};
    GameServerClient client{seat.table, seat.link, seat.sockets};
    std::string shown;
};

std::string addressFileFor(int port) {
    // Builds one address record: the local URL after S, the script path after $, then the method
    // letter G and version 1.1 after !.
    return okReply("QELGS2PShttp://127.0.0.1:" + std::to_string(port) + "$/qel2p!G1.1@\n|");
}

TEST(BadServer, AddressFileNoticesClosingYearsAndFailuresEndTheAttemptWithTheirText) {
    struct Case {
        const char* what;
        ScriptedAnswer answer;
        const char* shown;
    };
    // A notice shows its text after #, a year in braces closes the server, and a record without an
    // address is not found. Bad statuses, garbage, missing markers and bodies that never end all
    // give the install message.
    const Case cases[] = {
        {"notice", {okReply("QELGS2P#Closed for repairs@\n|")}, "Closed for repairs"},
        {"closing year", {okReply("QELGS2P{2001}@\n|")}, "Game Server is closed!"},
        {"no address", {okReply("QELGS2Phello@\n|")}, "Game Server not found!"},
        {"not found", {"HTTP/1.1 404 Not Found\r\n\r\n"},
         "Error! I dont't know where Game Server is! Try to install the newest version of QEL Pro."},
        {"garbage, then closed", {"\x01\x02 garbage"},
         "Error! I dont't know where Game Server is! Try to install the newest version of QEL Pro."},
        {"no marker", {okReply("<html>moved</html>|")},
         "Error! I dont't know where Game Server is! Try to install the newest version of QEL Pro."},
        {"endless body", {okReply("QELGS2P"), false, true},
         "Error! I dont't know where Game Server is! Try to install the newest version of QEL Pro."},
    };
    for (const Case& c : cases) {
        // A fresh server and client for each case, so that no attempt sees another's state.
        ScriptedServer server([&](const std::string&) { return c.answer; });
        ClientBench b(server.port());
        b.client.chooseGameServerEntry(CreatePrivate2);
        EXPECT_TRUE(b.runUntil([&] { return !b.shown.empty(); }, 20000)) << c.what;
        EXPECT_EQ(b.shown, c.shown) << c.what;
        // The attempt must end with no entry checked, a direct connection again and at most ten
        // requests, so there are no endless retries.
        EXPECT_EQ(b.client.checkedEntry(), -1) << c.what;
        EXPECT_EQ(b.seat.table.state().connectionKind, ConnectionKind::Direct) << c.what;
        EXPECT_LE(server.requests(), 10) << c.what;
    }
}

TEST(BadServer, AnAddressRecordWithAPortAndEqualsIsUsedAndTheJoinFollows) {
    std::string joinRequest;
    int port = 0;
    // The server's port is only known once it is built, so the lambda reads port by reference. It
    // is set before the client makes any request.
    ScriptedServer server([&](const std::string& request) -> ScriptedAnswer {
        if (request.find("QEL2_GameServer_92.txt") != std::string::npos)
            return {okReply("QELGS2PShttp://localhost:" + std::to_string(port) + "=$/qel2p!P1.1{2999}@\n|")};
        joinRequest = request;
        // The join reply carries a closing text, which must reach the transcript and end the
        // attempt.
        return {okReply("QELGS2P:sys15PorNo games today.@\n|")};
    });
    port = server.port();
    ClientBench b(port);
    // Only localhost resolves, and every other host fails, so the endpoint can come only from this
    // record.
    b.seat.sockets.setLookupFunction([](const std::string& host) {
        LookupResult r;
        if (host == "localhost") r.address = "127.0.0.1";
        else r.error = 11001;
        return r;
    });
    b.client.chooseGameServerEntry(CreatePrivate2);
    ASSERT_TRUE(b.runUntil([&] { return b.client.checkedEntry() < 0; }));
    EXPECT_EQ(b.client.endpoint().port, port);
    EXPECT_EQ(b.client.endpoint().host, "127.0.0.1") << "the address replaces the name after the first connection";
    EXPECT_EQ(joinRequest.rfind("POST /qel2p HTTP/1.1\r\n", 0), 0u) << joinRequest;
    EXPECT_NE(joinRequest.find("\r\n\r\naction=create_for_friend\r\n\r\n"), std::string::npos) << joinRequest;
    EXPECT_NE(b.seat.result.transcript.find("No games today."), std::string::npos);
}

// A server that joins the client and then answers its polls as the script says.
class PollingServer {
public:
    // Answers the address file, the game creation and every post_move itself. Every other request
    // is a poll, handed to the script with its 1-based count.
    explicit PollingServer(std::function<ScriptedAnswer(int poll)> polls)
        : polls_(std::move(polls)), server_([this](const std::string& r) { return answer(r); }) {}
    int port() const { return server_.port(); }
    // The counters are atomic because the server's thread counts while the test thread reads.
    std::atomic<int> polls{0};
    std::atomic<int> goodbyes{0};

private:
    ScriptedAnswer answer(const std::string& request) {
        if (request.find("QEL2_GameServer_92.txt") != std::string::npos) return {addressFileFor(server_.port())};
        if (request.find("action=create_for_friend") != std::string::npos)
            return {okReply("QELGS2P:sysgameIDAbC1234@\n:sysregpon3@\n:sysmaxpon5@\n:sysplayer_number1@\n:sysgamecodeP4ss@\n|")};
        if (request.find("action=post_move") != std::string::npos) {
            // A posted quit counts as one goodbye.
            if (request.find("comnd=quit") != std::string::npos) ++goodbyes;
            const auto at = request.find("putnar=");
            // Acknowledges each post by echoing the number after "putnar=", which is 7 characters
            // long.
            return {okReply("QELGS2P:sys78put" + std::to_string(std::atoi(request.c_str() + at + 7)) + "@\n|")};
        }
        // Pre-increment makes the first poll number 1.
        return polls_(++polls);
    }
    std::function<ScriptedAnswer(int)> polls_;
    ScriptedServer server_;
};

TEST(BadServer, SilentPollsAreRestartedByTheWatchdogWhichLengthensItsPeriodUpToTheMaximum) {
    PollingServer server([](int poll) -> ScriptedAnswer {
        // The first three polls get no reply, so only the watchdog can restart them. Each stall
        // lengthens the period from 3, up to the maximum of 5.
        if (poll <= 3) return {"", true};  // accepted, never answered
        return {okReply("QELGS2P:sys69get1:sysNAR* Play.@\n|")};
    });
    ClientBench b(server.port());
    b.client.chooseGameServerEntry(CreatePrivate2);
    ASSERT_TRUE(b.runUntil([&] { return b.client.gsJoined(); }));
    EXPECT_EQ(b.client.watchdogPeriod(), 3);
    ASSERT_TRUE(b.runUntil([&] { return b.client.gsPeerPresent(); }, 10000));
    EXPECT_EQ(b.client.watchdogPeriod(), 5) << "stalls lengthen the period, never beyond the maximum";
    // The fourth poll brings message 1, which makes the peer present and counts as exactly one
    // received.
    EXPECT_EQ(b.client.inReceived(), 1);
}

TEST(BadServer, BadPollRepliesAreAskedAgainAndOutOfSequenceMessagesAreNotDelivered) {
    PollingServer server([](int poll) -> ScriptedAnswer {
        switch (poll) {
        case 5: return {"HTTP/1.1 500 Internal Server Error\r\n\r\n"};
        // Message 5 is out of sequence, so its text "later" must never be delivered.
        case 1: return {okReply("QELGS2P:sys69get5:sysNARlater@\n|")};
        case 2: return {okReply("QELGS2P:sys69get1:sysNAR* Play.@\n|extra")};
        // The reply stops before its terminator.
        case 3: return {okReply("QELGS2P:sys69get1:sysNAR* Pl")};  // truncated
        case 4: return {okReply("QELGS2P"), false, true};
        default: return {okReply("QELGS2P:sys69get1:sysNAR* Play.@\n|")};
        }
    });
    ClientBench b(server.port());
    b.client.chooseGameServerEntry(CreatePrivate2);
    ASSERT_TRUE(b.runUntil([&] { return b.client.gsPeerPresent(); }, 15000));
    EXPECT_EQ(b.client.inReceived(), 1);
    // At least six polls show that the client kept polling after each bad reply until a good one
    // came.
    EXPECT_GE(server.polls.load(), 6);
    EXPECT_EQ(b.seat.result.transcript.find("later"), std::string::npos);
    EXPECT_TRUE(b.client.gsJoined());
}

TEST(BadServer, AClosingNoticeWhileJoinedSendsTheGoodbyeAndLeaves) {
    PollingServer server([](int poll) -> ScriptedAnswer {
        if (poll == 1) return {okReply("QELGS2P:sys69get1:sysNAR* Play.@\n|")};
        // Once joined, every later poll answers with a closing text.
        return {okReply("QELGS2P:sys15PorThe server goes down for the night.@\n|")};
    });
    ClientBench b(server.port());
    b.client.chooseGameServerEntry(CreatePrivate2);
    ASSERT_TRUE(b.runUntil([&] { return b.client.gsJoined(); }));
    ASSERT_TRUE(b.runUntil([&] { return b.client.checkedEntry() < 0; }, 10000));
    EXPECT_NE(b.seat.result.transcript.find("The server goes down for the night."), std::string::npos);
    // The client must post exactly one quit, however many closing replies arrive while it leaves.
    EXPECT_EQ(server.goodbyes.load(), 1) << "every closing reply taken while leaving made another goodbye";
    EXPECT_EQ(b.seat.table.state().connectionKind, ConnectionKind::Direct);
    // Leaving sets the abort flag and returns to a direct connection.
    EXPECT_TRUE(b.seat.table.state().abortFlag);
}

// Four players: a server that hands one seat's messages over again and out of their order.
// Each seat's messages are taken once, in their numbers' order, whatever the server repeats.
TEST(BadServer, FourPlayersTakeEachSeatsMessagesOnceAndInOrder) {
    // What the server answers to polls for player 2, one after another, whatever is asked for.
    const std::vector<std::string> fromTwo = {
        ":sys69get1:sysNARBob:one",   ":sys69get1:sysNARBob:one",  // replayed
        ":sys69get3:sysNARBob:three",                              // the second is missing
        ":sys69get2:sysNARBob:two",   ":sys69get3:sysNARBob:three", ":sys69get2:sysNARBob:two",
    };
    // Counts only the polls for player 2, which step through fromTwo in order, whatever message
    // number is asked for.
    std::atomic<int> pollsOfTwo{0};
    int port = 0;
    ScriptedServer server([&](const std::string& request) -> ScriptedAnswer {
        const auto reply = [](const std::string& records) { return ScriptedAnswer{okReply("QELGS4P" + records + "|")}; };
        if (request.find("QEL4_GameServer_79.txt") != std::string::npos)
            return reply("Shttp://127.0.0.1:" + std::to_string(port) + "$/qel4p!G1.1@\n");
        if (request.find("action=create_for_friend") != std::string::npos)
            return reply(":sysgameIDAbC1234@\n:sysregpon3@\n:sysmaxpon5@\n:sysplayer_number1@\n:sysgamecodeP4ss@\n");
        if (request.find("action=post_move") != std::string::npos) {
            const auto at = request.find("putnar=");
            return reply(":sys78put" + std::to_string(std::atoi(request.c_str() + at + 7)) + "@\n");
        }
        // The trailing & keeps the match to exactly player 2, since the query goes on with
        // &game_id.
        if (request.find("player_number=2&") != std::string::npos) {
            const auto n = static_cast<std::size_t>(pollsOfTwo++);
            if (n < fromTwo.size()) return reply(fromTwo[n] + "@\n");
        }
        // Any other request gets a reply with no records.
        return reply("");
    });
    port = server.port();
    net::FourSeatConfig config;
    config.server = true;
    config.name = "Anna";
    net::HeadlessFourSeat seat(config);
    GameServerClient client(seat.table, seat.link, seat.sockets);
    client.timing.channelMs = 5;
    client.addressFolder = "http://127.0.0.1:" + std::to_string(port) + "/";
    client.outputs.askName = [] { return std::optional<std::string>("Anna"); };
    client.chooseGameServerEntry(CreatePrivate4);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs two polls past the script's end, so every scripted reply, repeats included, has been
    // taken.
    while (pollsOfTwo < static_cast<int>(fromTwo.size()) + 2 && std::chrono::steady_clock::now() < until)
        seat.host.idle(10);
    ASSERT_TRUE(client.gsJoined());
    // Six replies carry only three distinct numbers, so exactly three messages are taken.
    EXPECT_EQ(client.inReceivedFrom(2), 3);
    const std::string& chat = seat.result.transcript;
    const auto one = chat.find("Bob:one"), two = chat.find("Bob:two"), three = chat.find("Bob:three");
    ASSERT_NE(three, std::string::npos) << chat;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // Each line appears once when its first and last positions in the transcript agree.
    for (const char* line : {"Bob:one", "Bob:two", "Bob:three"})
        EXPECT_EQ(chat.find(line), chat.rfind(line)) << line << " taken twice:\n" << chat;
}

} // namespace
} // namespace qel::gameserver
