// "回款详情(&X)" and "进货渠道(&F)": a further server-read detail of the row,
// its conditions handed over from the current query and the row.

#include "client/query/drill/condition_handover.h"
#include "client/query/drill/current_condition.h"
#include "client/query/drill/row_drills.h"
#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/core/detail_kinds.h"
#include "client/core/door_opening.h"
#include "client/core/query_doors.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

void OpenDetail(QueryContext &context, const QString &detailKind, const QString &detailWhere)
{
    Open<DetailList>(context, {.kind = detailKind, .where = detailWhere});
}

} // namespace

// Rows per item only; a current query without a where gets one.
void ShowCollectionDetail(QueryContext &context, QueryView &view)
{
    const QueryState &state = view.state();
    const CollectionDrill &drill = QueryKindNamed(state.QueryKind).collections;
    const std::optional<qint64> id = WholeKey(SelectedRowOf(view).key);
    if (drill.detailKind.isEmpty() || !id || !IsItemMode(state))
        return;
    if (!HandOverConditions(context, view, {HandOverVariant::Collections, state.QueryKind, drill.detailKind, {}, {}}))
        return;
    OpenDetail(context, drill.detailKind,
               WithCondition(CurrentWhere(state.CurrentSql), drill.condition + QString::number(*id)));
}

// The goods of the row, or its class with every class below it.
void ShowPurchaseChannels(QueryContext &context, QueryView &view)
{
    const QueryState &state = view.state();
    const SelectedRow row = SelectedRowOf(view);
    if (row.guard.isEmpty() || !(IsItemMode(state) || IsClassMode(state)))
        return;
    const QString classPath = IsClassMode(state) ? RowClassPath(state, ClassCell(view)) : QString();
    const std::optional<qint64> id = WholeKey(row.key);
    if (IsItemMode(state) && !id)
        return;
    if (!HandOverConditions(context, view,
                            {HandOverVariant::Channels, state.QueryKind, dkind::kPurchaseChannels, row.key, classPath}))
        return;
    const QString goods =
        IsItemMode(state) ? u"goods.id="_s + QString::number(*id) : ClassTreeCondition(u"goods.class"_s, classPath);
    OpenDetail(context, dkind::kPurchaseChannels, WithCondition(CurrentCondition(state.CurrentSql), goods));
}

} // namespace kalvo::client
