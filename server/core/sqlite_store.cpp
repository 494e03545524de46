// The SQLite GameStore. Every statement is stepped to its end and reset at once, so no reader
// holds the write-ahead log open and checkpoints can trim it.
#include "core/sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace qel::gs {
namespace {

// The schema runs on every open, and IF NOT EXISTS makes it a no-op on an existing file. A seat's
// passcode column holds '' while the seat is free. Bit seat-1 of left_mask is set for each seat
// that left. message_count is raised in the same transaction as each message insert. games_open
// serves claimPublicSeat's search, which is ordered by created.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS games (
    id TEXT PRIMARY KEY,
    public INTEGER NOT NULL,
    seats INTEGER NOT NULL,
    p1 TEXT NOT NULL DEFAULT '', p2 TEXT NOT NULL DEFAULT '',
    p3 TEXT NOT NULL DEFAULT '', p4 TEXT NOT NULL DEFAULT '',
    left_mask INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL,
    last_active INTEGER NOT NULL,
    message_count INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS games_open ON games(public, seats, left_mask, created);
CREATE TABLE IF NOT EXISTS messages (
    game_id TEXT NOT NULL,
    sender INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    body BLOB NOT NULL,
    PRIMARY KEY (game_id, sender, seq)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS seen (
    game_id TEXT NOT NULL,
    seat INTEGER NOT NULL,
    at INTEGER NOT NULL,
    PRIMARY KEY (game_id, seat)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS creations (address TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS creations_at ON creations(at);
CREATE INDEX IF NOT EXISTS creations_address ON creations(address, at);
)sql";

// Expects seat 1 to 4. The returned name is pasted into SQL text, so it must come from this table.
const char* seatColumn(int seat) {
    static const char* names[] = {"p1", "p2", "p3", "p4"};
    return names[seat - 1];
}

} // namespace

// One use of a cached statement: binds, steps, and always resets when it goes.
class SqliteStore::Statement {
public:
    explicit Statement(sqlite3_stmt* s) : s_(s) {}
    // Reset runs even when step throws, so a cached statement is never left mid-step holding a
    // read open. Clearing the bindings keeps one call's values from reaching the next.
    ~Statement() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be destroyed before the
        // step.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // As a blob, the message body is stored byte for byte with no text encoding applied.
    Statement& bindBlob(int i, const std::string& v) {
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    // True while a row is there; false at the end. Errors throw.
    bool step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s_)));
    }
    // Steps to the end, as every statement must be.
    void run() {
        while (step()) {
        }
    }
    std::int64_t integer(int col) { return sqlite3_column_int64(s_, col); }
    std::string text(int col) {
        // Reading through the blob accessor returns text and blob columns byte for byte. A NULL or
        // zero-length value gives an empty string.
        const void* p = sqlite3_column_blob(s_, col);
        const int n = sqlite3_column_bytes(s_, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* s_;
};

SqliteStore::SqliteStore(const std::string& path) {
    // NOMUTEX leaves locking to mutex_, which serialises every use of this single connection.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still return a handle that carries the error text, so the text is read
        // before closing. A null handle means allocation failed.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    // A file locked by another process is retried for up to 5 seconds before the statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    // The log is written before a commit returns: a killed process loses nothing it
    // acknowledged. Only a power failure could take the last commits back.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec(schema);
}

SqliteStore::~SqliteStore() {
    // Every cached statement is finalized first, because sqlite3_close refuses a connection whose
    // statements are still open.
    for (auto& [sql, s] : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
}

// sqlite3_exec runs several semicolon-separated statements, which the schema needs. SQLite's
// message is copied and freed before the throw.
void SqliteStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

// The cache is keyed by the pointer to the SQL, not by its text. Only string literals with a fixed
// address belong here, and each distinct literal gets its own entry. PERSISTENT marks the
// statement as long-lived.
sqlite3_stmt* SqliteStore::prepared(const char* sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    statements_[sql] = s;
    return s;
}

bool SqliteStore::insertGame(const GameRecord& game) {
    std::lock_guard lock(mutex_);
    // OR IGNORE turns an existing id into no change. changes() == 1 therefore tells whether this
    // call created the game, and a duplicate id returns false.
    Statement s(prepared("INSERT OR IGNORE INTO games (id, public, seats, p1, p2, p3, p4, created, last_active) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    s.bind(1, game.id).bind(2, std::int64_t{game.isPublic}).bind(3, std::int64_t{game.seats});
    // Passcodes p1..p4 go to parameters 4..7.
    for (int i = 0; i < MaxSeats; ++i) s.bind(4 + i, game.passcodes[static_cast<std::size_t>(i)]);
    s.bind(8, game.created).bind(9, game.lastActive);
    s.run();
    return sqlite3_changes(db_) == 1;
}

// The caller holds mutex_. id is the primary key, so the loop sees at most one row, and no row
// gives nullopt.
std::optional<GameRecord> SqliteStore::findGameLocked(const std::string& id) {
    Statement s(prepared("SELECT public, seats, p1, p2, p3, p4, left_mask, created, last_active "
                         "FROM games WHERE id = ?"));
    s.bind(1, id);
    std::optional<GameRecord> game;
    while (s.step()) {
        GameRecord g;
        g.id = id;
        g.isPublic = s.integer(0) != 0;
        g.seats = static_cast<int>(s.integer(1));
        for (int i = 0; i < MaxSeats; ++i) g.passcodes[static_cast<std::size_t>(i)] = s.text(2 + i);
        const std::int64_t mask = s.integer(6);
        // Bit i is seat i+1, so a mask of 5 marks seats 1 and 3 as left.
        for (int i = 0; i < MaxSeats; ++i) g.left[static_cast<std::size_t>(i)] = (mask >> i) & 1;
        g.created = s.integer(7);
        g.lastActive = s.integer(8);
        game = g;
    }
    return game;
}

std::optional<GameRecord> SqliteStore::findGame(const std::string& id) {
    std::lock_guard lock(mutex_);
    return findGameLocked(id);
}

// Tries only the first seat that is empty in the given record. If the guarded UPDATE finds that
// seat taken meanwhile, it returns 0 instead of trying the next one. 0 also means no seat was
// free.
int SqliteStore::claimSeatLocked(const GameRecord& game, const std::string& passcode, std::int64_t now) {
    for (int seat = 1; seat <= game.seats; ++seat) {
        if (!game.passcodes[static_cast<std::size_t>(seat - 1)].empty()) continue;
        // Guarded by the empty passcode as well, should another process share the file.
        const std::string sql = std::string("UPDATE games SET ") + seatColumn(seat) +
                                " = ?, last_active = ? WHERE id = ? AND " + seatColumn(seat) + " = ''";
        // The SQL text is built at run time, so it cannot go through prepared(), whose cache is
        // keyed by literal addresses. It is prepared here and finalized after the scoped Statement
        // has reset it.
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        {
            Statement s(raw);
            s.bind(1, passcode).bind(2, now).bind(3, game.id);
            s.run();
        }
        sqlite3_finalize(raw);
        // sqlite3_changes still counts this UPDATE's rows after the finalize.
        return sqlite3_changes(db_) == 1 ? seat : 0;
    }
    return 0;
}

int SqliteStore::claimSeat(const std::string& id, const std::string& passcode, std::int64_t now) {
    std::lock_guard lock(mutex_);
    const auto game = findGameLocked(id);
    // Unknown or finished games yield 0.
    if (!game || game->finished()) return 0;
    return claimSeatLocked(*game, passcode, now);
}

std::optional<std::pair<std::string, int>> SqliteStore::claimPublicSeat(int seats, const std::string& excludeId,
                                                                         const std::string& passcode,
                                                                         std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::string id;
    {
        // Picks the oldest public game of the requested size, other than excludeId, in which no
        // one has left and a seat is free. p3 and p4 count only for four-seat games.
        Statement s(prepared("SELECT id FROM games WHERE public = 1 AND seats = ? AND left_mask = 0 AND id <> ? "
                             "AND (p1 = '' OR p2 = '' OR (seats = 4 AND (p3 = '' OR p4 = ''))) "
                             "ORDER BY created LIMIT 1"));
        s.bind(1, std::int64_t{seats}).bind(2, excludeId);
        while (s.step()) id = s.text(0);
    }
    if (id.empty()) return std::nullopt;
    const auto game = findGameLocked(id);
    if (!game) return std::nullopt;
    // If the chosen game's seat was taken first, the call returns nothing instead of searching
    // again.
    const int seat = claimSeatLocked(*game, passcode, now);
    if (seat == 0) return std::nullopt;
    return std::make_pair(id, seat);
}

// Per game and sender, seq must be exactly one past the highest stored. With seq 1..3 stored, 3 is
// Duplicate, 5 is Gap, and 4 is stored unless the game already holds maxPerGame messages. These
// checks read before BEGIN and rely on mutex_ over the single connection.
PostOutcome SqliteStore::appendMessage(const std::string& id, int sender, std::int64_t seq, const std::string& text,
                                       std::int64_t maxPerGame, std::int64_t now) {
    std::lock_guard lock(mutex_);
    std::int64_t count = -1;
    {
        Statement s(prepared("SELECT message_count FROM games WHERE id = ?"));
        s.bind(1, id);
        while (s.step()) count = s.integer(0);
    }
    if (count < 0) return PostOutcome::NoGame;
    std::int64_t last = 0;
    {
        // MAX over no rows is NULL, which column_int64 reads as 0, so a sender's first message
        // must be seq 1.
        Statement s(prepared("SELECT MAX(seq) FROM messages WHERE game_id = ? AND sender = ?"));
        s.bind(1, id).bind(2, std::int64_t{sender});
        while (s.step()) last = s.integer(0);
    }
    if (seq <= last) return PostOutcome::Duplicate;
    if (seq != last + 1) return PostOutcome::Gap;
    if (count >= maxPerGame) return PostOutcome::Full;
    // The insert and the count increment commit together, so message_count cannot drift from the
    // stored rows.
    exec("BEGIN");
    try {
        {
            Statement s(prepared("INSERT INTO messages (game_id, sender, seq, body) VALUES (?, ?, ?, ?)"));
            s.bind(1, id).bind(2, std::int64_t{sender}).bind(3, seq).bindBlob(4, text);
            s.run();
        }
        {
            Statement s(prepared("UPDATE games SET message_count = message_count + 1, last_active = ? WHERE id = ?"));
            s.bind(1, now).bind(2, id);
            s.run();
        }
        exec("COMMIT");
    } catch (...) {
        // The ROLLBACK result is ignored so that the original exception is the one rethrown.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return PostOutcome::Stored;
}

std::optional<std::string> SqliteStore::message(const std::string& id, int sender, std::int64_t seq) {
    std::lock_guard lock(mutex_);
    Statement s(prepared("SELECT body FROM messages WHERE game_id = ? AND sender = ? AND seq = ?"));
    s.bind(1, id).bind(2, std::int64_t{sender}).bind(3, seq);
    std::optional<std::string> body;
    while (s.step()) body = s.text(0);
    return body;
}

void SqliteStore::markLeft(const std::string& id, int seat, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(prepared("UPDATE games SET left_mask = left_mask | ?, last_active = ? WHERE id = ?"));
    // Seat 3 ORs in 4 (1 << 2), which keeps seats that are already marked.
    s.bind(1, std::int64_t{1} << (seat - 1)).bind(2, now).bind(3, id);
    s.run();
}

void SqliteStore::noteSeen(const std::string& id, int seat, std::int64_t now) {
    std::lock_guard lock(mutex_);
    // The first sighting inserts a row. Later ones keep the larger time, so an older now cannot
    // move the time back.
    Statement s(prepared("INSERT INTO seen (game_id, seat, at) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (game_id, seat) DO UPDATE SET at = MAX(at, excluded.at)"));
    s.bind(1, id).bind(2, std::int64_t{seat}).bind(3, now);
    s.run();
}

std::int64_t SqliteStore::lastSeen(const std::string& id, int seat) {
    std::lock_guard lock(mutex_);
    Statement s(prepared("SELECT at FROM seen WHERE game_id = ? AND seat = ?"));
    s.bind(1, id).bind(2, std::int64_t{seat});
    // Stays 0 when the seat was never seen.
    std::int64_t at = 0;
    while (s.step()) at = s.integer(0);
    return at;
}

std::int64_t SqliteStore::gameCount() {
    std::lock_guard lock(mutex_);
    Statement s(prepared("SELECT COUNT(*) FROM games"));
    std::int64_t n = 0;
    while (s.step()) n = s.integer(0);
    return n;
}

// Keeps a 60-second window. Entries at or before now-60 are deleted for every address, then the
// address may create only while fewer than perMinute remain. With perMinute 3 and creations at 10,
// 20 and 30, a call at 40 is refused. A call at 71 is allowed, because 10 was deleted.
bool SqliteStore::noteCreation(const std::string& address, std::int64_t now, int perMinute) {
    std::lock_guard lock(mutex_);
    {
        // Older creations count no more: forgotten, so the table stays small.
        Statement s(prepared("DELETE FROM creations WHERE at <= ?"));
        s.bind(1, now - 60);
        s.run();
    }
    std::int64_t recent = 0;
    {
        Statement s(prepared("SELECT COUNT(*) FROM creations WHERE address = ?"));
        s.bind(1, address);
        while (s.step()) recent = s.integer(0);
    }
    if (recent >= perMinute) return false;
    Statement s(prepared("INSERT INTO creations (address, at) VALUES (?, ?)"));
    s.bind(1, address).bind(2, now);
    s.run();
    return true;
}

// A game goes when some seat has left and it was last active before finishedBefore, or when it was
// last active before idleBefore. Its messages and seen rows are deleted first, while the subquery
// can still find the game. All deletes share one transaction, and the return value counts games.
std::int64_t SqliteStore::removeOldGames(std::int64_t finishedBefore, std::int64_t idleBefore) {
    std::lock_guard lock(mutex_);
    exec("BEGIN");
    std::int64_t removed = 0;
    try {
        {
            Statement s(prepared("DELETE FROM messages WHERE game_id IN (SELECT id FROM games WHERE "
                                 "(left_mask <> 0 AND last_active < ?1) OR last_active < ?2)"));
            s.bind(1, finishedBefore).bind(2, idleBefore);
            s.run();
        }
        {
            Statement s(prepared("DELETE FROM seen WHERE game_id IN (SELECT id FROM games WHERE "
                                 "(left_mask <> 0 AND last_active < ?1) OR last_active < ?2)"));
            s.bind(1, finishedBefore).bind(2, idleBefore);
            s.run();
        }
        {
            Statement s(prepared("DELETE FROM games WHERE (left_mask <> 0 AND last_active < ?1) OR last_active < ?2"));
            s.bind(1, finishedBefore).bind(2, idleBefore);
            s.run();
            // Read right after the games DELETE, so it counts games only, not their messages or
            // seen rows.
            removed = sqlite3_changes(db_);
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return removed;
}

} // namespace qel::gs
