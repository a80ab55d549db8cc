/*
 * Keeps prepared statements by their text and runs them again with new parameters. query,
 * queryEach and execute take the same path: bound() finds or prepares the entry and binds it, a
 * Reset guards the use, and the statement is stepped to its end. The first run that gives a row
 * leaves its columns in the entry for later runs. The buffer index points into the entries and the
 * bindings point into the held texts, so whatever is pointed at must go last.
 */
#include "platform/db/sqlite_statement_cache.h"

#include "platform/db/db_error.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// Resets the statement when the use ends, however it ends.
class Reset
{
public:
    explicit Reset(sqlite3_stmt *statement) : statement_(statement) {}
    // The result is not looked at: sqlite3_reset only repeats the error of the last step, which
    // the stepping code has already thrown.
    ~Reset() { sqlite3_reset(statement_); }
    Reset(const Reset &) = delete;
    Reset &operator=(const Reset &) = delete;

private:
    sqlite3_stmt *statement_;
};

} // namespace

SqliteStatementCache::Entry *SqliteStatementCache::find(const QString &sql) const
{
    // A miss here is not final: an equal text in another buffer has another address and is found
    // by its hash below.
    if (Entry *known = byBuffer_.value(Buffer{sql.constData(), sql.size()}))
        return known;
    const auto it = statements_.find(sql);
    return it == statements_.end() ? nullptr : const_cast<Entry *>(&it->second);
}

SqliteStatementCache::Entry &SqliteStatementCache::bound(const QString &sql, const QVariantList &params)
{
    Entry *entry = find(sql);
    if (!entry) {
        // With a limit of 100, the 101st text empties the cache and becomes its only entry. This
        // happens before the new statement exists, so clear() cannot finalize it.
        if (qsizetype(statements_.size()) >= limit_)
            clear();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               &tail) != SQLITE_OK)
            ThrowSqliteError(handle_, sql);
        if (!QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
            // The statement is not in the map yet, so nothing else would finalize it.
            sqlite3_finalize(statement);
            throw DbError(ErrorKind::Statement,
                          u"Unable to execute multiple statements at a time [%1]"_s.arg(sql.left(300)));
        }
        // The key shares the characters of `sql`, and holds them while the entry is kept.
        const auto [it, inserted] = statements_.emplace(sql, Entry{statement, std::nullopt});
        entry = &it->second;
        byBuffer_.insert(Buffer{it->first.constData(), it->first.size()}, entry);
    }
    // A reset leaves bindings in place, so idle statements still point into texts_ from their last
    // run. The test comes before the binding, so texts held for this run are not dropped halfway
    // through its parameters.
    if (texts_.full()) {
        for (const auto &[text, kept] : statements_)
            sqlite3_clear_bindings(kept.statement); // none reads the bytes about to go
        texts_.clear();
    }
    BindSqliteParams(entry->statement, sql, params, &texts_);
    return *entry;
}

RowSet SqliteStatementCache::query(const QString &sql, const QVariantList &params)
{
    Entry &entry = bound(sql, params);
    const Reset reset(entry.statement);
    RowSet rows = StepSqliteRows(entry.statement, sql, entry.shape ? &*entry.shape : nullptr);
    // Without a row an undeclared column such as sum(x) would count as text, and keeping that
    // would give later runs the wrong type.
    if (!entry.shape && !rows.isEmpty())
        entry.shape = rows.emptyLike();
    return rows;
}

void SqliteStatementCache::queryEach(const QString &sql, const QVariantList &params, const RowVisitor &visit)
{
    Entry &entry = bound(sql, params);
    const Reset reset(entry.statement);
    int step = sqlite3_step(entry.statement);
    // The loop below runs only on a row, so its shape is always set by here.
    if (step == SQLITE_ROW && !entry.shape)
        entry.shape = RowSet(SqliteColumns(entry.statement, true));
    const QVariant null = SqliteNull();
    for (; step == SQLITE_ROW; step = sqlite3_step(entry.statement)) {
        const QList<Column> &columns = entry.shape->columns();
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            AppendSqliteColumnValue(entry.statement, i, null, values);
        visit(columns, std::move(values));
    }
    if (step != SQLITE_DONE)
        ThrowSqliteError(handle_, sql);
}

qint64 SqliteStatementCache::execute(const QString &sql, const QVariantList &params)
{
    Entry &entry = bound(sql, params);
    const Reset reset(entry.statement);
    int step = sqlite3_step(entry.statement);
    // A statement may return rows as well, through RETURNING for instance; they are passed over
    // until it is done.
    while (step == SQLITE_ROW)
        step = sqlite3_step(entry.statement);
    if (step != SQLITE_DONE)
        ThrowSqliteError(handle_, sql);
    // Rows changed by triggers or foreign key actions are not in this count.
    return sqlite3_changes64(handle_);
}

void SqliteStatementCache::clear()
{
    // The statements go before the texts that they are bound to.
    for (const auto &[sql, entry] : statements_)
        sqlite3_finalize(entry.statement);
    byBuffer_.clear();
    statements_.clear();
    texts_.clear();
}

} // namespace kalvo::db
