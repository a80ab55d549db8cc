#pragma once
// Making and removing whole databases: an SQLite file, or a PostgreSQL
// database on the server named by the settings (reached through its
// maintenance database "postgres" with a role that may create databases).
// On PostgreSQL these run one at a time on the server (an advisory lock), so
// that what a killed process's last statement did is there before the next
// one looks: the server runs that statement on to its end.

#include "platform/db/engine.h"

#include <optional>

namespace kalvo::db {

bool DatabaseExists(const ConnectionSettings &settings);
// Whether anything of the database is there: the database, or on SQLite a
// write-ahead log or its index left without the file.
bool DatabaseOrItsFilesExist(const ConnectionSettings &settings);
// Connects to the database server and disconnects (PostgreSQL: to its
// maintenance database; SQLite needs no server); throws DbError with the
// engine's reason when it cannot.
void TryServer(const ConnectionSettings &settings);
// Creates an empty database; throws DbError when it exists already or cannot be made.
void CreateEmptyDatabase(const ConnectionSettings &settings);
// Renames the database; nobody may have it open. SQLite: `newName` is the new
// path, in this folder or another on the same disk; the file, with the
// write-ahead log and index beside it, is on the disk before its new name is,
// and the name is on the disk when this returns. Throws DbError when anything
// of a database of the new name is there already, or when it cannot rename.
void RenameDatabase(const ConnectionSettings &settings, const QString &newName);
// PostgreSQL: puts the database `replacement` in the place of the database of
// `settings` in one transaction, the replaced one renamed to `aside`, after
// ending the sessions on both that the role may end. Throws DbError when a
// name is taken or a session stays.
void SwapDatabases(const ConnectionSettings &settings, const QString &replacement, const QString &aside);
// Removes the database (an SQLite file with its "-wal" and "-shm" files;
// a PostgreSQL database with its guard role, after ending the sessions on it
// that the role may end).
void DropDatabase(const ConnectionSettings &settings);

// PostgreSQL: the comment on the database (empty when it has none), and a
// new one; a rename keeps it, a dump of the database's contents leaves it out.
QString DatabaseComment(const ConnectionSettings &settings);
void CommentDatabase(const ConnectionSettings &settings, const QString &comment);

// The client connections a PostgreSQL server takes: max_connections less
// superuser_reserved_connections, and of those how many others (other
// servers, other programs) hold now, this reading's own not counted.
struct ConnectionCapacity {
    int usable = 0;
    int inUse = 0;
};
// Reads it through the maintenance database; throws DbError when it cannot.
ConnectionCapacity ReadConnectionCapacity(const ConnectionSettings &settings);

// The PostgreSQL server that `spec` names ("host=… port=… user=… password=…",
// as the tests and benchmarks are given it); nothing for an empty text.
std::optional<ConnectionSettings> PostgresServerNamedBy(const QString &spec);

} // namespace kalvo::db
