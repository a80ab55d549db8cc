/*
 * Builds the SQL text for table files and moves a finished file into place. The clause from
 * MergeOnId needs the unique key that CreateKeyOnId makes, so the key must exist before such an
 * insert is prepared. Column names are quoted here; table and index names are not.
 */
#include "platform/db/table_file_format.h"

#include "platform/db/table_file.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace kalvo::db {

using namespace Qt::StringLiterals;

QString QuotedName(const QString &name)
{
    // An inner quote is doubled, so a"b becomes "a""b" and does not end the identifier early.
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString TableFileType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return u"INTEGER"_s;
    case ColumnType::Float: return u"REAL"_s;
    case ColumnType::Blob: return u"BLOB"_s;
    case ColumnType::Text:
    case ColumnType::Date: break;
    }
    return u"TEXT"_s;
}

QString CreateTableFileTable(const QString &table, const QList<Column> &columns)
{
    QStringList definitions;
    for (const Column &column : columns)
        definitions << QuotedName(column.name) + u' ' + TableFileType(column.type);
    return u"CREATE TABLE "_s + table + u" ("_s + definitions.join(u", "_s) + u')';
}

QString CreateKeyOnId(const QString &index, const QString &table)
{
    return u"CREATE UNIQUE INDEX IF NOT EXISTS "_s + index + u" ON "_s + table + u" (id)"_s;
}

QString MergeOnId(const QList<Column> &columns)
{
    QStringList updates;
    for (const Column &column : columns)
        updates << QuotedName(column.name) + u" = excluded."_s + QuotedName(column.name);
    return u" ON CONFLICT (id) DO UPDATE SET "_s + updates.join(u", "_s);
}

QString TemporaryTableFile(const QString &path)
{
    return path + u".part"_s;
}

void PutTableFileInPlace(const QString &temporary, const QString &path)
{
    QFile written(temporary);
    // ReadWrite keeps the contents, which WriteOnly alone would truncate. The fsync comes before
    // the rename so that a crash does not leave `path` naming a file whose data never reached the
    // disk.
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
        throw TableFileError(path, u"cannot be written"_s);
    written.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        throw TableFileError(path, u"cannot be renamed into place"_s);
}

} // namespace kalvo::db
