/*
 * Runs a detail kind's query and turns the records into grid texts and totals. RunDetailQuery
 * leads: DetailQueryOf composes the statement, the scratch database or the server answers it,
 * FillDetailRows writes the records through a DetailFiller, RepriceDistribution may then replace
 * cost figures, and DetailTotals sums what the grid finally shows. The last statement and rows are
 * stored in the state only after the fill and any repricing, so a query that cannot be composed or
 * that throws leaves those of the run before.
 */
#include "client/query/detail/detail_run.h"

#include "client/query/detail/detail_context.h"
#include "client/query/detail/detail_view.h"
#include "client/query/grid_figures.h"
#include "client/query/readset_rows.h"
#include "client/query/result_columns.h"
#include "client/query/result_grid.h"
#include "client/core/client_dataset.h"
#include "client/core/detail_kinds.h"
#include "client/core/login_state.h"
#include "client/core/money_figures.h"
#include "client/core/readtemp.h"
#include "common/decimal_text.h"
#include "common/split_text.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"

#include <QHash>
#include <QSet>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// A figure computed by the window: the two-decimal cut of its plain text.
QString CutFigure(double value)
{
    return CutDecimalText(PlainDecimalText(value), 2);
}

// kcmoney / kcnumber, 0 without a quantity.
double AverageCost(const db::Row &record)
{
    const double quantity = record.number(u"kcnumber");
    return quantity == 0 ? 0 : record.number(u"kcmoney") / quantity;
}

// Writes one record a row; the sums run over the whole fill.
class DetailFiller
{
public:
    // Keeps references to the grid and the state, so it must not outlive them; results and records
    // are read only here, for the column types and the selection flags.
    DetailFiller(ResultGrid &grid, const DetailState &state, const QList<ReadsetRow> &results,
                 const db::RowSet &records, int moneyDecimals)
        : grid_(grid),
          state_(state),
          hidden_(grid.rowNumberColumn()),
          moneyDecimals_(moneyDecimals),
          balance_(state.DealAmount),
          kind_(DetailKindNamed(state.DetailKind))
    {
        for (const db::Column &column : records.columns())
            floats_ << (column.type == db::ColumnType::Float);
        // One flag per shown column, in grid order after the row number. Hidden rows are skipped
        // because their fields lie left of that column.
        for (const ReadsetRow &row : results)
            if (!row.hidden())
                selected_ << !row.computed();
    }

    // Records have to come in order, since the running sums and the balance carry over from row to
    // row.
    void fill(const db::Row &record, int n)
    {
        grid_.setCell(hidden_, n, QString::number(n));
        for (int field = 0; field < hidden_; ++field)
            grid_.setCell(field, n, db::TextOf(record.value(field)));
        // A cursor over the selected fields, which cellText advances only for columns that take
        // one. With hidden_ 2, a selected, a computed and a selected column at 3, 4 and 5 take
        // field 2, none and field 3.
        qsizetype field = hidden_;
        for (int column = hidden_ + 1; column < grid_.gridColumns(); ++column)
            grid_.setCell(column, n, cellText(column, record, field));
    }

private:
    // The first column after the row number has index 0; a column beyond the known ones counts as
    // selected.
    bool selected(int column) const { return selected_.value(column - hidden_ - 1, true); }

    // A figure of the column captioned `caption`: money as MoneyText, else cut.
    QString figure(double value, const QString &caption) const
    {
        return IsMoneyCaption(caption) ? MoneyText(value, moneyDecimals_) : CutFigure(value);
    }

    QString fieldText(const db::Row &record, qsizetype field, const QString &caption) const
    {
        // More selected columns than fields in the records give empty cells instead of a read past
        // the end.
        if (field >= floats_.size())
            return {};
        const QVariant &value = record.value(field);
        // The value's own type is checked too, so a double is formatted as a figure even in a
        // column not declared Float.
        if (floats_[field] || value.typeId() == QMetaType::Double)
            return IsMoneyCaption(caption) ? MoneyText(db::NumberOf(value), moneyDecimals_)
                                           : CellFigureText(db::NumberOf(value));
        if (value.typeId() == QMetaType::QByteArray)
            return {}; // a blob shows nothing
        return db::TextOf(value);
    }

