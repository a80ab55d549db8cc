#include "client/query/column_settings.h"

#include "client/query/price_basis.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

bool IsComputedByClassKind(const QString &kind)
{
    return kind == u"商品销售分布查询" || kind == u"进销存变动表" || kind == u"商品库存分布查询";
}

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
        if (kind == u"库存查询" && state.PriceBasis != kAverageCost) {
            ApplyPriceBasis(window); // ends with the totals
            return;
        }
    } else if (state.QueryMode == kCommonByClassMode) {
        if (IsComputedByClassKind(kind))
            RunSpecialReport(window, operations, kByClassRun);
        else
            window.engine().RunCommonQuery(kByClassRun);
    } else {
        window.engine().RunCustomQuery(state.QueryMode == kCustomByClassMode ? kByClassRun : kPlainRun);
    }
    window.engine().ShowTotals();
}

} // namespace kalvo::client
