// The PostgreSQL GameStore. A change to a game locks the game's row (SELECT ... FOR UPDATE)
// inside a transaction, so requests for one game queue in the database whichever process took
// them; the primary keys stop a second copy of a game or a message should anything slip past.
#include "core/postgres_store.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>

namespace qel::gs {
namespace {

constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS games (
    id TEXT PRIMARY KEY,
    public SMALLINT NOT NULL,
    seats SMALLINT NOT NULL,
    p1 TEXT NOT NULL DEFAULT '', p2 TEXT NOT NULL DEFAULT '',
    p3 TEXT NOT NULL DEFAULT '', p4 TEXT NOT NULL DEFAULT '',
    left_mask INTEGER NOT NULL DEFAULT 0,
    created BIGINT NOT NULL,
    last_active BIGINT NOT NULL,
    message_count BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS games_open ON games(public, seats, left_mask, created);
CREATE INDEX IF NOT EXISTS games_active ON games(last_active);
CREATE TABLE IF NOT EXISTS messages (
    game_id TEXT NOT NULL,
    sender SMALLINT NOT NULL,
    seq BIGINT NOT NULL,
    body BYTEA NOT NULL,
    PRIMARY KEY (game_id, sender, seq)
);
CREATE TABLE IF NOT EXISTS seen (
    game_id TEXT NOT NULL,
    seat INTEGER NOT NULL,
    at BIGINT NOT NULL,
    PRIMARY KEY (game_id, seat)
);
CREATE TABLE IF NOT EXISTS creations (address TEXT NOT NULL, at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS creations_at ON creations(at);
CREATE INDEX IF NOT EXISTS creations_address ON creations(address, at);
)sql";

// Any number stands for "the schema is being made": processes starting together take turns.
constexpr const char* schemaLock = "SELECT pg_advisory_xact_lock(7301977)";

const char* seatColumn(int seat) {
    static const char* names[] = {"p1", "p2", "p3", "p4"};
    return names[seat - 1];
}

std::int64_t toInt(const char* text) { return text ? std::strtoll(text, nullptr, 10) : 0; }

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// One query parameter: text, or raw bytes sent in binary form.
struct Param {
    std::string value;
    bool binary = false;
};
Param text(std::string v) { return Param{std::move(v), false}; }
Param text(std::int64_t v) { return Param{std::to_string(v), false}; }
Param bytes(std::string v) { return Param{std::move(v), true}; }

} // namespace

class PostgresStore::Connection {
public:
    explicit Connection(const std::string& uri) : conn_(PQconnectdb(uri.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to the database: " + why);
        }
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A connection the database dropped (restarted, failed over) is opened again before use.
    void revive() {
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot reconnect to the database: ") + PQerrorMessage(conn_));
    }

    // Runs one statement; resultFormat 1 asks for binary columns. Errors throw.
    Result run(const char* sql, const std::vector<Param>& params = {}, int resultFormat = 0) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const Param& p : params) {
            values.push_back(p.value.data());
            lengths.push_back(static_cast<int>(p.value.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
        Result r(PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, values.data(), lengths.data(),
                              formats.data(), resultFormat));
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string("database: ") + PQerrorMessage(conn_));
        return r;
    }
    // Statements without parameters, several at once.
    void script(const char* sql) {
        Result r(PQexec(conn_, sql));
        if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error(std::string("database: ") + PQerrorMessage(conn_));
    }

    // Runs work between BEGIN and COMMIT; anything thrown rolls back.
    template <typename Work>
    auto transaction(Work&& work) {
        script("BEGIN");
        try {
            auto out = work();
            script("COMMIT");
            return out;
        } catch (...) {
            Result ignored(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

private:
    PGconn* conn_;
};

// A connection taken from the pool for one call, given back when it goes.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& store, std::unique_ptr<Connection> c) : store_(store), c_(std::move(c)) {}
    ~Lease() {
        if (c_) store_.giveBack(std::move(c_));
    }
    Lease(Lease&& other) noexcept : store_(other.store_), c_(std::move(other.c_)) {}
    Connection* operator->() { return c_.get(); }

private:
    PostgresStore& store_;
    std::unique_ptr<Connection> c_;
};

PostgresStore::PostgresStore(const std::string& uri, int connections) : uri_(uri), unopened_(connections - 1) {
    auto first = std::make_unique<Connection>(uri_);
    first->script("SET client_min_messages = warning");
    first->transaction([&] {
        first->run(schemaLock);
        first->script(schema);
        return 0;
    });
    idle_.push_back(std::move(first));
}

PostgresStore::~PostgresStore() = default;

PostgresStore::Lease PostgresStore::lease() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || unopened_ > 0; });
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        lock.unlock();
        Lease l(*this, std::move(c));
        l->revive();
        return l;
    }
    --unopened_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<Connection>(uri_));
    } catch (...) {
        std::lock_guard again(mutex_);
        ++unopened_;
        returned_.notify_one();
        throw;
    }
}

