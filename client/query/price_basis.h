#pragma once
// The valuation of the stock rows of 库存查询 at another price than the
// average cost: "进货价", "零售价" or "调拨价" of the goods, or "成本均价"
// (kcje / kcsl) back from the result rows. Amounts are price × quantity cut to
// two decimals on the text of the product (2.675 × 3 gives 8.02, 0.29 × 1
// gives 0.29). An operator without the cost right sees "..." for every price
// but "零售价". The price column's caption names the shown price.

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;

inline const QString kAverageCost = QStringLiteral("成本均价");

// Values the filled rows (row 1 down to the first with an empty column 0,
// which holds the goods id) at `basis`, in the price column captioned
// `shownBasis`, "库存数量" and "库存金额"; the price column is then captioned
// `basis`. `goods` has `id`, `jhprice`, `lsprice` and `dbprice`; `results` the
// result rows with `id`, `kcje` and `kcsl`. A row whose id is not found keeps
// its cells; a grid without the three columns is left alone.
void RepriceStockRows(ResultGrid &grid, const QString &shownBasis, const QString &basis, bool canSeeCost,
                      const db::RowSet &goods, const db::RowSet &results);

// After a run of 库存查询: the rows valued at the state's PriceBasis, then the totals.
void ApplyPriceBasis(QueryContext &context, QueryView &view);
// After a plain run: for 库存查询 off the average cost the rows valued at
// the state's PriceBasis, then the totals; for the rest the totals.
void ShowTotalsAtPriceBasis(QueryContext &context, QueryView &view);
// The user's choice of a price: the rows valued at `basis`, which becomes
// the state's PriceBasis, then the totals; the price already shown changes nothing.
void ChangePriceBasis(QueryContext &context, QueryView &view, const QString &basis);

} // namespace kalvo::client
