/*
 * Starts an operation by name once two checks pass: it must be runnable with the windows that are
 * there, and the current row must suit it. A row drill takes the name from the query kind and goes
 * through the same checks.
 */
#include "client/query/operation_run.h"

#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"

#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Whether the current row is one of the result, as `operation` asks.
bool OnResultRow(QueryView &view, const QString &operation)
{
    static const QSet<QString> needKey = {u"OpenRowDocument"_s, u"OpenRowRecord"_s,        u"EditDraft"_s,
                                          u"EditGoodsPrice"_s,  u"EnterCountedQuantity"_s, u"SetGoodsLimits"_s,
                                          u"ShowGoodsByStore"_s};
    const ResultGrid &grid = view.grid();
    // An empty first cell means the row has no key, so these operations are refused there.
    if (needKey.contains(operation))
        return !grid.cell(0, view.currentRow()).isEmpty();
    if (operation == u"ShowLedgerDetail")
        return !grid.cell(grid.rowNumberColumn(), view.currentRow()).isEmpty();
    return true;
}

} // namespace

bool CanRunQueryOperation(const QueryOperationContext &run, const QString &name)
{
    // Ignores the current row, so RunQueryOperation can still return false after this gave true.
    return run.operations.runnable(name, run.isThere) != nullptr;
}

bool RunQueryOperation(const QueryOperationContext &run, const QString &name, const QString &argument)
{
    const QueryOperation *operation = run.operations.runnable(name, run.isThere);
    if (!operation || !OnResultRow(run.view, name))
        return false;
    // The true returned below says that the operation ran, not what came of it.
    operation->run(run.context, run.view, argument);
    return true;
}

bool RunRowDrill(const QueryOperationContext &run)
{
    const QString &operation = QueryKindNamed(run.view.state().QueryKind).rowDrill;
    return !operation.isEmpty() && RunQueryOperation(run, operation);
}

} // namespace kalvo::client
