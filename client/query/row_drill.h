#pragma once
// The row drill of the query window: a double click on the result grid, or
// Enter in it, calls the one operation that suits the kind (open the row's
// document or record, its ledger detail, a draft, stock limits, a counted
// quantity, prices, a chart, a ranking). Kinds named nowhere show the ledger
// detail; a few kinds drill into nothing.

#include <QString>

namespace kalvo::client {

// The operation's name, or empty for a kind that drills into nothing.
QString RowDrillOperation(const QString &kind);

} // namespace kalvo::client
