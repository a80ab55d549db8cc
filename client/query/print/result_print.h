#pragma once
// "打印(&P)" of the query window: the kind's print layout brought up to date
// with the conditions, the totals and the grid's columns, the shown rows
// copied into printtemp, the print dialog shown, printtemp dropped.

namespace kalvo::client {

class QueryWindow;

void PrintResult(QueryWindow &window);

} // namespace kalvo::client
