// Printing the entry window's document: its print layout follows the
// window, the header and the lines as shown go to the print table, and the
// print dialog previews, prints or exports (or prints at once). Labels for a
// purchase document's goods, one per piece: the goods numbers first made EAN
// codes when the user asks, then the label rows, the label layout's sample
// and the label dialog.

#include "client/documents/entry_printing.h"

#include "client/core/account_settings.h"
#include "client/core/setting_rows.h"
#include "client/documents/entry_document.h"
#include "client/documents/entry_lines.h"
#include "client/documents/header_fields.h"
#include "client/documents/purchase_labels.h"
#include "client/print/goods_numbers.h"
#include "client/print/label_call.h"
#include "client/print/label_sample.h"
#include "client/print/print_call.h"
#include "client/print/print_layout.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"
#include "client/shell/shown_text.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kNumberCaption = u"商品编号"_s;
const QString kQuantityCaption = u"数量"_s;

// Joins the goods ids for the in (...) list of a query: goods 12 and 7 give "12,7". The ids are
// integers, so they need no quoting.
QString IdList(const QList<GoodsPieces> &pieces)
{
    QStringList ids;
    for (const GoodsPieces &piece : pieces)
        ids << QString::number(piece.goodsId);
    return ids.join(u',');
}

} // namespace

EntryPrinting::EntryPrinting(ClientContext &context, const EntryDocument &document, const HeaderFields &fields,
                             const EntryLines &lines)
    : context_(context), document_(document), fields_(fields), lines_(lines)
{}

bool EntryPrinting::print(bool atOnce, QWidget *parent)
{
    // The layout and the print table are both made from this one snapshot, so the fields the
    // layout is prepared for are the ones the table is filled with.
    const DocumentPrint print = documentPrint();
    PrintLayoutStore store(context_.settingsDatabase(), DocumentLayoutName(document_.entryName()));
    PrepareDocumentLayout(store, print);
    PrintTable table(context_.scratchDatabase());
    FillDocumentTable(table, print);
    const PrintCall call{store.name(), &table, DocumentMemoLines(print)};
    return atOnce ? PrintAtOnce(context_, call, parent) : ShowPrintDialog(context_, call, parent);
}

DocumentPrint EntryPrinting::documentPrint() const
{
    DocumentPrint print;
    print.entryName = document_.entryName();
    // Columns are read by position below: 0 is the caption, 1 the ord that finds the input in the
    // window, 2 the site, 3 the wobject compared with "dbmemo". Rows come in site order, then ord.
    const db::RowSet fields = context_.settingsDatabase().query(
        u"SELECT cfname, ord, site, wobject FROM writeset WHERE wname = ? AND ifw = 'true' AND setname = '主表字段' "
        u"AND cfname <> '' ORDER BY site, ord"_s,
        {document_.entryName()});
    for (const db::Row &field : fields) {
        const int ord = int(field.integer(1));
        const QWidget *input = fields_.input(ord);
        // A field without an input in the window gets nullopt, which keeps it apart from an input
        // that is there but empty.
        print.header.append({field.text(0), ord, field.text(2),
                             input ? std::optional<QString>(ShownText(input)) : std::nullopt,
                             field.text(3) == u"dbmemo"});
    }
    // A total without a label in this window is left out of the map instead of being entered as an
    // empty text.
    for (const QString &label : {u"hjnumber"_s, u"hjmoney"_s, u"hjnumber1"_s, u"hjmoney1"_s, u"jfhj"_s, u"dfhj"_s})
        if (lines_.hasTotal(label))
            print.totals.insert(label, lines_.shownTotalText(label));
    print.dealAmount = document_.header().text(u"cjmoney");
    // With two grids the second holds the finished goods and becomes the main grid of the print,
    // while the first goes out as the raw materials. With one grid, index 0 is the main grid and
    // rawMaterials stays as constructed.
    const bool assembly = lines_.grids().size() > 1;
    print.grid = gridLines(assembly ? 1 : 0);
    if (assembly)
        print.rawMaterials = gridLines(0);
    // The runner held by the header wins; the logged-in operator stands in only while that field
    // is empty.
    const QString runner = document_.header().text(u"runner");
    print.runner = runner.isEmpty() ? context_.login().OperatorName : runner;
    const SettingsRows company{.columns = u"*"_s, .groups = {u"本单位信息"_s}, .inIdOrder = true};
    print.company = SettingValuesByName(AccountSettings(context_.data()).read(DataSetProvider3, company));
    return print;
}

// The grid at `index` must exist, as the pointer is dereferenced unchecked. Captions and cells
// both start at kRowNumberColumn, so the caption at a position belongs to the cell at the same
// position of each line.
GridLines EntryPrinting::gridLines(int index) const
{
    const DetailGrid &grid = *lines_.grid(index);
    GridLines lines;
    for (int column = kRowNumberColumn; column < grid.columnCount(); ++column) {
        // A column without a layout row still adds an empty caption; skipping it would shift the
        // later captions against their cells.
        const LayoutRow *row = grid.columns().rowAt(column);
        lines.captions << (row ? row->cfname : QString());
    }
    // Rows count from 1 here, and a row without a key is no line and is passed over, even between
    // filled ones.
    for (int row = 1; row <= grid.lastRow(); ++row)
        if (!grid.key(row).isEmpty())
            lines.lines << grid.shownRowCells(row).mid(kRowNumberColumn);
    return lines;
}

