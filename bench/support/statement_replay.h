#pragma once
// The baseline of the benchmarks that write: the statements an operation
// ran (recorded with db::ObserveStatements, with their bound values and
// their BEGIN and COMMIT) run again bare on a twin of its database, each
// text prepared once per replayer and stepped with its values bound through
// SQLite's C API, or through libpq's prepared statements; every value a
// read answers is read out.

#include "platform/db/statement_observer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace kalvo::bench {

using BareValue = std::variant<std::monostate, qint64, double, QByteArray>;

// A statement with its values in the engine's own form, converted before any timing.
struct BareStatement {
    QByteArray sql;
    QList<BareValue> values;
};

QList<BareStatement> BareStatements(const QList<db::ObservedStatement> &observed);

class SqliteReplay
{
public:
    explicit SqliteReplay(sqlite3 *db) : db_(db) {}
    ~SqliteReplay();
    SqliteReplay(const SqliteReplay &) = delete;
    SqliteReplay &operator=(const SqliteReplay &) = delete;

    void run(const QList<BareStatement> &statements);

private:
    sqlite3_stmt *prepared(const QByteArray &sql);
    sqlite3 *db_;
    QHash<QByteArray, sqlite3_stmt *> statements_;
};

class LibpqReplay
{
public:
    explicit LibpqReplay(pg_conn *db) : db_(db) {}

    // The texts are Qt's, with "?" for each value: libpq is given "$1", "$2" ….
    void run(const QList<BareStatement> &statements);

private:
    const QByteArray &prepared(const QByteArray &sql, int values);
    pg_conn *db_;
    QHash<QByteArray, QByteArray> names_; // by text
};

} // namespace kalvo::bench
