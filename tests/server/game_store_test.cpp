// The storage suite, run against both stores: SQLite in a temporary file and PostgreSQL in a
// throwaway cluster of the test's own. The PostgreSQL cases also use two stores on the same
// database, as two server processes do.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "../support/postgres_cluster.h"
#include "core/postgres_store.h"
#include "core/sqlite_store.h"

namespace qel::gs {
namespace {

using testing::PostgresCluster;

PostgresCluster& cluster() {
    static PostgresCluster c;
    return c;
}

// A backend hands out stores on one fresh database; a second store is a second process.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<GameStore> open() = 0;
};

class SqliteBackend : public Backend {
public:
    SqliteBackend() {
        char pattern[] = "/tmp/qel-store-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~SqliteBackend() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::unique_ptr<GameStore> open() override { return std::make_unique<SqliteStore>(dir_ + "/games.db"); }

private:
    std::string dir_;
};

class PostgresBackend : public Backend {
public:
    PostgresBackend() : uri_(cluster().freshDatabase()) {}
    std::unique_ptr<GameStore> open() override { return std::make_unique<PostgresStore>(uri_, 4); }

private:
    std::string uri_;
};

struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>()> make;
    bool severalProcesses;  // SQLite serves one process: its racers share one store
};

class GameStoreSuite : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        backend = GetParam().make();
        store = backend->open();
    }

    GameRecord game(const std::string& id, int seats = 2, bool isPublic = false, std::int64_t created = 100) {
        GameRecord g;
        g.id = id;
        g.seats = seats;
        g.isPublic = isPublic;
        g.passcodes[0] = "code1" + id;
        g.created = g.lastActive = created;
        return g;
    }

    std::unique_ptr<Backend> backend;
    std::unique_ptr<GameStore> store;
};

TEST_P(GameStoreSuite, AGameIsStoredOnceAndReadBackWhole) {
    GameRecord g = game("AAAAAAA", 4, true, 123);
    EXPECT_TRUE(store->insertGame(g));
    EXPECT_FALSE(store->insertGame(game("AAAAAAA")));
    const auto back = store->findGame("AAAAAAA");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seats, 4);
    EXPECT_TRUE(back->isPublic);
    EXPECT_EQ(back->passcodes, g.passcodes);
    EXPECT_EQ(back->created, 123);
    EXPECT_EQ(back->takenSeats(), 1);
    EXPECT_FALSE(back->finished());
    EXPECT_FALSE(store->findGame("BBBBBBB"));
    EXPECT_FALSE(store->findGame("' OR 1=1 --"));
    EXPECT_EQ(store->gameCount(), 1);
}

TEST_P(GameStoreSuite, SeatsAreGivenInOrderUntilFullAndNotAfterALeave) {
    store->insertGame(game("FOURSTS", 4));
    EXPECT_EQ(store->claimSeat("FOURSTS", "b", 101), 2);
    EXPECT_EQ(store->claimSeat("FOURSTS", "c", 102), 3);
    EXPECT_EQ(store->claimSeat("FOURSTS", "d", 103), 4);
    EXPECT_EQ(store->claimSeat("FOURSTS", "e", 104), 0);
    EXPECT_EQ(store->claimSeat("NOSUCHG", "x", 104), 0);
    const auto back = store->findGame("FOURSTS");
    EXPECT_EQ(back->passcodes[3], "d");
    EXPECT_EQ(back->lastActive, 103);

    store->insertGame(game("LEFTGAM"));
    store->markLeft("LEFTGAM", 1, 110);
    EXPECT_EQ(store->claimSeat("LEFTGAM", "b", 111), 0);
    EXPECT_TRUE(store->findGame("LEFTGAM")->left[0]);
}

TEST_P(GameStoreSuite, StrangersGetTheOldestOpenPublicGameOfTheirSize) {
    store->insertGame(game("NEWPUBL", 2, true, 300));
    store->insertGame(game("OLDPUBL", 2, true, 200));
    store->insertGame(game("PRIVATE", 2, false, 100));
    store->insertGame(game("FOURPUB", 4, true, 50));
    store->insertGame(game("GONEPUB", 2, true, 10));
    store->markLeft("GONEPUB", 1, 20);
    const auto first = store->claimPublicSeat(2, "", "s1", 400);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::make_pair(std::string("OLDPUBL"), 2));
    // The game the stranger played last is skipped.
    EXPECT_EQ(store->claimPublicSeat(2, "NEWPUBL", "s2", 401), std::nullopt);
    EXPECT_EQ(store->claimPublicSeat(2, "", "s3", 402), std::make_optional(std::make_pair(std::string("NEWPUBL"), 2)));
    EXPECT_EQ(store->claimPublicSeat(2, "", "s4", 403), std::nullopt);
    EXPECT_EQ(store->claimPublicSeat(4, "", "s5", 404), std::make_optional(std::make_pair(std::string("FOURPUB"), 2)));
}

