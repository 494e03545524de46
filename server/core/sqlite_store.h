#pragma once
// GameStore on one SQLite file in write-ahead-log mode. One connection behind a mutex: every
// call is short, and a commit is on disk (in the log) before the call returns, so a server
// killed at any moment keeps everything it acknowledged.
#include <map>
#include <mutex>
#include <string>

#include "core/game_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qel::gs {

class SqliteStore : public GameStore {
public:
    // Opens or creates the file; throws std::runtime_error with SQLite's text on failure.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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
    class Statement;
    void exec(const char* sql);
    sqlite3_stmt* prepared(const char* sql);
    std::optional<GameRecord> findGameLocked(const std::string& id);
    int claimSeatLocked(const GameRecord& game, const std::string& passcode, std::int64_t now);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

} // namespace qel::gs
