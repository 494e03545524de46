#include "core/open_store.h"

#include "core/postgres_store.h"
#include "core/sqlite_store.h"

namespace qel::gs {

bool isPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<GameStore> openStore(const std::string& db, int connections) {
    if (isPostgresAddress(db)) return std::make_unique<PostgresStore>(db, connections);
    return std::make_unique<SqliteStore>(db);
}

std::string describeDatabase(const std::string& db) { return isPostgresAddress(db) ? withoutPassword(db) : db; }

} // namespace qel::gs
