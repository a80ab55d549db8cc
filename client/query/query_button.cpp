/*
 * Runs the window's kind in the plain mode, by its computed report or the common query, then shows
 * the totals.
 */
#include "client/query/query_button.h"

#include "client/query/common_query_run.h"
#include "client/query/price_basis.h"
#include "client/query/query_kinds.h"
#include "client/query/query_window.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void RunQueryButton(QueryWindow &window)
{
    QueryState &state = window.state();
    state.QueryMode = kCommonQueryMode;
    if (IsComputedKind(state.QueryKind))
        window.RunSpecialReport(kPlainRun);
    else
        RunCommonQuery(window, kPlainRun);
    // Must follow the run, whose rows it values.
    ShowTotalsAtPriceBasis(window);
}

} // namespace kalvo::client
