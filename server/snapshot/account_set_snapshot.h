#pragma once
// A consistent copy of an account set, written while other sessions go on
// working on it: SQLite's online backup into code + ".gdb" (then PRAGMA
// quick_check on the copy), or pg_dump's custom format into code + ".pgdump"
// (the password through the environment, never on the command line).

#include "platform/db/engine.h"

#include <QProcessEnvironment>
#include <QString>
#include <stdexcept>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// A copy that could not be made: what() says it for the log, told() in the
// user's words ("服务器的磁盘已满或无法写入").
class SnapshotError : public std::runtime_error
{
public:
    SnapshotError(const std::string &why, const QString &told) : std::runtime_error(why), told_(told) {}
    const QString &told() const { return told_; }

private:
    QString told_;
};

// Writes the copy of the account set `code` that `db` is connected to into
// `folder` (which must exist); answers the copy's absolute path. Throws
// SnapshotError or db::DbError with the reason.
QString WriteSnapshot(db::Connection &db, const QString &code, const QString &folder);

// The environment in which PostgreSQL's tools (pg_dump, pg_restore) reach
// the database of `settings`, as the server's own connection does: neither
// the password nor a name becomes an argument.
QProcessEnvironment PostgresEnvironment(const db::ConnectionSettings &settings);

// Empties `folder` (the snapshots of an earlier run), keeping the folder itself.
void RemoveSnapshots(const QString &folder);

} // namespace kalvo::server
