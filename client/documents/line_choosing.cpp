/*
 * Handles Enter and the row buttons in the detail grids. An Enter either moves the cursor on or
 * looks for a record: a typed text matching exactly one record fills the line directly, anything
 * else opens the chooser, and both ways end in fillLine, which also sets the price. A row button
 * in add or edit mode places the cursor and replays an Enter; in view mode it opens the goods
 * record. Line numbers count from 1 here, while the grid's current cell counts from 0, so
 * cellKeyPressed and moveToCell convert between them.
 */
#include "client/documents/line_choosing.h"

#include "client/documents/entry_document.h"
#include "client/documents/entry_lines.h"
#include "client/documents/entry_options.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/core/record_doors.h"
#include "client/core/sql_text.h"
#include "client/shell/window_door.h"
#include "common/wire_number.h"
#include "platform/widgets/enter_key.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// `def` of the line row "price": which retail price a retail line takes.
QString PriceDefault(const GridColumns &columns)
{
    // The first match wins; an empty result makes a retail line use its ordinary retail price.
    for (const LayoutRow &row : columns.rows())
        if (row.efname.compare(u"price", Qt::CaseInsensitive) == 0)
            return row.def;
    return {};
}

// A line counts as filled once it has a key in column 0, whatever its other cells hold.
QSet<int> FilledRows(const DetailGrid &grid)
{
    QSet<int> rows;
    for (int row = 1; row <= grid.lastRow(); ++row)
        if (!grid.key(row).isEmpty())
            rows.insert(row);
    return rows;
}

// Whether a caption of the grid names goods ("商品全名" …), not accounts.
bool ShowsGoods(const GridColumns &columns)
{
    return std::any_of(columns.rows().cbegin(), columns.rows().cend(),
                       [](const LayoutRow &row) { return row.cfname.contains(u"商品"); });
}

// The grid line beside row button `number`: the grid's first visible line and those below it.
int ButtonRow(const DetailGrid &grid, int firstNumber, int number)
{
    return qMax(grid.rowAt(0), 0) + 1 + number - firstNumber;
}

} // namespace

// Only references are kept, so all five objects must outlive this one.
LineChoosing::LineChoosing(ClientContext &context, const WindowRegistry &windows, EntryDocument &document,
                           const EntryOptions &options, const EntryLines &lines)
    : context_(context), windows_(windows), document_(document), options_(options), lines_(lines)
{}

void LineChoosing::cellKeyPressed(DetailGrid &grid, int key)
{
    // A viewed document ignores Enter, so nothing below can change its lines.
    if (!widgets::IsEnterKey(key) || document_.action() == u"查看")
        return;
    const int row = grid.currentRow() + 1, column = grid.currentColumn();
    const LayoutRow *cell = grid.columns().rowAt(column);
    if (row < 1 || !cell)
        return;
    // An empty price on a line with goods is offered for choosing first. The checks below run
    // afterwards whether or not a price was picked.
    if (cell->efname == u"price" && OffersPriceChoice(document_.entryName()) && !grid.key(row).isEmpty() &&
        grid.cell(row, column).isEmpty())
        choosePrice(grid, row, column);
    // A chosen column without a chooser (the goods' unit) is passed like a typed one.
    if (cell->wkind == u"手填" || (cell->chosen() && cell->xzname.isEmpty()))
        moveToCell(grid, NextEditableCell(grid.columns(), {row, column}));
    else if (cell->chosen())
        chooseLineItem(grid, row, column, *cell);
}

void LineChoosing::moveToCell(DetailGrid &grid, GridCell cell)
{
    // The target may lie below the last line, as after a cashier's choice, so its row must exist
    // before the cursor goes there.
    grid.ensureRow(cell.row);
    grid.setCurrentCell(cell.row - 1, cell.column);
}

// A cancelled choice leaves the price cell as it was.
void LineChoosing::choosePrice(DetailGrid &grid, int row, int column)
{
    const RecordChooser::Result result =
        Open<RecordChooser>(context_, {.chooseMode = u"价格选择"_s, .goodsId = grid.key(row)});
    if (result.selected)
        grid.setCell(row, column, result.price);
}

void LineChoosing::chooseLineItem(DetailGrid &grid, int row, int column, const LayoutRow &cell)
{
    const QString typed = grid.cell(row, column);
    // The exact match is tried before the chooser, which gets the same text as its filter when the
    // match fails.
    if (!typed.isEmpty() && fillTypedItem(grid, row, cell, typed))
        return;
    fillChosenItems(grid, row, column, cell, typed);
}

