// Whole matches of two headless tables through a real qel-gameserver on loopback: each table
// on its own thread with its own reactor, the polling intervals shortened, and the server
// killed and started again in the middle of a match.
#include "../support/gameserver_process.h"
#include "match_harness.h"

namespace qel::gameserver {
namespace {

struct MatchCase {
    const char* name;
    GameKind game;
};

class GameServerMatch : public ::testing::TestWithParam<MatchCase> {
protected:
    HeadlessSeatConfig configWithSeed(std::uint64_t seed) const {
        HeadlessSeatConfig config;
        config.game = GetParam().game;
        config.seed = seed;
        config.giveUpSeconds = 240;
        return config;
    }
};

TEST_P(GameServerMatch, TwoTablesPlayAWholeMatchThroughTheServerAndAgree) {
    qel::testing::GameServerProcess server;
    const HeadlessSeatConfig config = configWithSeed(31);
    expectMirroredMatches(playThroughServer(config, server.port()), GetParam().game);
}

TEST_P(GameServerMatch, AServerKilledAndStartedAgainMidMatchLosesNothing) {
    qel::testing::GameServerProcess server;
    const HeadlessSeatConfig config = configWithSeed(57);
    const Pair p = playThroughServer(config, server.port(), [&server] {
        server.kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        server.restart();
    });
    expectMirroredMatches(p, GetParam().game);
}

TEST_P(GameServerMatch, TwoStrangersMeetThroughTheServerAndPlayAWholeMatch) {
    qel::testing::GameServerProcess server;
    const HeadlessSeatConfig config = configWithSeed(73);
    expectMirroredMatches(playThroughServer(config, server.port(), {}, true), GetParam().game, "* Public Game (2P)");
}

INSTANTIATE_TEST_SUITE_P(Games, GameServerMatch,
                         ::testing::Values(MatchCase{"Briscola", GameKind::Briscola},
                                           MatchCase{"Tressette", GameKind::Tressette},
                                           MatchCase{"Madrasso", GameKind::Madrasso}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::gameserver
