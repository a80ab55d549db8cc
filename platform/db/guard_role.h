#pragma once
// The PostgreSQL side of guarded connections (guard.h). Each database has a
// guard role that cannot log in and holds exactly the grants of
// GuardGrantStatements. A guarded connection logs in as a role made for it
// alone: a member of the guard role, with its privileges, and of nothing
// else. So no guarded connection's role is a member of another's: none can
// signal another's backend (pg_cancel_backend, pg_terminate_backend) or read
// its statement in pg_stat_activity. The role's password is random, made for
// its one login and kept nowhere; the role is dropped with whatever it owns
// (large objects a provider statement made) when its connection closes, and
// the roles of a server that ended without dropping them go when a process
// next makes sure of the guard role. A role that cannot be dropped is logged
// and tried again then: it never stops a login or a start. The database's
// owner (the server's administrator role) must be allowed to create roles
// (CREATEROLE).
// On SQLite a guarded connection needs no role: its authorizer does the work.

#include "platform/db/engine.h"

#include <QStringList>
#include <memory>

namespace kalvo::db {

class Connection;

// The name of the guard role of the PostgreSQL database `database`.
QString GuardRoleName(const QString &database);

// Makes the guard role of the owner's database when missing (an older one
// that could log in loses its login), and drops the connection roles that
// no backend uses and that this process did not make.
void EnsureGuardRole(Connection &owner);

// The statements that give the guard role exactly the access `policy`
// allows on every table of the owner's database (SELECT without the hidden
// columns; INSERT, DELETE and UPDATE of columns where the policy names
// them; row security on the tables kept for a right), take CONNECT,
// TEMPORARY and CREATE from everybody else, make the session table of the
// connections' operators, and define `kalvo_in_method()` and the operator's
// functions. Empty on SQLite.
QStringList GuardGrantStatements(Connection &owner, const GuardPolicy &policy);
// Whether the guard role holds those grants and the session table is there
// (a dump restored without its privileges leaves the grants out). True on SQLite.
bool GuardedAccessInPlace(Connection &owner, const GuardPolicy &policy);
// Runs them, inside the caller's transaction.
void GrantGuardedAccess(Connection &owner, const GuardPolicy &policy);

// A guarded connection to the owner's database, running the statements of
// `guardOperator` (without one, of an operator who holds nothing); `owner`
// must outlive it. On PostgreSQL the server writes the operator into the
// session table under the connection's role, and deletes him with it.
class GuardedConnection
{
public:
    GuardedConnection(Connection &owner, std::shared_ptr<const GuardPolicy> policy,
                      std::shared_ptr<const GuardOperator> guardOperator);
    // Closes the connection, then drops its role.
    ~GuardedConnection();
    GuardedConnection(const GuardedConnection &) = delete;
    GuardedConnection &operator=(const GuardedConnection &) = delete;

    Connection &connection() { return *connection_; }

private:
    // Makes the connection's own role and sets `settings` to log in as it.
    void logInAsOwnRole(ConnectionSettings &settings);
    void dropRole();

    Connection &owner_;
    QString role_; // PostgreSQL: the role made for this connection
    std::unique_ptr<Connection> connection_;
};

// Drops the guard role of `database` and its connection roles (after the database itself is gone).
void DropGuardRole(Connection &maintenance, const QString &database);

} // namespace kalvo::db
