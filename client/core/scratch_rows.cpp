/*
 * Prepares one INSERT when the writer is constructed, then binds, steps and resets it for each
 * row. The statement belongs to the scratch connection, which must stay open as long as the writer
 * is in use.
 */
#include "client/core/scratch_rows.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"

#include <QStringEncoder>
#include <QStringList>
#include <sqlite3.h>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The text that `value` holds, cut to `size` characters (0: uncut), viewed without a copy.
QStringView CutText(const QVariant &value, int size)
{
    // Reads the QString inside the variant in place, so the caller must have checked its type, and
    // the view lasts only as long as `value`.
    const QStringView text(*static_cast<const QString *>(value.constData()));
    return size > 0 && text.size() > size ? text.first(size) : text;
}

} // namespace

ScratchRowWriter::ScratchRowWriter(db::Connection &scratch, const db::TableDef &table)
    : columns_(table.columns), texts_(table.columns.size())
{
    QStringList names;
    for (const db::ColumnDef &column : columns_)
        names << db::QuoteIdentifier(column.name);
    // The first "?" stands in the pattern and the others are repeated: three columns repeat ",?"
    // twice and give "?,?,?".
    sql_ = u"INSERT INTO %1 (%2) VALUES (?%3)"_s.arg(table.name, names.join(u','),
                                                     QString(u",?"_s).repeated(columns_.size() - 1));
    sqlite3 *handle = db::SqliteHandle(scratch);
    const QByteArray text = sql_.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
        db::ThrowSqliteError(handle, sql_);
}

ScratchRowWriter::~ScratchRowWriter()
{
    sqlite3_finalize(statement_);
}

void ScratchRowWriter::bind(int column, const QVariant &value)
{
    const db::ColumnDef &def = columns_[column];
    // SQLite counts parameters from 1, so column 0 is bound at place 1.
    const int place = column + 1;
    const int typeId = value.typeId();
    int done;
    if (db::IsSqlNull(value))
        done = sqlite3_bind_null(statement_, place);
    else if (typeId == QMetaType::Double)
        done = sqlite3_bind_double(statement_, place, *static_cast<const double *>(value.constData()));
    else if (typeId != QMetaType::QString)
        done = db::BindSqliteValue(statement_, place, value);
    else {
        const QStringView text = CutText(value, def.type == db::ColumnType::Text ? def.size : 0);
        QByteArray &utf8 = texts_[column];
        // One UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair four for its
        // two units, so the encoder cannot run past the buffer.
        utf8.resize(text.size() * 3);
        QStringEncoder encoder(QStringEncoder::Utf8);
        const char *end = encoder.appendToBuffer(utf8.data(), text);
        // SQLITE_STATIC makes SQLite read the buffer itself when the row is stepped. A buffer
        // shared between columns would be overwritten by the next text before then.
        done = sqlite3_bind_text(statement_, place, utf8.constData(), int(end - utf8.constData()), SQLITE_STATIC);
    }
    if (done != SQLITE_OK)
        db::ThrowSqliteError(sqlite3_db_handle(statement_), sql_);
}

void ScratchRowWriter::write(const QVariantList &row)
{
    static const QVariant null;
    // Bindings survive sqlite3_reset, so a short row must bind NULL to its missing columns or they
    // would repeat the previous row's values.
    for (int column = 0; column < columns_.size(); ++column)
        bind(column, column < row.size() ? row[column] : null);
    const int done = sqlite3_step(statement_);
    // Resetting before the check leaves the statement ready for another row even when this one
    // failed.
    sqlite3_reset(statement_);
    if (done != SQLITE_DONE)
        db::ThrowSqliteError(sqlite3_db_handle(statement_), sql_);
}

} // namespace kalvo::client
