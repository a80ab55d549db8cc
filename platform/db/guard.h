#pragma once
// Guarded connections. A database has two kinds of connection: the server's
// own code uses plain ones; statements that a client sends (through the
// dataset providers) run on a guarded one, where the database engine itself
// refuses what only the server's code may do:
//   - any statement but SELECT, INSERT, UPDATE and DELETE (no DDL, ATTACH,
//     PRAGMA, transaction control of the statement's own, extensions);
//   - writes to the policy's server-only tables, updates of its server-only
//     columns, reads of its hidden columns (SQLite reads them as NULL,
//     PostgreSQL refuses the statement);
//   - the row conditions of the guard triggers, which ask the SQL function
//     `kalvo_in_method()`: true on a plain connection, false on a guarded one.
// SQLite: the function is registered on every connection, and a guarded
// connection has an authorizer. PostgreSQL: a guarded connection logs in as
// the database's guard role, which owns nothing and holds only the grants
// that GrantGuardedAccess gives it; `kalvo_in_method()` is a function of the
// database that compares the session's login role with it.

#include <QHash>
#include <QString>
#include <QStringList>

namespace kalvo::db {

class Connection;

// What a guarded connection may not touch. Names in lower case.
struct GuardPolicy {
    QStringList serverOnlyTables;                  // never inserted, updated or deleted
    QHash<QString, QStringList> serverOnlyColumns; // table → columns never updated
    QHash<QString, QStringList> hiddenColumns;     // table → columns never read
};

// The SQL function that answers whether the statement runs on a plain connection.
inline const QString kInMethodFunction = QStringLiteral("kalvo_in_method");

// The message of a write that only the server's code may make; guard triggers raise it.
inline const QString kServerOnlyRefusal = QStringLiteral("此数据只能由服务器的业务功能修改。");

} // namespace kalvo::db
