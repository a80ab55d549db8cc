#pragma once
// Result grids for the tests of the fill and the totals: a layout from
// "efname:caption" items (an empty caption a hidden column), records of
// typed columns, and the shown cells of a row.

#include "client/query/readset_rows.h"
#include "client/query/result_columns.h"
#include "client/query/result_grid.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace kalvo::test {

inline QList<client::ReadsetRow> LayoutRows(const QStringList &items)
{
    QList<client::ReadsetRow> rows;
    for (const QString &item : items) {
        const qsizetype colon = item.indexOf(u':');
        rows << client::ReadsetRow{.efname = item.left(colon), .cfname = item.mid(colon + 1), .width = 80};
    }
    return rows;
}

inline void LayOut(client::ResultGrid &grid, const QStringList &items)
{
    client::LayOutResultColumns(grid, LayoutRows(items));
}

// Columns "name:f" (float), "name:i" (integer) or "name" (text).
inline db::RowSet Records(const QStringList &columns, const QList<QVariantList> &values)
{
    QList<db::Column> typed;
    for (const QString &column : columns) {
        const QStringList parts = column.split(u':');
        const db::ColumnType type = parts.value(1) == u"f"   ? db::ColumnType::Float
                                    : parts.value(1) == u"i" ? db::ColumnType::Integer
                                                             : db::ColumnType::Text;
        typed << db::Column{parts.first(), type};
    }
    db::RowSet set(typed);
    for (const QVariantList &row : values)
        set.append(row);
    return set;
}

// The cells of `row` from column `from` to the last, joined by "|".
inline QString RowText(const client::ResultGrid &grid, int row, int from)
{
    return grid.rowCells(row).mid(from).join(u'|');
}

// A grid as a run left it: the hidden id, "行号", the captions, and the rows'
// cells from the id on (a row without id and number holds totals).
inline void ShowCells(client::ResultGrid &grid, const QStringList &captions, const QList<QStringList> &rows)
{
    grid.setGridRows(0);
    grid.setGridColumns(int(captions.size()) + 2);
    grid.setGridRows(int(rows.size()) + 1);
    grid.setFixedColumns(2);
    grid.setCell(1, 0, QStringLiteral("行号"));
    for (int column = 0; column < captions.size(); ++column)
        grid.setCell(column + 2, 0, captions[column]);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid.setCell(column, row + 1, rows[row][column]);
}

} // namespace kalvo::test
