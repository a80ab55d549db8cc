#pragma once
// The run of the detail window: the query of its kind ("select" the shown
// result rows' fields but the computed ones, "from" its tables, the caller's
// condition, then its grouping and its ordering), read from the scratch
// database when the first table is "readtemp" or the kind is one of four
// computed by their callers, else from the server on DataSetProvider1; the
// grid filled from row 1 (rows emptied first, never fewer), the computed
// columns by caption, 商品分布查询 valued at the caller's price, and the
// totals of the three kinds that have them.
//
// A column's cell comes from the first rule that fits its caption:
// "平均进价" jhje / jhsl; the cost columns "..." without the cost right;
// "成本均价" (but in 商品分布查询), "盘点金额" and "盈亏金额" from kcmoney /
// kcnumber; 应收单据明细查询's "应收余额" the balance falling by sfmoney from
// the strip's "成交金额"; the "累计…量" captions one running sum of sl, the
// "累计…额" captions one of je; else the next selected field. Figures are
// cut to two decimals, never rounded; money shows as money.

#include "client/query/totals.h"
#include "common/decimal_text.h"

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
class RowSet;
} // namespace kalvo::db

namespace kalvo::client {

class DetailContext;
class DetailView;
class ResultGrid;
struct DetailState;
struct ReadsetRow;

struct DetailQuery {
    QString text;
    bool local = false; // read from the scratch database
};

// The query of the state's kind from its shown result rows `results`; none
// when no field is selected ("请选择查询结果。" said) or the grid shows no
// column (nothing said again).
std::optional<DetailQuery> DetailQueryOf(db::Connection &health, const DetailState &state,
                                         const QList<ReadsetRow> &results, const ResultGrid &grid);

// Writes `records` into the grid laid out from `results`; a first record
// without any text (a sum over no rows) writes none. Money columns
// (money_figures.h) show MoneyText to `moneyDecimals`.
void FillDetailRows(ResultGrid &grid, const DetailState &state, const QList<ReadsetRow> &results,
                    const db::RowSet &records, int moneyDecimals = kMoneyDecimals);

// 商品分布查询 valued at `basis` ("进货价", "零售价", "批发价", "调拨价"):
// from row 1 to the first without a goods id, the price cell ("成本均价")
// takes the goods' price and the amount ("库存金额") price × quantity
// ("库存数量"), both as money; then the price column is captioned `basis`.
// `goods` has id, jhprice, dbprice, lsprice and price2 (the wholesale
// price); the purchase and transfer prices need the cost right.
void RepriceDistribution(ResultGrid &grid, const QString &basis, bool canSeeCost, const db::RowSet &goods,
                         int moneyDecimals = kMoneyDecimals);

// The status-bar panels of 应收明细查询, 应付明细查询 and 库存明细查询 for a bar
// `barWidth` wide; none for the other kinds.
QList<TotalPanel> DetailTotals(const QString &kind, const ResultGrid &grid, int barWidth);

// The whole run on `window`: the query, the fill, the re-pricing and the
// state's LastSql, LastRunLocal and LastRows; answers the totals' panels, or
// none when the run stopped before querying.
std::optional<QList<TotalPanel>> RunDetailQuery(DetailContext &context, DetailView &view, int barWidth);

} // namespace kalvo::client
