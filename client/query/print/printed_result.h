#pragma once
// What the query window and the detail window print, for the list print:
// the name of a kind's layout, the conditions above the table, the grid from
// its row-number (or label) column on, and where the print runs.

#include "client/print/list_print.h"
#include "client/core/login_state.h"

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

class ResultGrid;

// The columns that print every time, at their place in the grid.
extern const QStringList kIdentityColumns;

// The kind without its last two characters, or the whole kind when `whole`,
// followed by "打印".
QString PrintNameOf(const QString &kind, bool whole);

// The shown edit conditions of `kind` in `ord` order, each with its last
// value, or what an empty one prints: "全部", "期初" for 起始日期, "今天" for
// 终止日期, nothing for the working hours.
QList<TopItem> PrintedConditions(db::Connection &health, const QString &kind);

// The rows from 1 on whose cell in `column` is not empty.
QList<int> NumberedRows(const ResultGrid &grid, int column);
// The grid from `firstColumn` on: the captions, and the cells of `rows`,
// those the grid shows in red printed in red.
PrintedList PrintedGrid(const ResultGrid &grid, int firstColumn, const QList<int> &rows);

// A window's print site: the databases and operator of its client, its print dialog.
template <typename Client, typename Window>
PrintSite PrintSiteOf(Client &client, Window &window)
{
    return {
        client.health(), client.scratch(), client.login().OperatorName,
        [&window](const QString &layoutName, PrintTable &table) { return window.ShowPrintDialog(layoutName, table); }};
}

} // namespace kalvo::client
