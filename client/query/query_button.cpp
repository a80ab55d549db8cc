#include "client/query/query_button.h"

#include "client/query/common_query_run.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_operations.h"
#include "client/query/query_window.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RunQueryButton(QueryWindow &window, const QueryOperations &operations)
{
    QueryState &state = window.state();
    state.QueryMode = kCommonQueryMode;
    if (IsComputedKind(state.QueryKind)) {
        const QueryOperation *report = operations.find(u"RunSpecialReport"_s);
        if (!report)
            return;
        report->run(window, kPlainRun);
    } else {
        RunCommonQuery(window, kPlainRun);
    }
    if (state.QueryKind == u"库存查询"_s && state.PriceBasis != kAverageCost)
        ApplyPriceBasis(window);
    else
        window.ShowTotals();
}

} // namespace kalvo::client
