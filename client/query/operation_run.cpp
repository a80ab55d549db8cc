#include "client/query/operation_run.h"

#include "client/query/query_kinds.h"
#include "client/query/query_window.h"
#include "client/query/result_grid.h"

#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Whether the current row is one of the result, as `operation` asks.
bool OnResultRow(QueryWindow &window, const QString &operation)
{
    static const QSet<QString> needKey = {u"OpenRowDocument"_s, u"OpenRowRecord"_s,        u"EditDraft"_s,
                                          u"EditGoodsPrice"_s,  u"EnterCountedQuantity"_s, u"SetGoodsLimits"_s,
                                          u"ShowGoodsByStore"_s};
    const ResultGrid &grid = window.grid();
    if (needKey.contains(operation))
        return !grid.cell(0, window.currentRow()).isEmpty();
    if (operation == u"ShowLedgerDetail")
        return !grid.cell(grid.rowNumberColumn(), window.currentRow()).isEmpty();
    return true;
}

} // namespace

bool CanRunQueryOperation(const QueryOperationContext &context, const QString &name)
{
    return context.operations.runnable(name, context.isThere) != nullptr;
}

bool RunQueryOperation(const QueryOperationContext &context, const QString &name, const QString &argument)
{
    const QueryOperation *operation = context.operations.runnable(name, context.isThere);
    if (!operation || !OnResultRow(context.window, name))
        return false;
    operation->run(context.window, argument);
    return true;
}

bool RunRowDrill(const QueryOperationContext &context)
{
    const QString &operation = QueryKindNamed(context.window.state().QueryKind).rowDrill;
    return !operation.isEmpty() && RunQueryOperation(context, operation);
}

} // namespace kalvo::client
