/*
 * Revalues the stock rows already in the result grid at a chosen price, without running the stock
 * query again. The public calls settle which price caption the grid carries now and which is
 * wanted; ShowAtPrice then loads the goods prices when they are needed, has the price and amount
 * cells rewritten, records the new basis and has the totals shown. The caption is also the key to
 * the price column, so the caption passed in must be the one the grid shows.
 */
#include "client/query/price_basis.h"

#include "client/query/grid_figures.h"
#include "client/query/query_context.h"
#include "client/query/query_engine.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "platform/db/row_set.h"

#include <QHash>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The goods field of a price word; empty for the average cost.
QString PriceField(const QString &basis)
{
    if (basis == u"进货价")
        return u"jhprice"_s;
    if (basis == u"零售价")
        return u"lsprice"_s;
    if (basis == u"调拨价")
        return u"dbprice"_s;
    // An unknown word ends here as well, and is then valued like the average cost.
    return {};
}

// Everything but the retail price counts as a cost, an unknown word included.
bool NeedsCostRight(const QString &basis)
{
    return basis != u"零售价";
}

// Rows by their id's text, without regard to case.
QHash<QString, qsizetype> RowsById(const db::RowSet &rows)
{
    QHash<QString, qsizetype> byId;
    const qsizetype id = rows.columnIndex(u"id");
    // Backwards, since insert replaces an earlier entry: of two rows with one id the upper one
    // stays. Without an id column the map stays empty.
    for (qsizetype row = rows.size() - 1; id >= 0 && row >= 0; --row)
        byId.insert(rows.row(row).text(id).toLower(), row);
    return byId;
}

// Grid columns; -1 means the caption was not found.
struct StockColumns {
    int price = -1;
    int quantity = -1;
    int amount = -1;
};

void Reprice(ResultGrid &grid, const StockColumns &columns, const QString &basis, bool canSeeCost,
             const db::RowSet &goods, const db::RowSet &results)
{
    const bool hidden = NeedsCostRight(basis) && !canSeeCost;
    const bool average = PriceField(basis).isEmpty();
    const db::RowSet &source = average ? results : goods;
    const QHash<QString, qsizetype> byId = hidden ? QHash<QString, qsizetype>() : RowsById(source);
    for (int row = 1; row < grid.gridRows() && !grid.cell(0, row).isEmpty(); ++row) {
        if (hidden) {
            grid.setCell(columns.price, row, kHiddenFigure);
            grid.setCell(columns.amount, row, kHiddenFigure);
            continue;
        }
        const auto found = byId.constFind(grid.cell(0, row).toLower());
        if (found == byId.cend())
            continue;
        const db::Row record = source.row(*found);
        if (average) {
            // The amount is the stored kcje, not price × quantity: 250 over 4 gives the price 62.5
            // and the amount stays 250. A zero kcsl gives the price 0 instead of a division by
            // zero.
            const double quantity = record.number(u"kcsl");
            grid.setCell(columns.price, row,
                         quantity != 0 ? CellFigureText(record.number(u"kcje") / quantity) : u"0"_s);
            grid.setCell(columns.amount, row, CellFigureText(record.number(u"kcje")));
            continue;
        }
        const double price = record.number(PriceField(basis));
        grid.setCell(columns.price, row, FigureText(price));
        // A blank quantity leaves the amount cell as it was.
        if (const QString quantity = grid.cell(columns.quantity, row); !quantity.isEmpty())
            grid.setCell(columns.amount, row, CellFigureText(price * CellNumber(quantity)));
    }
}

// Values the window's grid at `basis` from the price now shown, then the totals.
void ShowAtPrice(QueryContext &context, QueryView &view, const QString &shownBasis, const QString &basis)
{
    QueryState &state = view.state();
    db::RowSet goods;
    // The goods are read only for a goods price the operator may see. They go into data set 2
    // because data set 1 still holds the result rows.
    if (!PriceField(basis).isEmpty() && !(NeedsCostRight(basis) && !state.CanSeeCost)) {
        ClientDataSet &dataSet = context.dataSet(2);
        dataSet.open(u"select id,jhprice,lsprice,dbprice from goods"_s);
        goods = dataSet.rows();
    }
    RepriceStockRows(view.grid(), shownBasis, basis, state.CanSeeCost, goods, context.dataSet(1).rows());
    state.PriceBasis = basis;
    context.engine().ShowTotals();
}

} // namespace

void RepriceStockRows(ResultGrid &grid, const QString &shownBasis, const QString &basis, bool canSeeCost,
                      const db::RowSet &goods, const db::RowSet &results)
{
    // Looked up before the caption in row 0 changes, as the price column is found by its old one.
    const StockColumns columns{grid.lastColumnOf(shownBasis), grid.lastColumnOf(u"库存数量"),
                               grid.lastColumnOf(u"库存金额")};
    if (columns.price < 0 || columns.quantity < 0 || columns.amount < 0)
        return;
    ResultGrid::Batch batch(grid);
    Reprice(grid, columns, basis, canSeeCost, goods, results);
    grid.setCell(columns.price, 0, basis);
}

void ApplyPriceBasis(QueryContext &context, QueryView &view)
{
    // The rows of a fresh run stand under the average cost caption, whatever basis the state
    // remembers.
    ShowAtPrice(context, view, kAverageCost, view.state().PriceBasis);
}

void ShowTotalsAtPriceBasis(QueryContext &context, QueryView &view)
{
    const QueryState &state = view.state();
    if (QueryKindNamed(state.QueryKind).pricedByBasis && state.PriceBasis != kAverageCost)
        ApplyPriceBasis(context, view);
    else
        context.engine().ShowTotals();
}

void ChangePriceBasis(QueryContext &context, QueryView &view, const QString &basis)
{
    const QString shown = view.state().PriceBasis;
    if (basis.isEmpty() || basis == shown)
        return;
    ShowAtPrice(context, view, shown, basis);
}

} // namespace kalvo::client
