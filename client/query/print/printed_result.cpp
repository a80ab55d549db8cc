/*
 * Turns a kind's stored conditions and the filled grid into the plain lists the list print takes.
 * NumberedRows picks the grid rows first, and PrintedGrid then copies their cells.
 */
#include "client/query/print/printed_result.h"

#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::client {

const QStringList kIdentityColumns{u"商品编号"_s, u"商品全名"_s, u"商品类别"_s,
                                   u"客商类别"_s, u"客商编号"_s, u"客商全名"_s};

// "库存查询" gives "库存打印", or "库存查询打印" when `whole`; qMin keeps a name under two characters from being
// cut too far.
QString PrintNameOf(const QString &kind, bool whole)
{
    return (whole ? kind : kind.chopped(qMin(2, kind.size()))) + u"打印"_s;
}

QList<TopItem> PrintedConditions(db::Connection &health, const QString &kind)
{
    static const QHash<QString, QString> emptyValues{{u"起始日期"_s, u"期初"_s},     {u"终止日期"_s, u"今天"_s},
                                                     {u"上午上班时间"_s, QString()}, {u"上午下班时间"_s, QString()},
                                                     {u"下午上班时间"_s, QString()}, {u"下午下班时间"_s, QString()}};
    QList<TopItem> items;
    for (const ReadsetRow &row : ShownReadsetRows(health, kind, kConditionRows)) {
        if (row.wobject != u"edit" || row.cfname.isEmpty())
            continue;
        // A listed caption with an empty text prints blank; only an unlisted one falls back to
        // "全部".
        const QString value = row.content.isEmpty() ? emptyValues.value(row.cfname, u"全部"_s) : row.content;
        items.append({row.cfname, value, row.ord});
    }
    return items;
}

QList<int> NumberedRows(const ResultGrid &grid, int column)
{
    QList<int> rows;
    // Row 0 holds the captions. A blank cell is skipped, not taken as the end.
    for (int row = 1; row < grid.gridRows(); ++row)
        if (!grid.cell(column, row).isEmpty())
            rows << row;
    return rows;
}

PrintedList PrintedGrid(const ResultGrid &grid, int firstColumn, const QList<int> &rows)
{
    PrintedList printed;
    for (int column = firstColumn; column < grid.gridColumns(); ++column)
        printed.captions << grid.cell(column, 0);
    for (const int row : rows) {
        // The index is taken before the row is appended: with rows 1, 2 and 4 and row 4 red,
        // `redRows` gets 2.
        if (grid.isRedRow(row))
            printed.redRows.insert(printed.rows.size());
        printed.rows << grid.rowCells(row).mid(firstColumn);
    }
    return printed;
}

} // namespace kalvo::client
