// Whole matches at a four-seat table: a server and three clients over real loopback
// connections, each table on its own thread with its own poll reactor and virtual-clock host.
// All four must deal the same decks, see the same trick winners and end with the same scores.
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <thread>

#include "../support/four_match_agreement.h"
#include "net/headless_four_seat.h"

namespace qel::net {
namespace {

// Starts the server table on its own thread and waits up to 30 seconds for it to report its
// listening port through the promise, so no client dials before the port exists. The three clients
// then run on threads of their own, each writing only its own slot of the result array, and every
// thread is joined before the array is returned. Slot 0 always holds the server's result.
std::array<FourSeatResult, 4> playFour(FourSeatConfig base) {
    std::array<FourSeatResult, 4> out;
    std::promise<long> port;
    auto portReady = port.get_future();
    FourSeatConfig server = base;
    server.server = true;
    server.name = "Server";
    // The promise is captured by reference and outlives this callback, because the server thread
    // is joined before playFour returns.
    server.onListening = [&port](long p) { port.set_value(p); };
    std::thread serverThread([&] { out[0] = HeadlessFourSeat(server).run(); });
    // The server thread is joined before failing, so the std::thread is never destroyed while
    // still joinable; slots 1 to 3 are left default-constructed.
    if (portReady.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        serverThread.join();
        ADD_FAILURE() << "the server never listened";
        return out;
    }
    const long listening = portReady.get();
    std::vector<std::thread> clients;
    for (int c = 1; c <= 3; ++c) {
        FourSeatConfig client = base;
        client.server = false;
        client.port = listening;
        client.name = "Client" + std::to_string(c);
        // Each client gets its own seed: with the base seed of 11 the three clients get 112, 213
        // and 314.
        client.seed = base.seed + static_cast<std::uint64_t>(c) * 101;
        // The config is copied into the lambda because the loop variable is gone on the next pass;
        // out is taken by reference, which holds because every thread is joined before out is
        // returned.
        clients.emplace_back([&out, client, c] { out[static_cast<std::size_t>(c)] = HeadlessFourSeat(client).run(); });
    }
    for (auto& t : clients) t.join();
    serverThread.join();
    return out;
}

struct FourMatchCase {
    const char* name;
    GameKind game;
    bool variant;
    int whoGoesFirst;
};

class FourTableMatch : public ::testing::TestWithParam<FourMatchCase> {};

TEST_P(FourTableMatch, AllFourTablesAgreeOnDecksTricksAndScores) {
    const FourMatchCase& mc = GetParam();
    FourSeatConfig base;
    base.game = mc.game;
    base.variant = mc.variant;
    base.whoGoesFirst = mc.whoGoesFirst;
    base.seed = 11;
    base.giveUpSeconds = 60;
    const auto r = playFour(base);

    // Four tables, each on a distinct seat in the range 0 to 3, means every seat is taken exactly
    // once.
    std::array<bool, 4> seatTaken{};
    for (const FourSeatResult& seat : r) {
        ASSERT_TRUE(seat.connected);
        EXPECT_FALSE(seat.gaveUp) << seat.status << "\n" << seat.transcript;
        // ASSERT rather than EXPECT, so that matches[0] is never read from a table that recorded
        // no match.
        ASSERT_EQ(seat.matches.size(), 1u);
        ASSERT_GE(seat.mySeat, 0);
        ASSERT_LE(seat.mySeat, 3);
        EXPECT_FALSE(seatTaken[static_cast<std::size_t>(seat.mySeat)]) << "two tables on seat " << seat.mySeat;
        seatTaken[static_cast<std::size_t>(seat.mySeat)] = true;
    }
    qel::testing::expectSameMatch({&r[0].matches[0], &r[1].matches[0], &r[2].matches[0], &r[3].matches[0]});
    const FourMatchRecord& reference = r[0].matches[0];
    // A hand has ten cards per player, so no hand can record more than ten trick winners.
    for (const FourHandRecord& hand : reference.hands) EXPECT_LE(hand.trickWinners.size(), 10u);
    if (mc.game == GameKind::Briscola) {
        // For Briscola the leading pair must stop at exactly four games, not overshoot.
        EXPECT_EQ(std::max(reference.pairScore[0], reference.pairScore[1]), 4) << "a match is won with four games";
    } else if (mc.game == GameKind::Madrasso) {
        EXPECT_GT(std::max(reference.pairScore[0], reference.pairScore[1]), 400);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, FourTableMatch,
    ::testing::Values(FourMatchCase{"Briscola", GameKind::Briscola, false, 0},
                      FourMatchCase{"Tressette31", GameKind::Tressette, false, 2},
                      FourMatchCase{"Tressette41WithDeclarations", GameKind::Tressette, true, 4},
                      FourMatchCase{"Madrasso", GameKind::Madrasso, false, 1}),
    [](const ::testing::TestParamInfo<FourMatchCase>& info) { return std::string(info.param.name); });

// The declarations announced in the chat ("Name:* You:4 aces *"), in either language, as a
// computer's transcript holds them.
std::vector<std::string> announcedDeclarations(const std::string& transcript) {
    std::vector<std::string> out;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        // Only a computer's chat line carries ":* " after the name; the text after it is kept when
        // it opens with one of the four prefixes. For example "Name:* You:4 aces *" yields "You:4
        // aces *".
        const auto at = line.find(":* ");
        if (at == std::string::npos) continue;
        const std::string said = line.substr(at + 3);
        for (const char* prefix : {"You:", "2nd:", "Vi:", "Ini:"})
            if (said.rfind(prefix, 0) == 0) out.push_back(said);
    }
    return out;
}

TEST(FourTableMatchInCroatian, DeclarationsAreWordedInTheTablesLanguage) {
    FourSeatConfig base;
    base.game = GameKind::Tressette;
    base.variant = true;
    base.whoGoesFirst = 0;
    base.seed = 11;
    base.giveUpSeconds = 60;
    base.language = Language::Croatian;
    const auto r = playFour(base);

    // The count runs across all four transcripts, so one declaration seen on several tables counts
    // several times; the test needs only a count above zero.
    std::size_t declared = 0;
    for (const FourSeatResult& seat : r) {
        EXPECT_FALSE(seat.gaveUp) << seat.status;
        for (const std::string& said : announcedDeclarations(seat.transcript)) {
            ++declared;
            // In Croatian a declaration must open with "Vi:", and none of the English words below
            // may appear anywhere in it.
            EXPECT_EQ(said.rfind("Vi:", 0), 0u) << said;
            for (const char* english : {"aces", "twos", "threes", "w/o", "You:"})
                EXPECT_EQ(said.find(english), std::string::npos) << said;
        }
    }
    EXPECT_GT(declared, 0u) << "the match should hold at least one declaration";
}

} // namespace
} // namespace qel::net
