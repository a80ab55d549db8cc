#pragma once
// Making and removing whole databases: an SQLite file, or a PostgreSQL
// database on the server named by the settings (reached through its
// maintenance database "postgres" with a role that may create databases).

#include "platform/db/engine.h"

#include <optional>

namespace kalvo::db {

bool DatabaseExists(const ConnectionSettings &settings);
// Connects to the database server and disconnects (PostgreSQL: to its
// maintenance database; SQLite needs no server); throws DbError with the
// engine's reason when it cannot.
void TryServer(const ConnectionSettings &settings);
// Creates an empty database; throws DbError when it exists already or cannot be made.
void CreateEmptyDatabase(const ConnectionSettings &settings);
// Renames the database (PostgreSQL only; nobody may be connected to it).
void RenameDatabase(const ConnectionSettings &settings, const QString &newName);
// Removes the database (an SQLite file with its "-wal" and "-shm" files;
// a PostgreSQL database with its guard role).
void DropDatabase(const ConnectionSettings &settings);

// The PostgreSQL server that `spec` names ("host=… port=… user=… password=…",
// as the tests and benchmarks are given it); nothing for an empty text.
std::optional<ConnectionSettings> PostgresServerNamedBy(const QString &spec);

} // namespace kalvo::db
