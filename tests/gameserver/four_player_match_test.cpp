// Whole four-player matches through a real qel-gameserver on loopback: four headless tables,
// each on its own thread with its own reactor, create and join a private game (or meet as
// strangers), are approved in player 1's lobby and play every game to its end.
#include "../support/gameserver_process.h"
#include "four_match_harness.h"
#include "texts/language.h"

namespace qel::gameserver {
namespace {

struct FourCase {
    const char* name;
    GameKind game;
    bool variant;
    int whoGoesFirst;
};

class FourThroughServer : public ::testing::TestWithParam<FourCase> {
protected:
    FourSeatConfig config(std::uint64_t seed) const {
        FourSeatConfig c;
        c.game = GetParam().game;
        c.variant = GetParam().variant;
        c.whoGoesFirst = GetParam().whoGoesFirst;
        c.seed = seed;
        c.giveUpSeconds = 300;
        return c;
    }
};

TEST_P(FourThroughServer, FourTablesPlayAWholeMatchAndAgreeOnEveryScore) {
    qel::testing::GameServerProcess server;
    const auto r = playFourThroughServer(config(17), server.port());
    expectFourAgree(r);
    const std::string heading = "* Private game (4P)\r\n* GameID:" + r[0].gameId;
    for (const FourSeatOutcome& o : r) {
        const std::string& t = o.result.transcript;
        EXPECT_NE(t.find(heading), std::string::npos) << t;
        // The greetings of the three others show once, when the third is in.
        const std::size_t play = t.find("* Play.");
        EXPECT_NE(play, std::string::npos) << t;
        EXPECT_EQ(t.find("* Play.", play + 1), std::string::npos) << t;
    }
    EXPECT_EQ(r[0].playerNumber, 1);
    EXPECT_NE(r[0].result.transcript.find("* Wait for other players to join (signal Play)."), std::string::npos);
    EXPECT_NE(r[0].result.transcript.find("Seat2:*connected*"), std::string::npos) << r[0].result.transcript;
    EXPECT_NE(r[1].result.transcript.find("* You are the client player."), std::string::npos);
    const net::FourMatchRecord& m = r[0].result.matches[0];
    if (GetParam().game == GameKind::Briscola) {
        EXPECT_EQ(std::max(m.pairScore[0], m.pairScore[1]), 4);
    }
}

TEST(FourStrangers, MeetAndPlayAWholeMatchUnderTheNamesOfTheirNumbers) {
    qel::testing::GameServerProcess server;
    FourSeatConfig config;
    config.seed = 23;
    config.giveUpSeconds = 300;
    const auto r = playFourThroughServer(config, server.port(), true);
    expectFourAgree(r);
    const char* names[] = {"Server", "Blue", "Green", "Grey"};
    for (const FourSeatOutcome& o : r) {
        ASSERT_GE(o.playerNumber, 1);
        const std::string name = names[o.playerNumber - 1];
        EXPECT_EQ(o.name, name);
        EXPECT_NE(o.result.transcript.find("* Public Game (4P)\r\n* GameID:" + r[0].gameId), std::string::npos);
        EXPECT_NE(o.result.transcript.find("* Your nickname is " + name + "."), std::string::npos) << o.result.transcript;
    }
}

// The server's marks in the chat ("connected", "from server") are Croatian in a private game
// when Croatian is chosen, and stay English in a game with strangers.
TEST(FourThroughServerInCroatian, TheServersChatMarksAreEnglishOnlyWithStrangers) {
    struct Case {
        const char* name;
        bool strangers;
        const char* expected;
        const char* absent;
    };
    const Case cases[] = {
        {"a private game", false, " spojen*(*od servera*)", "(*from server*)"},
        {"a game with strangers", true, " connected*(*from server*)", "od servera"},
    };
    setCurrentLanguage(Language::Croatian);
    struct BackToEnglish {
        ~BackToEnglish() { setCurrentLanguage(Language::English); }
    } backToEnglish;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel::testing::GameServerProcess server;
        FourSeatConfig config;
        config.seed = 29;
        config.giveUpSeconds = 300;
        config.language = Language::Croatian;
        const auto r = playFourThroughServer(config, server.port(), c.strangers);
        expectFourAgree(r);
        int marked = 0;  // the three who are not player 1 receive the server's lines
        for (const FourSeatOutcome& o : r) {
            const std::string& t = o.result.transcript;
            if (t.find(c.expected) != std::string::npos) ++marked;
            EXPECT_EQ(t.find(c.absent), std::string::npos) << t;
        }
        EXPECT_EQ(marked, 3) << r[1].result.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, FourThroughServer,
                         ::testing::Values(FourCase{"Briscola", GameKind::Briscola, false, 0},
                                           FourCase{"Tressette31", GameKind::Tressette, false, 2},
                                           FourCase{"Tressette41WithDeclarations", GameKind::Tressette, true, 4},
                                           FourCase{"Madrasso", GameKind::Madrasso, false, 1}),
                         [](const ::testing::TestParamInfo<FourCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::gameserver
