#pragma once
// GameStore on a PostgreSQL database through libpq, for several server processes sharing the
// same games. Every change runs in one transaction that locks the game's row first, so two
// processes never hand out the same seat or message number; nothing lives in this process
// beyond the open connections.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/game_store.h"

typedef struct pg_conn PGconn;

namespace qel::gs {

class PostgresStore : public GameStore {
public:
    // uri: "postgresql://user@host:port/database" or any libpq connection string. Creates the
    // tables when missing; throws std::runtime_error with the server's text on failure.
    explicit PostgresStore(const std::string& uri, int connections = 8);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    bool insertGame(const GameRecord& game) override;
    std::optional<GameRecord> findGame(const std::string& id) override;
    int claimSeat(const std::string& id, const std::string& passcode, std::int64_t now) override;
    std::optional<std::pair<std::string, int>> claimPublicSeat(int seats, const std::string& excludeId,
                                                                const std::string& passcode,
                                                                std::int64_t now) override;
    PostOutcome appendMessage(const std::string& id, int sender, std::int64_t seq, const std::string& text,
                              std::int64_t maxPerGame, std::int64_t now) override;
    std::optional<std::string> message(const std::string& id, int sender, std::int64_t seq) override;
    void markLeft(const std::string& id, int seat, std::int64_t now) override;
    void noteSeen(const std::string& id, int seat, std::int64_t now) override;
    std::int64_t lastSeen(const std::string& id, int seat) override;
    std::int64_t gameCount() override;
    bool noteCreation(const std::string& address, std::int64_t now, int perMinute) override;
    std::int64_t removeOldGames(std::int64_t finishedBefore, std::int64_t idleBefore) override;

private:
    class Connection;
    class Lease;
    Lease lease();
    void giveBack(std::unique_ptr<Connection> c);

    std::string uri_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int unopened_ = 0;
};

// The address of a database to show in a log: the password, if any, left out.
std::string withoutPassword(const std::string& uri);

} // namespace qel::gs
