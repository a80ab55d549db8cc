#pragma once
// "打印(&P)" of the query window: the kind's print layout brought up to date
// with the conditions, the totals and the grid's columns, the shown rows
// copied into printtemp, the print dialog shown, printtemp dropped.

#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;

// The layout a query kind prints on.
QString ResultPrintName(const QString &kind);

// Nothing when the grid's first row is empty. The cross-tabs print their
// label column and the block the user selected, or every body row (the lens
// tables sphere 0.00 to 20.00) when one cell is.
void PrintResult(QueryContext &context, QueryView &view);

} // namespace kalvo::client
