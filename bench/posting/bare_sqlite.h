#pragma once
// The posting baseline's way to the account set: SQLite's C API on its own
// handle, with the durability of the server's connections (WAL,
// synchronous=FULL, a busy timeout). Each statement text is prepared once,
// persistent, and reset and bound again on every use.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <initializer_list>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::bench {

// A value bound to a statement: NULL, a whole number, a double or UTF-8 text
// (which must outlive the statement's use).
struct BareValue {
    enum class Kind { Null, Integer, Number, Text };
    BareValue() = default;
    BareValue(std::nullptr_t) {}
    BareValue(qint64 value) : kind(Kind::Integer), integer(value) {}
    BareValue(int value) : kind(Kind::Integer), integer(value) {}
    BareValue(double value) : kind(Kind::Number), number(value) {}
    BareValue(const QByteArray &value) : kind(Kind::Text), text(&value) {}
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double number = 0;
    const QByteArray *text = nullptr;
};

// A statement being stepped: its current row's values.
class BareRow
{
public:
    explicit BareRow(sqlite3_stmt *statement) : statement_(statement) {}
    // Steps to the next row; false when the statement is done. Throws on failure.
    bool next();
    qint64 integer(int column) const;
    double number(int column) const;
    QByteArray text(int column) const;
    // Resets the statement before its last row, so that it holds nothing.
    void finish();

private:
    sqlite3_stmt *statement_;
};

class BareSqlite
{
public:
    explicit BareSqlite(const QString &path);
    ~BareSqlite();
    BareSqlite(const BareSqlite &) = delete;
    BareSqlite &operator=(const BareSqlite &) = delete;

    // The statement of `sql`, reset and bound to `values`, before its first step.
    BareRow query(const char *sql, std::initializer_list<BareValue> values = {});
    BareRow query(const char *sql, std::span<const BareValue> values);
    // Runs a statement that answers no rows.
    void execute(const char *sql, std::initializer_list<BareValue> values = {});
    void begin() { execute("BEGIN IMMEDIATE"); }
    void commit() { execute("COMMIT"); }

private:
    sqlite3_stmt *prepared(const char *sql);

    sqlite3 *db_ = nullptr;
    QHash<QByteArray, sqlite3_stmt *> statements_;
};

} // namespace kalvo::bench
