#pragma once
// Running the query window's operations by name, from its action buttons and
// its row drill. An operation runs only when it is installed and every
// window and dialog mode it needs is registered; else the call does nothing.
// The operations that act on the current row do nothing on a spare row: most
// need the row's key (its first cell), the ledger detail its row number.

#include "client/query/query_operations.h"

namespace kalvo::client {

class QueryContext;
class QueryView;

// What the operations run against.
struct QueryOperationContext {
    QueryContext &context;
    QueryView &view;
    const QueryOperations &operations;
    NeedCheck isThere;
};

bool CanRunQueryOperation(const QueryOperationContext &run, const QString &name);
// Whether the operation ran. `argument` is the run mode of "RunSpecialReport".
bool RunQueryOperation(const QueryOperationContext &run, const QString &name, const QString &argument = {});
// The double click on the grid, and Enter in it: the kind's row drill.
bool RunRowDrill(const QueryOperationContext &run);

} // namespace kalvo::client
