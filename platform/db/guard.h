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
//   - the row conditions of the guard triggers (their names start with
//     kGuardTriggerPrefix), which ask the SQL function `kalvo_in_method()`:
//     true on a plain connection, false on a guarded one; and, about the
//     operator of a guarded connection (GuardOperator), `kalvo_operator()`
//     (0 on a plain connection) and `kalvo_holds(right)`, whose rights are
//     those he held at the connection's start (every right on a plain one).
//     A trigger that asks his rights or scope as they stand now reads them
//     from the account set's rows, which it may: the reads of a guard
//     trigger pass the read guards;
//   - a read of a table that the policy keeps for a right, by an operator
//     without it (but for the table's rows that are his own, or that it
//     shows to everyone, where it has such).
// SQLite: the function is registered on every connection, and a guarded
// connection has an authorizer. PostgreSQL: a guarded connection logs in as
// a role of its own that holds no privilege but those of the database's guard
// role, which owns nothing and holds only the grants that GrantGuardedAccess
// gives it; `kalvo_in_method()` is a function of the database that asks
// whether the session's login role has the guard role's privileges
// (guard_role.h); the operator's functions read the row that the server
// wrote for the login role in a table that no guarded role can reach.

#include <QHash>
#include <QSet>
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

// A table that only the holders of a right read; without it an operator
// reads none of its rows, or only those holding his `userinfo` id in the
// owner column and those that `sharedRows` selects.
struct ReadGuard {
    QString right;
    QString ownerColumn; // lower case; empty: no row is his own
    QString sharedRows;  // a condition over the table's columns; empty: no row is shared

    // Whether an operator without the right reads some of its rows.
    bool showsSome() const { return !ownerColumn.isEmpty() || !sharedRows.isEmpty(); }
};

// What a guarded connection may touch. Names in lower case; a table without
// writes takes none.
struct GuardPolicy {
    QHash<QString, TableWrites> writes;
    QHash<QString, QStringList> hiddenColumns; // table → columns never read
    QHash<QString, ReadGuard> readGuards;      // table → who reads it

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

// The operator whose statements a guarded connection runs, as he was when it started.
struct GuardOperator {
    qint64 id = 0; // `userinfo` id
    bool everyRight = false;
    QSet<QString> rights; // the names of his rights and of their classes

    bool holds(const QString &right) const { return everyRight || rights.contains(right); }
};

// The SQL function that answers whether the statement runs on a plain connection.
inline const QString kInMethodFunction = QStringLiteral("kalvo_in_method");
// The SQL functions that answer for the operator of a guarded connection.
inline const QString kHoldsFunction = QStringLiteral("kalvo_holds");
inline const QString kOperatorFunction = QStringLiteral("kalvo_operator");
// The start of every guard trigger's name.
inline const QString kGuardTriggerPrefix = QStringLiteral("kalvo_guard_");
// PostgreSQL: the function that refuses a value or a row of a guarded read
// larger than its bound (the error's detail: the size and the bound), before
// the row is sent.
inline const QString kRowTooLargeFunction = QStringLiteral("kalvo_row_too_large");

// PostgreSQL: the clause that every function of the guard is defined with.
// Its names are looked up in the catalog alone, and in no temporary schema
// before it: whatever it names of the set is qualified with `public.`.
inline const QString kGuardSearchPath = QStringLiteral("SET search_path = pg_catalog, pg_temp");

// The message of a write that only the server's code may make; guard triggers raise it.
inline const QString kServerOnlyRefusal = QStringLiteral("此数据只能由服务器的业务功能修改。");

} // namespace kalvo::db