// A typed name of exactly one record fills the line without the chooser.
bool LineChoosing::fillTypedItem(DetailGrid &grid, int row, const LayoutRow &cell, const QString &typed)
{
    const QList<ChosenRecord> found = ChosenRecord::FromRows(
        context_.data().open(DataSetProvider1, u"select * from "_s + cell.etname + u" where "_s + cell.displayField() +
                                                   u"="_s + SqlText(typed)));
    // No match or several leave the line untouched for the chooser to settle.
    if (found.size() != 1)
        return false;
    fillLine(grid, row, found.first(), customerPrices());
    // The cashier goes straight to the first field of the next line. Otherwise the cursor goes to
    // the first typed column, or stays where it is when that is 0, meaning there is none.
    if (options_.cashierMode)
        moveToCell(grid, {row + 1, kFirstFieldColumn});
    else if (const int typedColumn = FirstTypedColumn(grid.columns()))
        moveToCell(grid, {row, typedColumn});
    return true;
}

// The chooser, filtered on the typed text; the records chosen fill the row
// and then the empty rows below it.
void LineChoosing::fillChosenItems(DetailGrid &grid, int row, int column, const LayoutRow &cell, const QString &typed)
{
    // An empty cell starts from the filter stored for this column. A typed "ab" instead searches
    // for names containing it, as %ab%.
    const QString filter = typed.isEmpty()
                               ? LineFilter(context_.settingsDatabase(), document_.entryName(), cell.ord)
                               : cell.etname + u'.' + cell.displayField() + u" like "_s + SqlText(u'%' + typed + u'%');
    RecordChooser::Args args{.chooseMode = cell.xzname, .filter = filter};
    // Store 0 means none is set, and the chooser then runs without a store.
    if (const qint64 store = document_.header().integer(u"chstoreid"); store != 0)
        args.storeId = QString::number(store);
    const RecordChooser::Result result = Open<RecordChooser>(context_, args);
    if (!result.selected)
        return;
    const QList<ChosenRecord> items = InTickOrder(ChosenRecord::FromRows(result.rows), result.checkedIds);
    // Read once before the loop, so that choosing many goods costs one query for the customer's
    // prices.
    const CustomerPrices prices = customerPrices();
    // The target rows are settled before anything is written, so lines filled by this choice do
    // not shift them. There must be at least one row for each item, as rows[k] is read unchecked.
    const QList<int> rows = RowsForChoice(row, items.size(), FilledRows(grid));
    for (qsizetype k = 0; k < items.size(); ++k) {
        // Makes the row below the filled one exist as well.
        grid.ensureRow(rows[k] + 1);
        fillLine(grid, rows[k], items[k], prices);
    }
    storeLineFilter(grid.columns(), result.filter);
    const int next = ColumnAfterChosen(grid.columns());
    // The cursor returns to the line where the choice began, not to the last one filled.
    moveToCell(grid, {row, next != 0 ? next : column});
}

// The chosen record in every chosen column of the line, its key in column 0, and its price.
void LineChoosing::fillLine(DetailGrid &grid, int row, const ChosenRecord &item, const CustomerPrices &prices)
{
    // Only retail documents are given these two goods fields for the line.
    if (document_.kind() == kind::kRetail)
        document_.markLine(row, item.text(u"jfl"), item.text(u"ifdz"));
    applyLinePrice(grid, row, item, prices);
    const GridColumns &columns = grid.columns();
    for (int column = kFirstFieldColumn; column < columns.columnCount(); ++column)
        if (const LayoutRow *line = columns.rowAt(column); line->chosen()) {
            grid.setCell(row, column, item.text(line->displayField()));
            // All chosen columns share the one key cell, so with several of them the last column's
            // id field is what remains.
            grid.setCell(row, kKeyColumn, item.text(line->idField()));
        }
}

// Collects what PriceOfLine needs and writes only what it returns: a price or discount that is not
// set leaves its cell alone. Without a price column the discount is not set either.
void LineChoosing::applyLinePrice(DetailGrid &grid, int row, const ChosenRecord &goods, const CustomerPrices &prices)
{
    const GridColumns &columns = grid.columns();
    const int priceColumn = columns.columnOf(LineRole::Price);
    if (priceColumn == 0)
        return;
    // The map is keyed by the id's text, so a goods id must be written the same way in both tables
    // to be found.
    const auto customer = prices.constFind(goods.text(u"id"));
    const LinePrice price =
        PriceOfLine({document_.entryName(), goods, PriceDefault(columns), stockOf(goods),
                     customer == prices.cend() ? std::nullopt : std::optional<CustomerPrice>(*customer)});
    if (price.price)
        grid.setCell(row, priceColumn, *price.price);
    if (const int discountColumn = columns.columnOf(LineRole::Discount); price.discount && discountColumn != 0)
        grid.setCell(row, discountColumn, *price.discount);
}

