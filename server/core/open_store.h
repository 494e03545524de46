#pragma once
// The store a --db setting names: a PostgreSQL address, or else the path of a SQLite file.
#include <memory>
#include <string>

#include "core/game_store.h"

namespace qel::gs {

bool isPostgresAddress(const std::string& db);
// connections: how many requests may use the database at once (PostgreSQL only).
std::unique_ptr<GameStore> openStore(const std::string& db, int connections);
// What to print about the database: the password of an address is never shown.
std::string describeDatabase(const std::string& db);

} // namespace qel::gs
