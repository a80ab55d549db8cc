/*
 * Fills table files through SQLite by attaching each one, under its temporary path, to the
 * connection that holds the source rows. write attaches a file on first use and loads it, merge
 * adds rows to a file already written, and both run their SQL through insert and execute. files_
 * lists what is attached until finish detaches it and moves each file to its final path. If finish
 * is not reached or throws, the destructor detaches what it can and deletes the temporary files.
 */
#include "platform/db/attached_table_files.h"

#include "platform/db/dialect.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table_file.h"
#include "platform/db/table_file_format.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace kalvo::db {

using namespace Qt::StringLiterals;

namespace {

// How many more files the connection may attach.
int AttachRoom(sqlite3 *db)
{
    int attached = 0;
    const auto count = [](void *counter, int, char **values, char **) {
        // The second column of a database_list row is the schema name; main and temp do not count
        // towards the limit.
        const QByteArray name(values[1]);
        if (name != "main" && name != "temp")
            ++*static_cast<int *>(counter);
        return 0;
    };
    if (sqlite3_exec(db, "PRAGMA database_list", count, &attached, nullptr) != SQLITE_OK)
        ThrowSqliteError(db, u"PRAGMA database_list"_s);
    // A new limit of -1 only reads the current one. With a limit of 10 and two files attached, 8
    // remain.
    return sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1) - attached;
}

// The columns converted to their types, as the writer of a file stores a
// value of another type (a whole number into a column of doubles as that double).
QString ConvertedColumns(const QList<Column> &columns)
{
    QStringList converted;
    for (const Column &column : columns)
        converted << u"CAST("_s + QuotedName(column.name) + u" AS "_s + TableFileType(column.type) + u')';
    return converted.join(u", "_s);
}

QString ColumnNames(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &column : columns)
        names << QuotedName(column.name);
    return names.join(u", "_s);
}

} // namespace

// The room is counted once, before this object attaches anything, so hasRoom can compare it with
// files_ alone.
AttachedTableFiles::AttachedTableFiles(Connection &db) : db_(SqliteHandle(db)), room_(AttachRoom(db_)) {}

AttachedTableFiles::~AttachedTableFiles()
{
    detachAll();
    for (const File &file : std::as_const(files_))
        QFile::remove(TemporaryTableFile(file.path));
}

bool AttachedTableFiles::hasRoom() const
{
    return files_.size() < room_;
}

bool AttachedTableFiles::holds(const QString &path) const
{
    return std::any_of(files_.cbegin(), files_.cend(), [&](const File &file) { return file.path == path; });
}

void AttachedTableFiles::write(const QString &path, const QString &table, const QList<Column> &columns,
                               const QString &from, const QVariantList &params)
{
    File &file = holds(path) ? fileAt(path) : attach(path);
    if (!file.table.isEmpty())
        execute(u"DROP TABLE "_s + file.schema + u'.' + file.table);
    file.table = QuotedName(table.toLower());
    file.columns = columns;
    // Dropping the old table dropped its index too, so the next merge must create it again.
    file.keyed = false;
    execute(CreateTableFileTable(file.schema + u'.' + file.table, columns));
    insert(file, from, params, {});
}

void AttachedTableFiles::merge(const QString &path, const QString &from, const QVariantList &params)
{
    File &file = fileAt(path);
    if (!file.keyed)
        execute(CreateKeyOnId(file.schema + u'.' + QuotedName(kTableFileKeyIndex), file.table));
    file.keyed = true;
    insert(file, from, params, MergeOnId(file.columns));
}

void AttachedTableFiles::finish()
{
    // All files are detached before the first is moved, so that SQLite has closed them. It refuses
    // to detach a database that an open transaction still uses, hence the commit beforehand.
    for (const File &file : std::as_const(files_))
        execute(u"DETACH "_s + file.schema);
    for (const File &file : std::as_const(files_))
        PutTableFileInPlace(TemporaryTableFile(file.path), file.path);
    files_.clear();
}

AttachedTableFiles::File &AttachedTableFiles::fileAt(const QString &path)
{
    // The path must already be in files_: write checks this with holds, while merge relies on an
    // earlier write.
    return *std::find_if(files_.begin(), files_.end(), [&](const File &file) { return file.path == path; });
}

AttachedTableFiles::File &AttachedTableFiles::attach(const QString &path)
{
    const QString temporary = TemporaryTableFile(path);
    QFile::remove(temporary);
    // files_ only grows until finish empties it, so its size gives each file its own name:
    // kalvo_file_0, then kalvo_file_1.
    const QString schema = QuotedName(u"kalvo_file_"_s + QString::number(files_.size()));
    execute(u"ATTACH "_s + QuoteLiteral(temporary) + u" AS "_s + schema);
    files_.append({path, schema, {}, {}});
    // The page size can be chosen only while the database is still empty, so this runs before the
    // first CREATE TABLE.
    execute(u"PRAGMA %1.journal_mode=OFF; PRAGMA %1.page_size=%2; PRAGMA %1.application_id=%3"_s.arg(schema)
                .arg(kTableFilePageSize)
                .arg(kTableFileApplicationId));
    return files_.last();
}

void AttachedTableFiles::insert(const File &file, const QString &from, const QVariantList &params,
                                const QString &ending)
{
    // This form of arg replaces all markers in one pass, so a "%1" inside a column name or clause
    // is not replaced again.
    const QString sql = u"INSERT INTO %1.%2 (%3) SELECT %4 %5%6"_s.arg(
        file.schema, file.table, ColumnNames(file.columns), ConvertedColumns(file.columns), from, ending);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK)
        ThrowSqliteError(db_, sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepared, sqlite3_finalize);
    BindSqliteParams(prepared, sql, params);
    if (sqlite3_step(prepared) != SQLITE_DONE)
        ThrowSqliteError(db_, sql);
}

void AttachedTableFiles::execute(const QString &sql)
{
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowSqliteError(db_, sql);
}

// Detaches every file that is still attached, as far as SQLite lets it.
void AttachedTableFiles::detachAll()
{
    // Errors are ignored because this runs in the destructor, where an exception would end the
    // program.
    for (const File &file : std::as_const(files_))
        sqlite3_exec(db_, (u"DETACH "_s + file.schema).toUtf8().constData(), nullptr, nullptr, nullptr);
}

} // namespace kalvo::db