    // Chooses the cell's rule by its caption, and the order of the rules matters: cost hiding
    // comes before the averages and sums, so a hidden cost is not computed first.
    QString cellText(int column, const db::Row &record, qsizetype &field)
    {
        static const QSet<QString> costCaptions =
            WordSet(u"出库金额 入库金额 库存余额 成本均价 库存金额 盘点金额 盈亏金额"_s);
        static const QSet<QString> quantitySums = WordSet(
            u"累计进货量 累计销售量 累计调拨数量 累计报损量 累计报溢量 累计赠送量 累计获赠量 累计借进量 累计还出量 "
            u"累计调价数量"_s);
        static const QSet<QString> moneySums = WordSet(
            u"累计进货额 累计销售额 累计调拨金额 累计报损额 累计报溢额 累计赠送额 累计获赠额 累计借进额 累计调价金额"_s);
        const QString caption = grid_.cell(column, 0);
        // In kinds priced by basis 成本均价 is not computed from the record but follows the rules of
        // an ordinary column.
        const bool averaged = (caption == u"成本均价" && !kind_.pricedByBasis) ||
                              caption == u"盘点金额" || caption == u"盈亏金额";
        if (caption == u"平均进价") {
            const double quantity = record.number(u"jhsl");
            // A jhje of 100 over a jhsl of 8 gives 12.5; a zero quantity shows "0" and avoids the
            // division.
            return quantity == 0 ? u"0"_s : figure(record.number(u"jhje") / quantity, caption);
        }
        if (!state_.CanSeeCost && costCaptions.contains(caption)) {
            // A hidden cost column still uses up its selected field; otherwise every later column
            // would show its neighbour's value. Averaged columns take no field, hidden or shown.
            if (!averaged && selected(column))
                ++field;
            return kHiddenFigure;
        }
        if (averaged) {
            const double cost = AverageCost(record);
            if (record.number(u"kcnumber") == 0)
                return u"0"_s;
            if (caption == u"成本均价")
                return figure(cost, caption);
            // With kcmoney 500 and kcnumber 20 the cost is 25, so a reallynumber of 18 gives 450
            // and a yknumber of -2 gives -50.
            return figure(record.number(caption == u"盘点金额" ? u"reallynumber" : u"yknumber") * cost, caption);
        }
        if (kind_.balanceFromDeal && caption == u"应收余额") {
            // The balance starts at the deal amount: from 1000, sfmoney of 300 and then 200 shows
            // 700 and then 500.
            balance_ -= record.number(u"sfmoney");
            return figure(balance_, caption);
        }
        if (quantitySums.contains(caption)) {
            // The sum so far, not the record's own quantity: sl of 5, 3 and 4 shows 5, 8 and 12.
            // One accumulator serves all these captions and grows with each cell filled.
            quantity_ += record.number(u"sl");
            return figure(quantity_, caption);
        }
        if (moneySums.contains(caption)) {
            money_ += record.number(u"je");
            return figure(money_, caption);
        }
        if (!selected(column))
            return {}; // a computed column no rule fills
        return fieldText(record, field++, caption);
    }

    ResultGrid &grid_;
    const DetailState &state_;
    const int hidden_;
    const int moneyDecimals_;
    QList<bool> floats_;
    QList<bool> selected_; // per shown column: its field is selected
    double balance_;
    const DetailKind &kind_;
    double quantity_ = 0;
    double money_ = 0;
};

// Whether the first record holds any text: a sum over no rows holds none.
bool HasData(const db::RowSet &records)
{
    if (records.isEmpty())
        return false;
    for (qsizetype field = 0; field < records.columnCount(); ++field)
        if (!db::TextOf(records.first().value(field)).isEmpty())
            return true;
    return false;
}

// An empty name means there is no price to apply: the basis is none of these four, or it is a cost
// price and the operator may not see cost.
QString PriceField(const QString &basis, bool canSeeCost)
{
    if (basis == u"零售价")
        return u"lsprice"_s;
    if (basis == u"批发价")
        return u"price2"_s;
    if (canSeeCost && basis == u"进货价")
        return u"jhprice"_s;
    if (canSeeCost && basis == u"调拨价")
        return u"dbprice"_s;
    return {};
}

// Adds up the texts as shown, so the total agrees with the cut or rounded figures above it. A cell
// that is no number adds 0, as does a missing column.
double SumOf(const ResultGrid &grid, const QString &caption)
{
    const int column = grid.firstColumnOf(caption);
    double sum = 0;
    if (column < 0)
        return sum;
    for (int row = 1; row < grid.gridRows(); ++row)
        sum += ParseWireNumber(grid.cell(column, row)).value_or(0);
    return sum;
}

} // namespace

std::optional<DetailQuery> DetailQueryOf(db::Connection &health, const DetailState &state,
                                         const QList<ReadsetRow> &results, const ResultGrid &grid)
{
    // Computed columns have no field to select. The fields keep the order of the result rows, and
    // DetailFiller relies on it when it walks the records.
    QStringList fields;
    for (const ReadsetRow &row : results)
        if (!row.computed())
            fields << row.efname;
    if (fields.isEmpty()) {
        ui::ShowMessage(kNoResultColumns);
        return std::nullopt;
    }
    // Unlike a missing selection, this ends the run without a message.
    if (grid.fixedColumns() == 0)
        return std::nullopt;
    QStringList tables;
    for (const ReadsetRow &row : StoredReadsetRows(health, state.DetailKind, kTableRows, false))
        tables << row.etname;
    QString text = u"select "_s + fields.join(u',') + u" from "_s + tables.join(u',') + u' ' + state.DetailWhere;
    // Grouping has to precede ordering in SQL, so the order of this list matters.
    for (const QString &setname : {kGroupRows, kSortRows})
        if (const QString clause = FirstQueryText(health, state.DetailKind, setname); !clause.isEmpty())
            text += u' ' + clause;
    // The first table alone decides, compared without regard to case or outer blanks; a kind
    // filled by its caller is local whatever its tables.
    const bool local = (!tables.isEmpty() && tables.first().trimmed().compare(kReadTemp, Qt::CaseInsensitive) == 0) ||
                       DetailKindNamed(state.DetailKind).filledByCaller;
    return DetailQuery{text, local};
}

