// Two qel-gameserver processes on one PostgreSQL database behind nginx, set up as the README
// shows: the two tables' requests alternate between the processes, so a post taken by one
// process is fetched through the other. One process is killed mid-match and the other carries
// the game on.
#include "../support/gameserver_process.h"
#include "../support/postgres_cluster.h"
#include "../support/nginx_balancer.h"
#include "match_harness.h"

namespace qel::gameserver {
namespace {

using qel::testing::GameServerProcess;
using qel::testing::PostgresCluster;
using qel::testing::NginxBalancer;

struct TwoProcesses {
    PostgresCluster cluster;
    std::string database = cluster.freshDatabase();
    GameServerProcess first{{"--db", database}};
    GameServerProcess second{{"--db", database}};
    NginxBalancer balancer{{first.port(), second.port()}};
};

HeadlessSeatConfig matchConfig(GameKind game, unsigned seed) {
    HeadlessSeatConfig config;
    config.game = game;
    config.seed = seed;
    config.giveUpSeconds = 240;
    return config;
}

TEST(TwoServerProcesses, RequestsAlternatingBetweenThemCarryAWholeMatchAndBothTablesAgree) {
    for (const GameKind game : {GameKind::Tressette, GameKind::Briscola}) {
        TwoProcesses servers;
        expectMirroredMatches(playThroughServer(matchConfig(game, 41), servers.balancer.port()), game);
        // Both processes took a fair share of the match's requests.
        const long long a = servers.balancer.served(0);
        const long long b = servers.balancer.served(1);
        EXPECT_GT(a, 50);
        EXPECT_LT(std::abs(a - b), (a + b) / 4) << a << " / " << b;
    }
}

TEST(TwoServerProcesses, OneKilledMidMatchTheOtherCarriesTheMatchToItsEnd) {
    TwoProcesses servers;
    long long firstAtKill = 0;
    long long secondAtKill = 0;
    const Pair p = playThroughServer(matchConfig(GameKind::Madrasso, 63), servers.balancer.port(), [&] {
        servers.first.kill();
        // nginx logs a request once answered: whatever the killed process answered is logged now.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        firstAtKill = servers.balancer.served(0);
        secondAtKill = servers.balancer.served(1);
    });
    expectMirroredMatches(p, GameKind::Madrasso);
    EXPECT_GT(firstAtKill, 20) << "both processes served the match before the kill";
    EXPECT_GT(secondAtKill, 20);
    EXPECT_EQ(servers.balancer.served(0), firstAtKill) << "the killed process took no more requests";
    EXPECT_GT(servers.balancer.served(1) - secondAtKill, 50) << "the other carried the rest of the match";
}

} // namespace
} // namespace qel::gameserver