void PostgresStore::giveBack(std::unique_ptr<Connection> c) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }
    returned_.notify_one();
}

bool PostgresStore::insertGame(const GameRecord& game) {
    auto c = lease();
    std::vector<Param> p = {text(game.id), text(std::int64_t{game.isPublic}), text(std::int64_t{game.seats})};
    for (const std::string& code : game.passcodes) p.push_back(text(code));
    p.push_back(text(game.created));
    p.push_back(text(game.lastActive));
    const Result r = c->run("INSERT INTO games (id, public, seats, p1, p2, p3, p4, created, last_active) "
                            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (id) DO NOTHING",
                            p);
    return toInt(PQcmdTuples(r.get())) == 1;
}

namespace {

constexpr const char* gameColumns = "id, public, seats, p1, p2, p3, p4, left_mask, created, last_active";

GameRecord gameFrom(PGresult* r, int row) {
    GameRecord g;
    g.id = PQgetvalue(r, row, 0);
    g.isPublic = toInt(PQgetvalue(r, row, 1)) != 0;
    g.seats = static_cast<int>(toInt(PQgetvalue(r, row, 2)));
    for (int i = 0; i < MaxSeats; ++i) g.passcodes[static_cast<std::size_t>(i)] = PQgetvalue(r, row, 3 + i);
    const std::int64_t mask = toInt(PQgetvalue(r, row, 7));
    for (int i = 0; i < MaxSeats; ++i) g.left[static_cast<std::size_t>(i)] = (mask >> i) & 1;
    g.created = toInt(PQgetvalue(r, row, 8));
    g.lastActive = toInt(PQgetvalue(r, row, 9));
    return g;
}

// The first free seat of a game whose row this transaction holds; 0 when none.
template <typename Conn>
int takeFreeSeat(Conn& c, const GameRecord& game, const std::string& passcode, std::int64_t now) {
    for (int seat = 1; seat <= game.seats; ++seat) {
        if (!game.passcodes[static_cast<std::size_t>(seat - 1)].empty()) continue;
        const std::string sql =
            std::string("UPDATE games SET ") + seatColumn(seat) + " = $1, last_active = $2 WHERE id = $3";
        c->run(sql.c_str(), {text(passcode), text(now), text(game.id)});
        return seat;
    }
    return 0;
}

} // namespace

std::optional<GameRecord> PostgresStore::findGame(const std::string& id) {
    auto c = lease();
    const std::string sql = std::string("SELECT ") + gameColumns + " FROM games WHERE id = $1";
    const Result r = c->run(sql.c_str(), {text(id)});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return gameFrom(r.get(), 0);
}

int PostgresStore::claimSeat(const std::string& id, const std::string& passcode, std::int64_t now) {
    auto c = lease();
    return c->transaction([&] {
        const std::string sql = std::string("SELECT ") + gameColumns + " FROM games WHERE id = $1 FOR UPDATE";
        const Result r = c->run(sql.c_str(), {text(id)});
        if (PQntuples(r.get()) == 0) return 0;
        const GameRecord game = gameFrom(r.get(), 0);
        return game.finished() ? 0 : takeFreeSeat(c, game, passcode, now);
    });
}

std::optional<std::pair<std::string, int>> PostgresStore::claimPublicSeat(int seats, const std::string& excludeId,
                                                                           const std::string& passcode,
                                                                           std::int64_t now) {
    auto c = lease();
    return c->transaction([&]() -> std::optional<std::pair<std::string, int>> {
        // A game another process is filling right now is passed over, not waited for.
        const std::string sql = std::string("SELECT ") + gameColumns +
                                " FROM games WHERE public = 1 AND seats = $1 AND left_mask = 0 AND id <> $2 "
                                "AND (p1 = '' OR p2 = '' OR (seats = 4 AND (p3 = '' OR p4 = ''))) "
                                "ORDER BY created LIMIT 1 FOR UPDATE SKIP LOCKED";
        const Result r = c->run(sql.c_str(), {text(std::int64_t{seats}), text(excludeId)});
        if (PQntuples(r.get()) == 0) return std::nullopt;
        const GameRecord game = gameFrom(r.get(), 0);
        const int seat = takeFreeSeat(c, game, passcode, now);
        if (seat == 0) return std::nullopt;
        return std::make_pair(game.id, seat);
    });
}