void EntryPrinting::printLabels(DetailGrid &grid, QWidget *parent)
{
    DetailGrid *lines = &grid;
    // An open edit is ended first, since the keys, numbers and quantities below are read from the
    // cells.
    lines->finishEditing();
    // currentRow counts from 0 but key and cell count rows from 1. A currentRow of -1 becomes 0
    // and is turned away by the next test, as is a row without a key.
    const int selected = lines->currentRow() + 1;
    if (selected < 1 || lines->key(selected).isEmpty()) {
        ui::ShowMessage(u"请先选中一行商品。"_s, ui::kCaptionInfo, ui::Icon::Question);
        return;
    }
    const QList<int> rows = GoodsRows(*lines);
    const int numberColumn = LastColumnCaptioned(*lines, kNumberCaption);
    // Column 0 means that the grid has no such caption, and then the user is not asked about
    // converting. A refused conversion ends the printing, the message having been shown by
    // convertNumbers.
    if (numberColumn && NumberConversionWanted() && !convertNumbers(*lines, rows, numberColumn))
        return;
    QList<LabelLine> labelLines;
    const int quantityColumn = LastColumnCaptioned(*lines, kQuantityCaption);
    // Without a quantity column each row still gives a label line, with an empty quantity text.
    for (const int row : rows)
        labelLines.append({ParseWireInteger(lines->key(row)).value_or(0),
                           quantityColumn ? lines->cell(row, quantityColumn) : QString()});
    // The length is taken from the cell after any conversion, so it is that of the number now
    // shown: a cell holding 13 characters passes 13, a grid without a number column passes 0.
    showLabelDialog(PiecesByGoods(labelLines), ParseWireInteger(lines->key(selected)).value_or(0),
                    numberColumn ? int(lines->cell(selected, numberColumn).size()) : 0, parent);
}

bool EntryPrinting::convertNumbers(DetailGrid &lines, const QList<int> &rows, int numberColumn)
{
    // The list keeps the order of `rows`, and both results are read back through that order: with
    // rows 1, 2 and 5, a refusedLine of 2 means grid row 5, selected as index 4.
    QList<GoodsNumber> numbers;
    for (const int row : rows)
        numbers.append({ParseWireInteger(lines.key(row)).value_or(0), lines.cell(row, numberColumn)});
    const NumberConversion conversion = ConvertGoodsNumbers(context_.data(), numbers);
    if (conversion.refused()) {
        lines.setCurrentCell(rows[conversion.refusedLine] - 1, numberColumn);
        ui::ShowMessage(conversion.refusal);
        return false;
    }
    // Cells are written only once the whole list has been accepted, so a refusal leaves the shown
    // numbers as they were.
    for (qsizetype i = 0; i < rows.size(); ++i)
        lines.setCell(rows[i], numberColumn, conversion.numbers[i]);
    return true;
}

QString EntryPrinting::agentName() const
{
    // The result is empty both when agentid holds no integer and when no employee has that id. The
    // query is built from the parsed integer, not from the header's text.
    const std::optional<qint64> agent = ParseWireInteger(document_.header().text(u"agentid"));
    if (!agent)
        return {};
    const db::RowSet found =
        context_.data().open(DataSetProvider1, u"select name from employee where id="_s + QString::number(*agent));
    return found.isEmpty() ? QString() : found.first().text(u"name");
}

void EntryPrinting::showLabelDialog(const QList<GoodsPieces> &pieces, qint64 sampleId, int barcodeLength,
                                    QWidget *parent)
{
    // The goods are read here, after printLabels has finished any conversion, so the query runs
    // against the numbers as they then stand.
    const db::RowSet goods =
        context_.data().open(DataSetProvider1, u"select * from goods where id in (%1)"_s.arg(IdList(pieces)));
    PrintTable labelRows(context_.scratchDatabase());
    FillPurchaseLabelRows(labelRows, goods, pieces);
    // The sample is written from the selected row's goods. When that id is not among the rows
    // found, the label layout is not touched here.
    for (const db::Row &row : goods)
        if (row.integer(u"id") == sampleId) {
            PrintLayoutStore store(context_.settingsDatabase(), kLabelLayout);
            WriteLabelSample(store, row, agentName());
        }
    LabelCall call;
    call.labelSource = kPurchaseLabels;
    call.barcodeLength = barcodeLength;
    // The call holds only a pointer to the local table, so labelRows must outlive the dialog call
    // below.
    call.labelRows = &labelRows;
    ShowLabelDialog(context_, call, parent);
}

} // namespace kalvo::client
