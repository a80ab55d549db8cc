#pragma once
// The check that an account set is fit to serve sessions: it holds every
// table and column of the account-set schema (its guard is checked at every
// opening: account_set_guard.h). A set found fit is remembered for the life
// of the server process by its code and its database's identity (SQLite:
// the file's device, inode and birth time; PostgreSQL: the database's oid on
// its server), so that the sessions after the first skip the check and
// adopt the column lists that it read. A set created again under the same
// code is a new file or database, and is checked again; a restore checks the
// copy's schema itself.

#include <QStringList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

// What the set open on `db` (of code `code`) lacks of the schema, each table
// or table.column; empty when it is fit.
QStringList CheckAccountSet(db::Connection &db, const QString &code);

} // namespace kalvo::server
