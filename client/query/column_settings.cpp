#include "client/query/column_settings.h"

#include "client/query/price_basis.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void RunSpecialReport(QueryWindow &window, const QueryOperations &operations, const QString &run)
{
    if (const QueryOperation *report = operations.find(u"RunSpecialReport"_s))
        report->run(window, run);
}

} // namespace

QString ResultRowsName(const QString &kind, const QString &mode)
{
    if (mode == kCommonQueryMode)
        return kind;
    if (mode == kCustomQueryMode)
        return CustomRowsName(kind);
    return ByClassRowsName(kind);
}

void RerunInCurrentMode(QueryWindow &window, const QueryOperations &operations)
{
    const QueryState &state = window.state();
    const QString &kind = state.QueryKind;
    if (state.QueryMode == kCommonQueryMode) {
        if (QueryKindNamed(kind).computed)
            RunSpecialReport(window, operations, kPlainRun);
        else
            window.engine().RunCommonQuery(kPlainRun);
        if (kind == qkind::kStock && state.PriceBasis != kAverageCost) {
            ApplyPriceBasis(window); // ends with the totals
            return;
        }
    } else if (state.QueryMode == kCommonByClassMode) {
        if (QueryKindNamed(kind).computedByClass())
            RunSpecialReport(window, operations, kByClassRun);
        else
            window.engine().RunCommonQuery(kByClassRun);
    } else {
        window.engine().RunCustomQuery(state.QueryMode == kCustomByClassMode ? kByClassRun : kPlainRun);
    }
    window.engine().ShowTotals();
}

} // namespace kalvo::client
