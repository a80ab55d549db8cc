/*
 * Ties each row drill-down to an operation name and to the window it opens, so that running an
 * operation by name reaches the matching drill function.
 */
#include "client/query/drill/row_drills.h"

#include "client/query/drill/drill_sections.h"
#include "client/query/query_operations.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Adapts a plain drill function to the operation's signature; the text argument is dropped because
// the drills read all they need from the view. The function pointer is captured by value, so it
// outlives this call.
QueryOperation Operation(const QString &window, void (*drill)(QueryContext &, QueryView &))
{
    return {{window}, [drill](QueryContext &context, QueryView &view, const QString &) { drill(context, view); }};
}

} // namespace

void InstallRowDrills(QueryOperations &operations)
{
    const QString detail = u"TFqdetail"_s;
    operations.install(u"OpenRowDocument"_s, Operation(u"TFwcheck"_s, OpenRowDocument));
    operations.install(u"OpenRowRecord"_s, Operation(u"TFwbaseinfo"_s, OpenRowRecord));
    operations.install(u"ShowCollectionDetail"_s, Operation(detail, ShowCollectionDetail));
    operations.install(u"ShowPurchaseChannels"_s, Operation(detail, ShowPurchaseChannels));
    operations.install(u"ShowChart"_s, Operation(u"TFchart"_s, ShowChart));
    operations.install(u"CompareByMonth"_s, Operation(detail, CompareByMonth));
    operations.install(u"CompareEquityByMonth"_s, Operation(detail, CompareEquityByMonth));
    operations.install(u"AnalyseSingleGoods"_s, Operation(detail, AnalyseSingleGoods));
    operations.install(u"ShowGoodsByStore"_s, Operation(detail, ShowGoodsByStore));
}

} // namespace kalvo::client
