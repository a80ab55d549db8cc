// "图形表示(&T)": one bar per row of the whole result, labelled by the
// occupation or the reason, the count as its height.

#include "client/query/drill/row_drills.h"

#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/shell/client_dataset.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

void ShowChart(QueryContext &context, QueryView &view)
{
    const QString &kind = view.state().QueryKind;
    ChartSettings chart{.ValueFields = {u"number"_s}, .SeriesCount = 1, .ChartSource = &context.dataSet(1).rows()};
    if (kind == qkind::kCustomerJobs) {
        chart.LabelField = u"business"_s;
        chart.Titles = {u"客户职业统计图"_s, u"人数"_s};
    } else if (kind == qkind::kCustomerVisitReasons) {
        chart.LabelField = u"whycome"_s;
        chart.Titles = {u"客户来店原因统计图"_s, u"人数"_s};
    } else {
        return;
    }
    view.OpenChart(chart);
}

} // namespace kalvo::client
