#pragma once
// The restore of a whole account set from a copy on the server's machine,
// replaced whole or not at all:
//   - SQLite: an SQLite file (a backupset copy) that passes integrity_check,
//     holds every table and column of the account-set schema and is not the
//     set's own file, copied in one step by SQLite's online backup API on the
//     set's own connection;
//   - PostgreSQL: a custom-format dump whose table of contents names every
//     account-set table, restored by pg_restore in a single transaction (the
//     password through the environment, never on the command line).
// The copy's guards are then put in again: a copy may predate them, and
// pg_restore leaves the grants out.

#include <QString>
#include <stdexcept>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class RestoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Replaces the set that `db` holds (outside any transaction, no other
// connection using it) with the copy at `path`. Throws RestoreError or
// db::DbError with the reason, the set unchanged unless the guards could not
// be put in again.
void RestoreAccountSet(db::Connection &db, const QString &path);

} // namespace kalvo::server
