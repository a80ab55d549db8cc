// "图形表示(&T)": the rows of the last run as a chart. The monthly
// comparisons chart their months' amounts; 商品分布查询 charts the stock of
// each store, drawn from a copy of the rows without the total row (the grid
// and the rows of the run stay as they are, nothing is read again).

#include "client/query/detail/detail_actions.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/readset_rows.h"
#include "client/core/detail_kinds.h"
#include "client/core/goods_distribution.h"

#include <algorithm>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The total row of 商品分布查询 ("全部仓库合计：") is known by this part of its store name.
const QString kTotalRowMark = u"全部仓库合计"_s;

db::RowSet WithoutTotalRow(const db::RowSet &rows)
{
    db::RowSet stores(rows.columns());
    for (const db::Row &row : rows)
        if (!row.text(u"storename").contains(kTotalRowMark))
            stores.append(rows.values(row.index()));
    return stores;
}

// The content of the shown condition "商品全名" of 商品分布查询, empty without one.
QString DistributedGoodsName(db::Connection &health)
{
    const QList<ReadsetRow> conditions = ShownReadsetRows(health, dkind::kGoodsByStore, kConditionRows);
    const auto goods = std::find_if(conditions.begin(), conditions.end(),
                                    [](const ReadsetRow &row) { return row.cfname == u"商品全名"; });
    return goods == conditions.end() ? QString() : goods->content;
}

ChartSettings MonthlyChart(const DetailState &state, DetailChart chart)
{
    if (chart == DetailChart::SalesByMonth)
        return {.LabelField = u"yf"_s,
                .ValueFields = {u"byxsnumber"_s, u"byxsmoney"_s},
                .Titles = {state.ConditionValue + u"每月销售情况比较"_s, u"销售量"_s, u"销售额"_s},
                .SeriesCount = 2,
                .ChartSource = &state.LastRows};
    return {.LabelField = u"yf"_s,
            .ValueFields = {u"bymoney"_s},
            .Titles = {state.ConditionValue + u"每月发生额比较"_s, u"本月发生额"_s},
            .SeriesCount = 1,
            .ChartSource = &state.LastRows};
}

} // namespace

void ChartClick(DetailContext &context, DetailView &view)
{
    const DetailState &state = view.state();
    const DetailChart chart = DetailKindNamed(state.DetailKind).chart;
    if (chart != DetailChart::StoreStock) {
        view.OpenChart(MonthlyChart(state, chart));
        return;
    }
    const db::RowSet stores = WithoutTotalRow(state.LastRows);
    view.OpenChart({.LabelField = u"storename"_s,
                    .ValueFields = {u"kcnumber"_s},
                    .Titles = {DistributedGoodsName(context.health()) + u"库存分布图"_s, u"本月发生额"_s},
                    .SeriesCount = 1,
                    .ChartSource = &stores});
}

} // namespace kalvo::client
