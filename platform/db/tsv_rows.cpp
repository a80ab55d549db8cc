/*
 * Turns parsed text rows into one parameterised INSERT, executed once per row with the values in
 * the order of the header's columns.
 */
#include "platform/db/tsv_rows.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

void InsertTsvRows(Connection &connection, const QString &table, const TsvRows &rows)
{
    if (rows.rows.isEmpty())
        return;
    const QList<Column> &columns = connection.columnsOf(table);
    QList<ColumnType> types;
    // All names are resolved before the first insert, so an unknown column throws with no row
    // added.
    for (const QString &name : rows.columns) {
        const qsizetype i = FindColumn(columns, name);
        if (i < 0)
            throw DbError(ErrorKind::Statement, u"%1 has no column %2"_s.arg(table, name));
        types << columns[i].type;
    }
    QStringList marks;
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        marks << u"?"_s;
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, rows.columns.join(u','), marks.join(u','));
    for (const QStringList &row : rows.rows) {
        QVariantList values;
        // i also indexes the types, so a row must not have more cells than the header.
        for (qsizetype i = 0; i < row.size(); ++i)
            values << (row[i].isNull() ? NullOf(types[i]) : ValueFromText(row[i], types[i], rows.columns[i]));
        connection.execute(sql, values);
    }
}

} // namespace kalvo::db
