/*
 * Copies the layout tables of one database into a separate SQLite file each. All are first read
 * into memory as TableCopy values inside one read transaction, so that they fit together, and the
 * files are written only after it has ended, so that the disk work does not hold it open.
 */
#include "client/shell/layout_tables_copy.h"

#include "platform/db/connection.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// One table as read: the statements that define it, and its rows.
struct TableCopy {
    QStringList definition;
    db::RowSet rows;
};

TableCopy ReadTable(db::Connection &health, const QString &table)
{
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no sql text. They can be
    // left out, as creating the table makes them again.
    TableCopy copy;
    // The table first, then its indexes.
    const db::RowSet statements = health.query(u"SELECT sql FROM sqlite_master WHERE "
                                               "tbl_name = ? AND sql IS NOT NULL "
                                               "ORDER BY type = 'table' DESC, name"_s,
                                               {table});
    for (const db::Row &statement : statements)
        copy.definition << statement.text(0);
    copy.rows = health.query(u"SELECT * FROM %1"_s.arg(table));
    return copy;
}

void WriteTable(const QString &path, const QString &table, const TableCopy &copy)
{
    // An older file would already hold the table, and its CREATE TABLE would fail.
    QFile::remove(path);
    db::ConnectionSettings settings;
    settings.database = path;
    settings.createIfMissing = true;
    db::Connection file(settings);
    for (const QString &statement : copy.definition)
        file.executeDirect(statement);
    // One mark per column, "?,?,?" for three. The values go in by position, which fits because
    // SELECT * gives the columns in the order of the definition.
    const QStringList marks(copy.rows.columnCount(), u"?"_s);
    const QString insert = u"INSERT INTO %1 VALUES (%2)"_s.arg(table, marks.join(u','));
    db::Transaction transaction(file);
    for (qsizetype row = 0; row < copy.rows.size(); ++row)
        file.execute(insert, copy.rows.values(row));
    transaction.commit();
}

} // namespace

QStringList CopyLayoutTables(db::Connection &health, const QString &folder)
{
    QList<TableCopy> copies;
    {
        db::Transaction read(health, db::TransactionMode::Read);
        for (const QString &table : kLayoutTables)
            copies << ReadTable(health, table);
        read.commit();
    }
    QStringList files;
    for (qsizetype i = 0; i < kLayoutTables.size(); ++i) {
        files << QDir(folder).filePath(kLayoutTables[i] + u".db"_s);
        WriteTable(files.last(), kLayoutTables[i], copies[i]);
    }
    return files;
}

} // namespace kalvo::client
