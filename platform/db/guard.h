#pragma once
// Guarded connections. A database has two kinds of connection: the server's
// own code uses plain ones; statements that a client sends (through the
// dataset providers) run on a guarded one, where the database engine itself
// refuses what only the server's code may do:
//   - any statement but SELECT, INSERT, UPDATE and DELETE (no DDL, ATTACH,
//     PRAGMA, transaction control of the statement's own, extensions);
//   - any write that the policy does not allow: an insert into a table, a
//     delete from it, an update of one of its columns, each only where the
//     policy names it;
//   - any read of the policy's hidden columns;
//   - the row conditions of the guard triggers, which ask the SQL function
//     `kalvo_in_method()`: true on a plain connection, false on a guarded one.
// SQLite: the function is registered on every connection, and a guarded
// connection has an authorizer. PostgreSQL: a guarded connection logs in as
// a role of its own that holds no privilege but those of the database's guard
// role, which owns nothing and holds only the grants that GrantGuardedAccess
// gives it; `kalvo_in_method()` is a function of the database that asks
// whether the session's login role has the guard role's privileges
// (guard_role.h).

#include <QHash>
#include <QString>
#include <QStringList>

namespace kalvo::db {

class Connection;

// What a guarded statement may write in one table.
struct TableWrites {
    bool insert = false;
    bool remove = false;   // delete
    QStringList updatable; // columns, lower case
};

// What a guarded connection may touch. Names in lower case; a table without
// writes takes none.
struct GuardPolicy {
    QHash<QString, TableWrites> writes;
    QHash<QString, QStringList> hiddenColumns; // table → columns never read

    bool mayInsert(const QString &table) const { return writes.value(table).insert; }
    bool mayDelete(const QString &table) const { return writes.value(table).remove; }
    bool mayUpdate(const QString &table, const QString &column) const
    {
        return writes.value(table).updatable.contains(column);
    }
    bool hides(const QString &table, const QString &column) const
    {
        return hiddenColumns.value(table).contains(column);
    }
};

// The SQL function that answers whether the statement runs on a plain connection.
inline const QString kInMethodFunction = QStringLiteral("kalvo_in_method");

// The message of a write that only the server's code may make; guard triggers raise it.
inline const QString kServerOnlyRefusal = QStringLiteral("此数据只能由服务器的业务功能修改。");

} // namespace kalvo::db
