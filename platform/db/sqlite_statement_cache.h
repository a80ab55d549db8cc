#pragma once
// The statements of an SQLite connection whose texts come from the server's
// own code (not a guarded one's, whose texts come from clients): each text is
// prepared once, persistent, through SQLite's C API and reset after every
// use, so it holds no lock between uses; a result's columns are kept once a
// run has returned rows (SQLite types an expression by its first row's
// value). The rows and their values are those of sqlite_statement.h. At most
// `limit` texts are kept; one more drops them all. Text values are bound from
// their UTF-8 form kept beside the statements (utf8_texts.h).

#include "platform/db/row_set.h"
#include "platform/db/row_visitor.h"
#include "platform/db/utf8_texts.h"

#include <QHash>
#include <QVariantList>
#include <optional>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::db {

class SqliteStatementCache
{
public:
    SqliteStatementCache(sqlite3 *handle, qsizetype limit) : handle_(handle), limit_(limit), texts_(limit) {}
    ~SqliteStatementCache() { clear(); }
    SqliteStatementCache(const SqliteStatementCache &) = delete;
    SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

    // Runs the one statement `sql` with `params`; throws DbError.
    RowSet query(const QString &sql, const QVariantList &params);
    // Runs it and hands each row to `visit` as it steps, without a RowSet between.
    void queryEach(const QString &sql, const QVariantList &params, const RowVisitor &visit);
    // Runs it and answers the rows it changed.
    qint64 execute(const QString &sql, const QVariantList &params);
    // Finalizes every statement (after DDL, before the handle closes).
    void clear();

private:
    struct Entry {
        sqlite3_stmt *statement = nullptr;
        std::optional<RowSet> shape; // the result's columns without rows, once known
    };
    // Where a kept text's characters lie, and how many: a text that shares them
    // (a constant, or an update text its layout keeps) is found without being hashed.
    struct Buffer {
        const QChar *characters;
        qsizetype size;
        friend bool operator==(const Buffer &, const Buffer &) = default;
        friend size_t qHash(const Buffer &buffer, size_t seed = 0) { return qHash(quintptr(buffer.characters), seed); }
    };
    // Qt's hash of a text with the process's seed, as QHash hashes it (without a seed it takes a slower way).
    struct TextHash {
        size_t operator()(const QString &text) const { return qHash(text, QHashSeed::globalSeed()); }
    };
    // The statement of `sql`, prepared on its first use, with `params` bound.
    Entry &bound(const QString &sql, const QVariantList &params);
    Entry *find(const QString &sql) const;

    sqlite3 *handle_;
    qsizetype limit_;
    std::unordered_map<QString, Entry, TextHash> statements_; // an entry stays where it is while kept
    QHash<Buffer, Entry *> byBuffer_;                         // the entries by their own texts' characters
    Utf8Texts texts_;                                         // the text values bound, as the statements read them
};

} // namespace kalvo::db