// The goods in the store of a stock gain or loss; nothing without a store.
std::optional<StockRow> LineChoosing::stockOf(const ChosenRecord &goods)
{
    const QString storeField = StockStoreField(document_.entryName());
    // An entry name without a store field gives store 0, which skips the query.
    const qint64 store = storeField.isEmpty() ? 0 : document_.header().integer(storeField);
    const std::optional<qint64> goodsId = ParseWireInteger(goods.text(u"id"));
    if (store == 0 || !goodsId)
        return std::nullopt;
    const db::RowSet rows = context_.data().open(
        DataSetProvider2, u"select * from storegoods where goodsid=%1 and storeid=%2"_s.arg(*goodsId).arg(store));
    // Without a stock row the line falls back to the purchase price in StockValuePrice.
    if (rows.isEmpty())
        return std::nullopt;
    return StockRow{rows.first().number(u"kcnumber"), rows.first().number(u"kcmoney")};
}

// The header customer's last prices, when prices are tracked for this kind.
LineChoosing::CustomerPrices LineChoosing::customerPrices()
{
    const qint64 customer = document_.header().integer(u"customerid");
    // An empty map makes each line take its price as if there were no customer.
    if (!options_.priceTracking || customer == 0 || !TracksCustomerPrice(document_.entryName()))
        return {};
    CustomerPrices prices;
    // Loads all of the customer's goods at once. If a goods id occurs twice, the later row
    // replaces the earlier.
    for (const db::Row &row : context_.data().open(
             DataSetProvider3, u"select * from customergoods where customerid="_s + QString::number(customer)))
        prices.insert(row.text(u"goodsid"), {row.text(u"price"), row.number(u"zk")});
    return prices;
}

// The chooser's filter after a choice (the category chosen) is kept for the chosen columns.
void LineChoosing::storeLineFilter(const GridColumns &columns, const QString &filter)
{
    // An empty filter does not erase the one stored earlier.
    if (filter.isEmpty())
        return;
    // The same filter is stored for each chosen column, so a choice in one of them also sets where
    // the others start.
    for (const LayoutRow &row : columns.rows())
        if (row.chosen())
            WriteLineFilter(context_.settingsDatabase(), document_.entryName(), row.ord, filter);
}

// In view mode the row buttons show the goods record, once that window is there.
bool LineChoosing::rowButtonsWork() const
{
    return document_.action() != u"查看" || windows_.hasWindow(RecordEditor::kWindow);
}

void LineChoosing::rowButtonClicked(int number)
{
    // On an assembly document buttons from 5 up belong to the second grid: button 6 there is its
    // second visible line.
    const bool second = document_.kind() == kind::kAssembly && number >= 5;
    DetailGrid *grid = lines_.grid(second ? 1 : 0);
    if (!grid)
        return;
    const int row = ButtonRow(*grid, second ? 5 : 1, number);
    if (document_.action() == u"添加" || document_.action() == u"修改") {
        const bool voucher = document_.entryKind().family == KindFamily::Voucher;
        // A voucher line starts one column further right than the others. The cursor must be moved
        // before the replayed Enter, because cellKeyPressed works on the current cell.
        moveToCell(*grid, {row, voucher ? kFirstFieldColumn + 1 : kFirstFieldColumn});
        cellKeyPressed(*grid, Qt::Key_Return);
        grid->setFocus();
        return;
    }
    if (document_.action() != u"查看" || !rowButtonsWork())
        return;
    // Before any cell is current the column may be negative; the row number column is then used.
    moveToCell(*grid, {row, qMax(grid->currentColumn(), kRowNumberColumn)});
    const std::optional<qint64> goods = ParseWireInteger(grid->key(row));
    // The first grid's captions decide for both grids. A line without a numeric key opens nothing.
    if (goods && ShowsGoods(lines_.grid(0)->columns()))
        Open<RecordEditor>(context_, {.entryName = u"商品录入"_s, .action = u"查看"_s, .recordId = *goods});
}

} // namespace kalvo::client
