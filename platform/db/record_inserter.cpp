/*
 * Inserts many records of one layout through a single INSERT text. With an SQLite handle the
 * statement is prepared once, then bound, stepped and reset for each record; without one, each
 * record goes through the connection's execute().
 */
#include "platform/db/record_inserter.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/record.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"

#include <QStringList>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
RecordInserter::RecordInserter(Connection &db, std::shared_ptr<const RecordLayout> layout)
    : db_(db), layout_(std::move(layout))
{
    QStringList names, marks;
    for (const Column &column : layout_->columns()) {
        names << QuoteIdentifier(column.name);
        marks << u"?"_s;
    }
    sql_ = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(SqlTable(layout_->table()), names.join(u", "), marks.join(u", "));
    if (sqlite3 *handle = SqliteHandle(db)) {
        const QByteArray text = sql_.toUtf8();
        // On failure SQLite leaves the statement null, so throwing here, where the destructor will
        // not run, leaks nothing.
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
            ThrowSqliteError(handle, sql_);
    }
}

RecordInserter::~RecordInserter()
{
    sqlite3_finalize(statement_);
}

void RecordInserter::insert(const Record &record)
{
    // The layouts must be the same object, as values are bound by position alone.
    Q_ASSERT(record.layout() == layout_);
    const QVariantList &values = record.values();
    if (!statement_) {
        db_.execute(sql_, values);
        return;
    }
    // SQLite counts parameters from 1, so values[0] goes to parameter 1.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (BindSqliteValue(statement_, int(i + 1), values[i]) != SQLITE_OK)
            ThrowSqliteError(sqlite3_db_handle(statement_), sql_);
    const int done = sqlite3_step(statement_);
    // Reset comes before the result is checked, so the statement can be bound again even after a
    // failed step.
    sqlite3_reset(statement_);
    if (done != SQLITE_DONE)
        ThrowSqliteError(sqlite3_db_handle(statement_), sql_);
    sqlite3_clear_bindings(statement_);
}

} // namespace kalvo::db
