#pragma once
// The restore of a whole account set from a copy on the server's machine,
// replaced whole or not at all:
//   - SQLite: an SQLite file (a backupset copy) that passes integrity_check,
//     holds every table and column of the account-set schema and is not the
//     set's own file, copied in one step by SQLite's online backup API on the
//     set's own connection;
//   - PostgreSQL: a custom-format dump whose table of contents names every
//     account-set table, restored by pg_restore into a new database (the
//     password through the environment, never on the command line), which
//     then takes the set's name in one transaction; the replaced database is
//     dropped. pg_restore dies with the server.
// The copy's guards are then put in again: a copy may predate them, and
// pg_restore leaves the grants out. A server killed before that puts them in
// at its next start, as it does for any set found without them. Last, the
// planner's statistics of the set are gathered anew.

#include <QString>
#include <stdexcept>

namespace kalvo::server {

class Tglasses;

class RestoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Replaces the set that the session has open (outside any transaction, no
// other session using it) with the copy at `path`; on PostgreSQL the
// session's connections are closed and opened again on the copy. Throws
// RestoreError or db::DbError with the reason, the set unchanged unless the
// guards could not be put in again.
void RestoreAccountSet(Tglasses &session, const QString &path);

} // namespace kalvo::server
