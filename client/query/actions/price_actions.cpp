// 商品价格查询: the six prices of the current goods, the same six prices for
// every listed goods, or each price of the listed goods times its own
// factor. The price cells and the margin "进销差价" are rewritten in place;
// after a discount they show the prices the database stored.

#include "client/query/actions/stock_sections.h"

#include "client/query/actions/action_grid.h"
#include "client/query/actions/stock_statements.h"
#include "client/query/actions/stock_steps.h"
#include "client/query/grid_figures.h"
#include "client/query/query_context.h"
#include "client/query/query_operations.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/login_state.h"
#include "client/core/number_check.h"
#include "client/shell/window_registry.h"
#include "common/decimal_text.h"
#include "platform/db/row_set.h"

#include <QHash>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kPricesMode = u"修改商品价格"_s;
const QString kDiscountMode = u"修改商品折扣"_s;

// The six price columns in their fixed order, and the margin column.
struct PriceColumns {
    QList<std::optional<int>> prices;
    std::optional<int> margin;
};

PriceColumns PriceColumnsOf(const ResultGrid &grid)
{
    PriceColumns columns{{}, CaptionColumn(grid, u"进销差价")};
    for (const GoodsPriceColumn &price : GoodsPriceColumns())
        columns.prices << CaptionColumn(grid, price.caption);
    return columns;
}

// Retail less last purchase price from the row's cells, only where all three
// columns are there; "0" when either price is empty, as the list's run shows it.
void ShowMargin(ResultGrid &grid, const PriceColumns &columns, int row)
{
    const std::optional<int> retail = columns.prices.first(), purchase = columns.prices.last();
    if (!retail || !purchase || !columns.margin)
        return;
    const std::optional<double> sale = DecimalNumber(grid.cell(*retail, row));
    const std::optional<double> cost = DecimalNumber(grid.cell(*purchase, row));
    SetNumberAt(grid, columns.margin, row, sale && cost ? *sale - *cost : 0);
}

void ShowPrices(ResultGrid &grid, const PriceColumns &columns, int row, const QList<double> &prices)
{
    for (qsizetype i = 0; i < columns.prices.size(); ++i)
        SetNumberAt(grid, columns.prices[i], row, prices[i]);
    ShowMargin(grid, columns, row);
}

// The six prices asked with the current row's as defaults ("0" for an absent column).
std::optional<QList<double>> AskPrices(QueryContext &context, QueryView &view, const PriceColumns &columns)
{
    QStringList defaults;
    for (const std::optional<int> column : columns.prices)
        defaults << (column ? view.grid().cell(*column, view.currentRow()) : u"0"_s);
    const QStringList answers = context.ShowDialog(kPricesMode, defaults);
    if (answers.isEmpty())
        return std::nullopt;
    return CheckedNumbers(answers, 0, int(columns.prices.size()));
}

void EditGoodsPrice(QueryContext &context, QueryView &view)
{
    const std::optional<qint64> id = CurrentRowId(view);
    if (!id)
        return;
    const PriceColumns columns = PriceColumnsOf(view.grid());
    const std::optional<QList<double>> prices = AskPrices(context, view, columns);
    if (!prices)
        return;
    context.server().execute(DataSetProvider2, PricesUpdate(*prices, u"id="_s + QString::number(*id)));
    ShowPrices(view.grid(), columns, view.currentRow(), *prices);
    SelectNextRow(view);
}

void SetUniformPrices(QueryContext &context, QueryView &view)
{
    const QList<qint64> ids = ListedIds(view.grid());
    if (!CurrentRowId(view) || ids.isEmpty())
        return;
    const PriceColumns columns = PriceColumnsOf(view.grid());
    const std::optional<QList<double>> prices = AskPrices(context, view, columns);
    if (!prices)
        return;
    context.server().execute(DataSetProvider2, PricesUpdate(*prices, IdsIn(u"id"_s, ids)));
    ResultGrid &grid = view.grid();
    ResultGrid::Batch batch(grid);
    for (int row = 1; row <= ids.size(); ++row)
        ShowPrices(grid, columns, row, *prices);
}

// The stored prices of the listed goods in their rows, in the grid's own
// format, as a new run of the list shows them; an empty price keeps its cell.
void ShowStoredPrices(QueryContext &context, QueryView &view, const PriceColumns &columns, const QList<qint64> &ids)
{
    const db::RowSet rows = context.server().open(DataSetProvider2, StoredPricesQuery(ids));
    QHash<qint64, db::Row> stored;
    for (const db::Row &goods : rows)
        stored.insert(goods.integer(u"id"), goods);
    const int decimals = context.login().MoneyDecimals;
    ResultGrid &grid = view.grid();
    ResultGrid::Batch batch(grid);
    for (int row = 1; row <= ids.size(); ++row) {
        const auto goods = stored.constFind(ids[row - 1]);
        if (goods == stored.cend())
            continue;
        for (qsizetype i = 0; i < columns.prices.size(); ++i)
            if (const QString &column = GoodsPriceColumns()[i].column; !goods->isNull(column))
                SetCellAt(grid, columns.prices[i], row, MoneyText(goods->number(column), decimals));
        SetCellAt(grid, columns.margin, row,
                  PriceMarginText(goods->number(u"lsprice"), goods->number(u"jhprice"), decimals));
    }
}

// The database multiplies, so an empty price stays empty there and in its cell.
void DiscountGoodsPrices(QueryContext &context, QueryView &view)
{
    const QList<qint64> ids = ListedIds(view.grid());
    if (!CurrentRowId(view) || ids.isEmpty())
        return;
    const QStringList answers = context.ShowDialog(kDiscountMode, QStringList(5, u"1"_s));
    if (answers.isEmpty())
        return;
    const PriceColumns columns = PriceColumnsOf(view.grid());
    const std::optional<QList<double>> factors = CheckedNumbers(answers, 0, int(columns.prices.size()));
    if (!factors)
        return;
    context.server().execute(DataSetProvider2, DiscountUpdate(*factors, ids));
    ShowStoredPrices(context, view, columns, ids);
}

void InstallPrice(QueryOperations &operations, const QString &name, const QString &mode,
                  void (*action)(QueryContext &, QueryView &))
{
    operations.install(name, {{kDialogNeed + mode}, [action](QueryContext &context, QueryView &view, const QString &) {
                                  action(context, view);
                              }});
}

} // namespace

void InstallPriceActions(QueryOperations &operations)
{
    InstallPrice(operations, u"EditGoodsPrice"_s, kPricesMode, EditGoodsPrice);
    InstallPrice(operations, u"SetUniformPrices"_s, kPricesMode, SetUniformPrices);
    InstallPrice(operations, u"DiscountGoodsPrices"_s, kDiscountMode, DiscountGoodsPrices);
}

} // namespace kalvo::client
