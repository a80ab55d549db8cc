// "图形表示(&T)": one bar per row of the whole result, labelled by the
// occupation or the reason, the count as its height.

#include "client/query/drill/row_drills.h"

#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/core/client_dataset.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void ShowChart(QueryContext &context, QueryView &view)
{
    const ResultChart &byField = QueryKindNamed(view.state().QueryKind).chart;
    if (byField.labelField.isEmpty())
        return;
    view.OpenChart({.LabelField = byField.labelField,
                    .ValueFields = {u"number"_s},
                    .Titles = {byField.title, u"人数"_s},
                    .SeriesCount = 1,
                    .ChartSource = &context.dataSet(1).rows()});
}

} // namespace kalvo::client