void FillDetailRows(ResultGrid &grid, const DetailState &state, const QList<ReadsetRow> &results,
                    const db::RowSet &records, int moneyDecimals)
{
    ResultGrid::Batch batch(grid);
    // Cleared before the data check, so that a run without data empties the grid instead of
    // leaving the old rows.
    grid.clearRows(1);
    if (!HasData(records))
        return;
    DetailFiller filler(grid, state, results, records, moneyDecimals);
    for (const db::Row &record : records) {
        const int n = int(record.index()) + 1;
        // Row 0 holds the captions, so record 0 goes to row 1 and needs two rows. The grid only
        // grows here.
        if (grid.gridRows() < n + 1)
            grid.setGridRows(n + 1);
        filler.fill(record, n);
    }
}

void RepriceDistribution(ResultGrid &grid, const QString &basis, bool canSeeCost, const db::RowSet &goods,
                         int moneyDecimals)
{
    const int price = grid.firstColumnOf(u"成本均价");
    const int quantity = grid.firstColumnOf(u"库存数量");
    const int amount = grid.firstColumnOf(u"库存金额");
    // All three columns are needed; if one is not shown, the grid stays as filled.
    if (price < 0 || quantity < 0 || amount < 0)
        return;
    const QString field = PriceField(basis, canSeeCost);
    QHash<QString, double> prices;
    if (!field.isEmpty())
        for (const db::Row &row : goods)
            prices.insert(row.text(u"id"), row.number(field));
    ResultGrid::Batch batch(grid);
    // Column 0 holds the goods key, and the first row without one ends the data.
    for (int row = 1; row < grid.gridRows() && !grid.cell(0, row).isEmpty(); ++row) {
        const auto found = prices.constFind(grid.cell(0, row));
        // Goods without a price found keep the figures of the fill.
        if (found == prices.cend())
            continue;
        grid.setCell(price, row, MoneyText(*found, moneyDecimals));
        // The amount is computed from the full price, not its formatted text: 12.5 times 4 gives
        // 50. A quantity that is no number leaves the amount alone.
        if (const auto number = ParseWireNumber(grid.cell(quantity, row)))
            grid.setCell(amount, row, MoneyText(*found * *number, moneyDecimals));
    }
    grid.setCell(price, 0, basis);
}

QList<TotalPanel> DetailTotals(const QString &kind, const ResultGrid &grid, int barWidth)
{
    const QStringList &captions = DetailKindNamed(kind).summed;
    QList<TotalPanel> panels;
    for (const QString &caption : captions)
        panels.append(
            {u"     "_s + caption + u"合计："_s + FigureText(SumOf(grid, caption)), barWidth / int(captions.size())});
    return panels;
}

std::optional<QList<TotalPanel>> RunDetailQuery(DetailContext &context, DetailView &view, int barWidth)
{
    DetailState &state = view.state();
    const QList<ReadsetRow> results = ShownReadsetRows(context.health(), state.DetailKind, kResultRows);
    const std::optional<DetailQuery> query = DetailQueryOf(context.health(), state, results, view.grid());
    if (!query)
        return std::nullopt;
    db::RowSet records;
    if (query->local) {
        records = context.scratch().query(query->text);
    } else {
        context.dataSet(1).open(query->text);
        records = context.dataSet(1).rows();
    }
    FillDetailRows(view.grid(), state, results, records, context.login().MoneyDecimals);
    // 成本均价 is what the fill already shows, so only another basis needs prices. Repricing has to
    // follow the fill, which would overwrite it, and precede the totals, which read the grid.
    if (DetailKindNamed(state.DetailKind).pricedByBasis && !state.PriceBasis.isEmpty() &&
        state.PriceBasis != u"成本均价") {
        context.dataSet(2).open(u"select id,jhprice,dbprice,lsprice,price2 from goods"_s);
        RepriceDistribution(view.grid(), state.PriceBasis, state.CanSeeCost, context.dataSet(2).rows(),
                            context.login().MoneyDecimals);
    }
    state.LastSql = query->text;
    state.LastRunLocal = query->local;
    // The records can be moved away here because the totals are taken from the grid.
    state.LastRows = std::move(records);
    return DetailTotals(state.DetailKind, view.grid(), barWidth);
}

} // namespace kalvo::client