TEST_P(GameStoreSuite, MessagesAreNumberedPerSenderWithDuplicatesGapsAndALimit) {
    store->insertGame(game("MSGGAME"));
    const std::string raw = std::string("<< :\xE8" "a\xF0 with a NUL \0 inside", 26);
    struct Case {
        int sender;
        std::int64_t seq;
        std::string body;
        PostOutcome expected;
    };
    const Case cases[] = {
        {1, 1, raw, PostOutcome::Stored},          {1, 1, "again", PostOutcome::Duplicate},
        {1, 3, "third", PostOutcome::Gap},         {2, 1, "other sender", PostOutcome::Stored},
        {1, 2, "second", PostOutcome::Stored},     {2, 2, "over the limit", PostOutcome::Full},
        {2, 1, "still a duplicate", PostOutcome::Duplicate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store->appendMessage("MSGGAME", c.sender, c.seq, c.body, 3, 500), c.expected)
            << c.sender << "/" << c.seq;
    EXPECT_EQ(store->appendMessage("NOSUCHG", 1, 1, "x", 3, 500), PostOutcome::NoGame);
    EXPECT_EQ(store->message("MSGGAME", 1, 1), raw);
    EXPECT_EQ(store->message("MSGGAME", 1, 2), "second");
    EXPECT_EQ(store->message("MSGGAME", 2, 1), "other sender");
    EXPECT_EQ(store->message("MSGGAME", 1, 3), std::nullopt);
    EXPECT_EQ(store->findGame("MSGGAME")->lastActive, 500);
}

TEST_P(GameStoreSuite, CleanupRemovesFinishedAndIdleGamesWithTheirMessages) {
    store->insertGame(game("FINOLD1", 2, false, 100));
    store->insertGame(game("FINNEW1", 2, false, 100));
    store->insertGame(game("IDLEOLD", 2, false, 50));
    store->insertGame(game("PLAYING", 2, false, 100));
    store->appendMessage("FINOLD1", 1, 1, "bye", 10, 100);
    store->markLeft("FINOLD1", 1, 100);
    store->markLeft("FINNEW1", 1, 200);
    EXPECT_EQ(store->removeOldGames(150, 60), 2);
    EXPECT_FALSE(store->findGame("FINOLD1"));
    EXPECT_FALSE(store->findGame("IDLEOLD"));
    EXPECT_TRUE(store->findGame("FINNEW1"));
    EXPECT_TRUE(store->findGame("PLAYING"));
    EXPECT_EQ(store->message("FINOLD1", 1, 1), std::nullopt);
    // A game made again under the old id starts with no messages.
    store->insertGame(game("FINOLD1"));
    EXPECT_EQ(store->appendMessage("FINOLD1", 1, 1, "new", 10, 300), PostOutcome::Stored);
}

TEST_P(GameStoreSuite, WhenASeatWasLastSeenIsKeptPerSeatNeverGoesBackAndGoesWithItsGame) {
    const auto second = backend->open();
    store->insertGame(game("SEENGAM", 4));
    EXPECT_EQ(store->lastSeen("SEENGAM", 1), 0) << "never noted";
    store->noteSeen("SEENGAM", 1, 200);
    second->noteSeen("SEENGAM", 1, 150);  // a slower process writes an older time
    store->noteSeen("SEENGAM", 3, 210);
    EXPECT_EQ(second->lastSeen("SEENGAM", 1), 200);
    EXPECT_EQ(store->lastSeen("SEENGAM", 3), 210);
    EXPECT_EQ(store->lastSeen("SEENGAM", 2), 0);
    store->markLeft("SEENGAM", 1, 220);
    EXPECT_EQ(store->removeOldGames(300, 0), 1);
    store->insertGame(game("SEENGAM", 4));
    EXPECT_EQ(store->lastSeen("SEENGAM", 3), 0) << "a game made again under the old id starts unseen";
}

TEST_P(GameStoreSuite, TwoStoresOnOneDatabaseSeeEachOthersWork) {
    const auto second = backend->open();
    store->insertGame(game("SHARED1"));
    EXPECT_EQ(second->claimSeat("SHARED1", "b", 101), 2);
    EXPECT_EQ(store->appendMessage("SHARED1", 1, 1, "from one", 10, 102), PostOutcome::Stored);
    EXPECT_EQ(second->appendMessage("SHARED1", 1, 1, "replayed to two", 10, 103), PostOutcome::Duplicate);
    EXPECT_EQ(second->message("SHARED1", 1, 1), "from one");
    EXPECT_EQ(store->findGame("SHARED1")->passcodes[1], "b");
}

// The creation limit is counted in the database: two stores (two processes) share it.
TEST_P(GameStoreSuite, CreationsPerAddressAreCountedForAMinuteAcrossStores) {
    const auto second = backend->open();
    struct Case {
        GameStore* store;
        const char* address;
        std::int64_t now;
        bool allowed;
    };
    const Case cases[] = {
        {store.get(), "192.0.2.1", 1000, true},   {second.get(), "192.0.2.1", 1010, true},
        {store.get(), "192.0.2.1", 1020, false},  {second.get(), "192.0.2.2", 1020, true},
        {second.get(), "192.0.2.1", 1059, false}, {store.get(), "192.0.2.1", 1060, true},  // the first is a minute old
        {second.get(), "192.0.2.1", 1061, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.store->noteCreation(c.address, c.now, 2), c.allowed) << c.address << " at " << c.now;
}

// Many threads (on two stores where the backend serves several processes) race for the same
// seats and message numbers: every seat goes to exactly one, every number is stored once.
TEST_P(GameStoreSuite, RacingStoresNeverGiveASeatOrANumberTwice) {
    const auto second = backend->open();
    store->insertGame(game("RACEGAM", 4));
    for (int i = 0; i < 10; ++i) store->insertGame(game("PUBLIC" + std::to_string(i), 2, true, 100 + i));
    std::atomic<int> seatsWon{0};
    std::atomic<int> publicWon{0};
    std::atomic<int> stored{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            GameStore& s = t % 2 && GetParam().severalProcesses ? *second : *store;
            if (s.claimSeat("RACEGAM", "t" + std::to_string(t), 200) != 0) ++seatsWon;
            for (int k = 0; k < 3; ++k)
                if (s.claimPublicSeat(2, "", "p" + std::to_string(t), 200)) ++publicWon;
            for (std::int64_t seq = 1; seq <= 20; ++seq)
                if (s.appendMessage("RACEGAM", 1, seq, "m" + std::to_string(seq), 1000, 200) == PostOutcome::Stored)
                    ++stored;
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(seatsWon, 3);
    EXPECT_EQ(publicWon, 10);
    EXPECT_EQ(stored, 20);
    std::set<std::string> holders;
    const auto g = store->findGame("RACEGAM");
    for (const auto& p : g->passcodes) holders.insert(p);
    EXPECT_EQ(holders.size(), 4u);
    for (std::int64_t seq = 1; seq <= 20; ++seq) EXPECT_EQ(store->message("RACEGAM", 1, seq), "m" + std::to_string(seq));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, GameStoreSuite,
    ::testing::Values(BackendCase{"SQLite", [] { return std::unique_ptr<Backend>(std::make_unique<SqliteBackend>()); }, false},
                      BackendCase{"PostgreSQL",
                                  [] { return std::unique_ptr<Backend>(std::make_unique<PostgresBackend>()); }, true}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });

TEST(DatabaseAddress, ThePasswordIsNeverShown) {
    struct Case {
        const char* uri;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://qel:s3cret@db.example:5432/games", "postgresql://qel:***@db.example:5432/games"},
        {"postgresql://qel@127.0.0.1/games?password=s3cret&sslmode=require",
         "postgresql://qel@127.0.0.1/games?password=***&sslmode=require"},
        {"postgresql://db.example/games", "postgresql://db.example/games"},
        {"host=db user=qel password=s3cret dbname=games", "host=db user=qel password=*** dbname=games"},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutPassword(c.uri), c.shown) << c.uri;
}

} // namespace
} // namespace qel::gs
