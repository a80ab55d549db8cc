/*
 * Turns a chooser mode's column rows and a fetched list into the columns and texts of a grid.
 * ChooseGridColumns fixes the order of the columns, and GridRows counts the leading untitled ones
 * again to pair each grid column with a field of the list. The two share no state, so they agree
 * only through that order.
 */
#include "client/masterdata/choose_grid.h"

#include "client/core/money_figures.h"
#include "common/decimal_text.h"

namespace kalvo::client {
namespace {

constexpr int kStockWidth = 57;

} // namespace

QList<GridColumn> ChooseGridColumns(const QList<ChooseColumn> &columns, bool withStock)
{
    // Hidden columns move to the front while the fields keep their select order, so the pairing in
    // GridRows needs the uncaptioned columns to come first in `columns` already.
    QList<GridColumn> hidden, shown;
    for (const ChooseColumn &column : columns) {
        if (column.cfname.isEmpty())
            hidden.append({QString(), -1});
        else
            shown.append({column.cfname, column.width});
    }
    if (withStock)
        shown.append({kStockTitle, kStockWidth});
    return hidden + QList<GridColumn>{{kRowNumberCaption, kRowNumberWidth}} + shown;
}

qsizetype HiddenCount(const QList<GridColumn> &columns)
{
    qsizetype count = 0;
    while (count < columns.size() && columns[count].title.isEmpty())
        ++count;
    return count;
}

QString CellText(const QVariant &value, db::ColumnType type)
{
    if (type != db::ColumnType::Float || value.isNull())
        return db::TextOf(value);
    // The digits are cut from the text, so 2.999 shows as 2.99 and not as 3.00.
    return CutDecimalText(PlainDecimalText(db::NumberOf(value)), 2);
}

QString CellText(const QVariant &value, db::ColumnType type, const QString &title, int moneyDecimals)
{
    if (type == db::ColumnType::Float && !value.isNull() && IsMoneyCaption(title))
        return MoneyText(db::NumberOf(value), moneyDecimals);
    return CellText(value, type);
}

QList<QStringList> GridRows(const QList<GridColumn> &columns, const db::RowSet &list, const QList<qint64> &checkedIds,
                            int moneyDecimals)
{
    const qsizetype hidden = HiddenCount(columns);
    QList<QStringList> rows;
    for (const db::Row &record : list) {
        QStringList cells;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            // The row number takes a grid column but no field. With one hidden column, k=0 shows
            // field 0, k=1 the row number and k=2 field 1.
            const qsizetype field = k < hidden ? k : k - 1;
            if (k == hidden)
                cells << QString::number(record.index() + 1);
            else if (columns[k].title == kTickTitle)
                cells << (checkedIds.contains(record.integer(0)) ? kTick : QString());
            else if (field < list.columnCount())
                cells << CellText(record.value(field), list.columns()[field].type, columns[k].title, moneyDecimals);
            else
                cells << QString();
        }
        rows << cells;
    }
    if (rows.isEmpty())
        rows << QStringList(columns.size(), QString());
    return rows;
}

} // namespace kalvo::client
