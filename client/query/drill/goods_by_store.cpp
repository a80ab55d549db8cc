// "商品分布(&F)": the stock of the row's goods store by store, with the
// window's price basis, in the detail window "商品分布查询".

#include "client/query/drill/row_drills.h"

#include "client/query/drill/row_values.h"
#include "client/query/query_context.h"
#include "client/query/query_view.h"
#include "client/query/readset_rows.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/door_opening.h"
#include "client/core/goods_distribution.h"
#include "client/core/query_doors.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Each shown condition emptied, "价格方式" given the basis, then the cell of
// the first column captioned like it; false at an empty such cell, the rows
// before it already written.
bool PresetConditions(QueryContext &context, QueryView &view)
{
    db::Connection &health = context.health();
    const ResultGrid &grid = view.grid();
    for (const ReadsetRow &row : ShownReadsetRows(health, dkind::kGoodsByStore, kConditionRows)) {
        const int column = row.cfname.isEmpty() ? -1 : grid.firstColumnOf(row.cfname);
        const QString cell = column < 0 ? QString() : grid.cell(column, view.currentRow());
        const bool emptyCell = column >= 0 && cell.isEmpty();
        QString content = row.cfname == u"价格方式" ? view.state().PriceBasis : QString();
        if (column >= 0 && !emptyCell)
            content = cell;
        health.execute(u"UPDATE readset SET content = ? WHERE id = ?"_s, {content, row.id});
        if (emptyCell)
            return false;
    }
    return true;
}

} // namespace

void ShowGoodsByStore(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> goodsId = WholeKey(SelectedRowOf(view).key);
    if (!goodsId || !IsItemMode(view.state()) || !PresetConditions(context, view))
        return;
    ClientDataSet &stock = context.dataSet(2);
    stock.open(GoodsDistributionSql(*goodsId));
    // The total row carries the goods of the last stock row, 0 without one.
    WriteGoodsDistribution(context.scratch(), GoodsDistribution(stock.rows().isEmpty() ? 0 : *goodsId, stock.rows()));
    Open<DetailList>(context, {.kind = dkind::kGoodsByStore, .priceBasis = view.state().PriceBasis});
    DropReadTemp(context.scratch());
}

} // namespace kalvo::client