PostOutcome PostgresStore::appendMessage(const std::string& id, int sender, std::int64_t seq, const std::string& body,
                                         std::int64_t maxPerGame, std::int64_t now) {
    auto c = lease();
    return c->transaction([&] {
        // The game's row lock makes the posts of one game take turns across all processes.
        const Result game = c->run("SELECT message_count FROM games WHERE id = $1 FOR UPDATE", {text(id)});
        if (PQntuples(game.get()) == 0) return PostOutcome::NoGame;
        const std::int64_t count = toInt(PQgetvalue(game.get(), 0, 0));
        const Result last = c->run("SELECT COALESCE(MAX(seq), 0) FROM messages WHERE game_id = $1 AND sender = $2",
                                   {text(id), text(std::int64_t{sender})});
        const std::int64_t lastSeq = toInt(PQgetvalue(last.get(), 0, 0));
        if (seq <= lastSeq) return PostOutcome::Duplicate;
        if (seq != lastSeq + 1) return PostOutcome::Gap;
        if (count >= maxPerGame) return PostOutcome::Full;
        c->run("INSERT INTO messages (game_id, sender, seq, body) VALUES ($1, $2, $3, $4)",
               {text(id), text(std::int64_t{sender}), text(seq), bytes(body)});
        c->run("UPDATE games SET message_count = message_count + 1, last_active = $1 WHERE id = $2",
               {text(now), text(id)});
        return PostOutcome::Stored;
    });
}

std::optional<std::string> PostgresStore::message(const std::string& id, int sender, std::int64_t seq) {
    auto c = lease();
    const Result r = c->run("SELECT body FROM messages WHERE game_id = $1 AND sender = $2 AND seq = $3",
                            {text(id), text(std::int64_t{sender}), text(seq)}, 1);
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(r.get(), 0, 0), static_cast<std::size_t>(PQgetlength(r.get(), 0, 0)));
}

void PostgresStore::markLeft(const std::string& id, int seat, std::int64_t now) {
    auto c = lease();
    c->run("UPDATE games SET left_mask = left_mask | $1, last_active = $2 WHERE id = $3",
           {text(std::int64_t{1} << (seat - 1)), text(now), text(id)});
}

void PostgresStore::noteSeen(const std::string& id, int seat, std::int64_t now) {
    auto c = lease();
    c->run("INSERT INTO seen (game_id, seat, at) VALUES ($1, $2, $3) "
           "ON CONFLICT (game_id, seat) DO UPDATE SET at = GREATEST(seen.at, excluded.at)",
           {text(id), text(std::int64_t{seat}), text(now)});
}

std::int64_t PostgresStore::lastSeen(const std::string& id, int seat) {
    auto c = lease();
    const Result r = c->run("SELECT at FROM seen WHERE game_id = $1 AND seat = $2", {text(id), text(std::int64_t{seat})});
    return PQntuples(r.get()) > 0 ? toInt(PQgetvalue(r.get(), 0, 0)) : 0;
}

std::int64_t PostgresStore::gameCount() {
    auto c = lease();
    const Result r = c->run("SELECT COUNT(*) FROM games");
    return toInt(PQgetvalue(r.get(), 0, 0));
}

bool PostgresStore::noteCreation(const std::string& address, std::int64_t now, int perMinute) {
    auto c = lease();
    return c->transaction([&] {
        // One address at a time across all processes, so two creations cannot both see room.
        c->run("SELECT pg_advisory_xact_lock(hashtext($1))", {text(address)});
        c->run("DELETE FROM creations WHERE at <= $1", {text(now - 60)});
        const Result r = c->run("SELECT COUNT(*) FROM creations WHERE address = $1", {text(address)});
        if (toInt(PQgetvalue(r.get(), 0, 0)) >= perMinute) return false;
        c->run("INSERT INTO creations (address, at) VALUES ($1, $2)", {text(address), text(now)});
        return true;
    });
}

std::int64_t PostgresStore::removeOldGames(std::int64_t finishedBefore, std::int64_t idleBefore) {
    auto c = lease();
    // The games go first: a post waiting on a game's row then finds no game rather than
    // leaving a message behind without one.
    const Result r = c->run("WITH gone AS (DELETE FROM games WHERE (left_mask <> 0 AND last_active < $1) "
                            "OR last_active < $2 RETURNING id), "
                            "dropped AS (DELETE FROM messages WHERE game_id IN (SELECT id FROM gone)), "
                            "unseen AS (DELETE FROM seen WHERE game_id IN (SELECT id FROM gone)) "
                            "SELECT COUNT(*) FROM gone",
                            {text(finishedBefore), text(idleBefore)});
    return toInt(PQgetvalue(r.get(), 0, 0));
}

std::string withoutPassword(const std::string& uri) {
    std::string out = uri;
    // "scheme://user:password@host": the part between the user's colon and the @.
    if (const auto scheme = out.find("://"); scheme != std::string::npos) {
        const auto hostStart = scheme + 3;
        const auto atSign = out.find('@', hostStart);
        const auto slash = out.find('/', hostStart);
        const auto colon = out.find(':', hostStart);
        if (atSign != std::string::npos && (slash == std::string::npos || atSign < slash) && colon < atSign)
            out = out.substr(0, colon) + ":***" + out.substr(atSign);
    }
    // "password=..." in a query string or a key=value list.
    for (auto at = out.find("password="); at != std::string::npos; at = out.find("password=", at + 1)) {
        const auto valueStart = at + 9;
        const auto end = out.find_first_of(" &", valueStart);
        out = out.substr(0, valueStart) + "***" + (end == std::string::npos ? "" : out.substr(end));
    }
    return out;
}

} // namespace qel::gs
