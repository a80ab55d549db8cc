#pragma once
// Writes the records of a result into the result grid from the state's
// `FillRow` on, one grid row per record, and leaves `FillRow` on the row after
// the last one written. The rows hold the records, not texts: the grid makes
// a cell's text when it is read (row_source.h). Hidden columns take the first fields by position,
// "行号" the row number, the shown columns the next fields in turn, except
// the columns computed by caption (margins, averages, commission, day and
// attendance counts, shares left to the totals), the cost columns an
// operator without the cost right sees as "...", the two journals' document
// columns blanked on further lines and their signs turned, and the class
// text of a by-class run. A record without the name of a "商品全名",
// "客商全名", "职员名称" or "仓库名称" column is left out and the next one
// takes its row. The eyewear kinds place their records in their cross-tabs.
// Figures are plain decimal text cut to two decimals, "0" below 0.00001;
// those of money columns (money_figures.h) show as money, MoneyText to
// `moneyDecimals`.

#include "common/decimal_text.h"

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;
struct QueryState;

// `workDate` is the business date the day counts run to.
void FillGridRows(ResultGrid &grid, QueryState &state, const db::RowSet &records, const QString &classText,
                  const QString &workDate, int moneyDecimals = kMoneyDecimals);

// The window's fill: the rows of the state's local copy when there is one
// (then it is emptied), else those of ClientDataSet1.
void FillResultRows(QueryContext &context, QueryView &view, const QString &classText);

} // namespace kalvo::client
