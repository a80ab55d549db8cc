#pragma once
// Moving an account set to the other engine (SQLite ↔ PostgreSQL) with
// everything in it. Every table of the schema is copied row for row in one
// transaction (the "标识" counters travel in systemset, so ids go on where
// they stopped), into a database built as "<code>.new" and renamed to the
// code once complete, which then gets the guard its engine needs. The move
// counts only once checked: each table holds as many rows as the source's,
// the set holds the whole schema, and the books' check finds nothing the
// source's does not. Then the source is moved aside as a deleted set's is
// (never destroyed), and once every set of the data folder is on the target
// engine, the server uses that engine from then on.

#include "server/settings/server_settings.h"

#include <QString>
#include <optional>

namespace kalvo::server {

class AccountSets;

// Moves the set `nameOrCode` to the engine `to`. The PostgreSQL side is
// `postgres`, else the saved database server when it is PostgreSQL. No
// server may be serving the data folder, and a PostgreSQL source is held
// from the start as set_ownership.h says (this installation's, served by
// nobody). Answers an empty text and sets `done` to what was done, one line
// each; or answers why nothing was moved.
QString MoveAccountSet(ServerSettings &settings, AccountSets &sets, const QString &nameOrCode, db::Engine to,
                       const std::optional<DatabaseServer> &postgres, QString *done);

// After the database server changed from `before` to the saved one: a line
// for each set whose database stayed behind on `before` and is not on the
// saved one, with the command that moves it.
QStringList SetsLeftBehind(const ServerSettings &settings, const DatabaseServer &before);

} // namespace kalvo::server
