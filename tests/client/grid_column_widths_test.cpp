// The default grid columns of dates and money are wide enough to show their
// widest value whole in the grid's font: the query results (readset) and the
// document lines (writeset), as delivered.

#include "platform/db/tsv_text.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

namespace grid_column_widths_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The widest text a column of this caption shows; "" for a column of words.
QString WidestValue(const QString &caption)
{
    if (caption.contains(u"日期"_s) || caption.endsWith(u"期限"_s))
        return u"2026-12-31"_s;
    static const QStringList money{u"金额"_s, u"余额"_s, u"发生额"_s, u"成本"_s, u"毛利"_s, u"价"_s};
    for (const QString &word : money)
        if (caption.contains(word))
            return u"9999999.99"_s;
    return {};
}

// The pixels a cell of the grid's font needs to show `text` without eliding it.
int CellPixels(const QString &text)
{
    const QTableView grid;
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return QFontMetrics(grid.font()).horizontalAdvance(text) + 2 * margin;
}

struct ShownColumn {
    QString layout;
    QString caption;
    int width = 0;
};

// The shown columns of `part` in the delivered `table`, named by `nameColumn`.
QList<ShownColumn> ShownColumns(const QString &table, const QString &nameColumn, const QString &part,
                                const QString &shownColumn)
{
    const db::TsvRows rows = db::LoadTsvRows(u":/data/layout/%1.tsv"_s.arg(table));
    const auto at = [&rows](const QString &column) { return rows.columns.indexOf(column); };
    QList<ShownColumn> shown;
    for (const QStringList &row : rows.rows)
        if (row[at(u"setname"_s)] == part && row[at(shownColumn)] == u"true" && !row[at(u"cfname"_s)].isEmpty())
            shown.append({row[at(nameColumn)], row[at(u"cfname"_s)], row[at(u"width"_s)].toInt()});
    return shown;
}

TEST(GridColumnWidths, DatesAndMoneyShowWholeInTheDefaultColumns)
{
    QList<ShownColumn> columns = ShownColumns(u"readset"_s, u"rname"_s, u"查询结果"_s, u"ifr"_s);
    columns << ShownColumns(u"writeset"_s, u"wname"_s, u"细表字段"_s, u"ifw"_s);
    for (const ShownColumn &column : columns) {
        const QString widest = WidestValue(column.caption);
        if (widest.isEmpty())
            continue;
        EXPECT_GE(column.width, CellPixels(widest))
            << column.layout.toStdString() << " " << column.caption.toStdString() << " " << widest.toStdString();
    }
}

} // namespace grid_column_widths_test
