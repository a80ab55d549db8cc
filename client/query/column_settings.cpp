/*
 * Finds the name of the result rows for a query mode and repeats the current query after its
 * columns have changed. The rerun branches on QueryMode in the state, and for the common modes on
 * whether the kind is computed in code, to choose between the engine and the installed special
 * report. The totals come last on both ways out.
 */
#include "client/query/column_settings.h"

#include "client/query/price_basis.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void RunSpecialReport(QueryContext &context, QueryView &view, const QueryOperations &operations, const QString &run)
{
    // When no such operation is installed nothing runs here, and the caller still goes on to the
    // totals.
    if (const QueryOperation *report = operations.find(u"RunSpecialReport"_s))
        report->run(context, view, run);
}

} // namespace

QString ResultRowsName(const QString &kind, const QString &mode)
{
    if (mode == kCommonQueryMode)
        return kind;
    if (mode == kCustomQueryMode)
        return CustomRowsName(kind);
    // Reached by both by-class modes, as the two plain modes have returned above.
    return ByClassRowsName(kind);
}

void RerunInCurrentMode(QueryContext &context, QueryView &view, const QueryOperations &operations)
{
    const QueryState &state = view.state();
    const QString &kind = state.QueryKind;
    if (state.QueryMode == kCommonQueryMode) {
        if (QueryKindNamed(kind).computed)
            RunSpecialReport(context, view, operations, kPlainRun);
        else
            context.engine().RunCommonQuery(kPlainRun);
        // Applied after the run, since the chosen price works on the result just fetched. The
        // early return keeps the totals from being shown twice.
        if (QueryKindNamed(kind).pricedByBasis && state.PriceBasis != kAverageCost) {
            ApplyPriceBasis(context, view); // ends with the totals
            return;
        }
    } else if (state.QueryMode == kCommonByClassMode) {
        if (QueryKindNamed(kind).computedByClass())
            RunSpecialReport(context, view, operations, kByClassRun);
        else
            context.engine().RunCommonQuery(kByClassRun);
    } else {
        // Takes both custom modes; a mode other than the by-class one runs plain.
        context.engine().RunCustomQuery(state.QueryMode == kCustomByClassMode ? kByClassRun : kPlainRun);
    }
    context.engine().ShowTotals();
}

} // namespace kalvo::client
