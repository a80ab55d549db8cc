#pragma once
// The PostgreSQL side of guarded connections (guard.h). Each database has a
// guard role of its own that may log in to it and do nothing else but what
// GrantGuardedAccess grants. Its password is made by the server process the
// first time it needs the role and kept in that process's memory only: no
// stored secret to guard, and a restarted server simply sets a new one.
// The database's owner (the server's administrator role) must be allowed to
// create roles (CREATEROLE). On SQLite these functions do nothing: the
// authorizer of a guarded connection needs no role.

#include "platform/db/engine.h"

#include <QStringList>

namespace kalvo::db {

class Connection;

// The name of the guard role of the PostgreSQL database `database`.
QString GuardRoleName(const QString &database);

// Makes the guard role of the owner's database when missing and gives it a
// password when this process has none for it yet, or always with `renew`
// (another server process gave it another).
void EnsureGuardRoleLogin(Connection &owner, bool renew = false);

// Gives the guard role exactly the access `policy` allows on every table of
// the database (SELECT without the hidden columns; INSERT, DELETE and UPDATE
// of the columns that are not the server's, on tables that are not the
// server's), takes CONNECT, TEMPORARY and CREATE from everybody else, and
// defines `kalvo_in_method()`. Runs inside the caller's transaction.
void GrantGuardedAccess(Connection &owner, const GuardPolicy &policy);

// The settings of a guarded connection to the owner's database.
// PostgreSQL: EnsureGuardRoleLogin must have run in this process.
ConnectionSettings GuardedSettings(const ConnectionSettings &owner, std::shared_ptr<const GuardPolicy> policy);

// Drops the guard role of `database` (after the database itself is gone).
void DropGuardRole(Connection &maintenance, const QString &database);

} // namespace kalvo::db
