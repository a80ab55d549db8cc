#pragma once
// What the writers of table files share (table_file.h): the SQL that makes
// and fills a file's table, its page size, and how a file written under a
// temporary name is put in place.

#include "platform/db/column.h"

#include <QList>
#include <QString>

namespace kalvo::db {

// The name of the key on `id` that a merged file gets.
inline const QString kTableFileKeyIndex = QStringLiteral("key");

// Larger pages than SQLite's 4 KiB make a file of many rows faster to write.
inline constexpr int kTableFilePageSize = 16384;

// `name` as an SQL identifier.
QString QuotedName(const QString &name);
// The declared type of a column of the type in a table file.
QString TableFileType(ColumnType type);
// "CREATE TABLE `table` (…)" with the columns in order; `table` is put in as it is (quoted, qualified).
QString CreateTableFileTable(const QString &table, const QList<Column> &columns);
// The file's key on `id`, unless it has it; `index` and `table` put in as they are.
QString CreateKeyOnId(const QString &index, const QString &table);
// The end of an insert into a merged file: a row whose id is there replaces that row.
QString MergeOnId(const QList<Column> &columns);
// The name a file is written under until it is whole.
QString TemporaryTableFile(const QString &path);
// Flushes the file written under its temporary name to disk and renames it over `path`; throws TableFileError.
void PutTableFileInPlace(const QString &temporary, const QString &path);

} // namespace kalvo::db
