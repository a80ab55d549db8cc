// Labels for a purchase document's goods, one per piece: the goods numbers
// first made EAN codes when the user asks, then the label rows, the label
// layout's sample and the label dialog.

#include "client/documents/purchase_labels.h"
#include "client/documents/tfwcheck.h"

#include "client/print/goods_numbers.h"
#include "client/print/label_call.h"
#include "client/print/label_sample.h"
#include "client/print/print_table.h"
#include "client/shell/client_context.h"
#include "client/shell/tdata.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// Columns are found by these captions, so they must match the captions in the grid. A column
// number of 0 means there is none: without 商品编号 no conversion is offered, without 数量 the quantity
// text is empty.
const QString kNumberCaption = u"商品编号"_s;
const QString kQuantityCaption = u"数量"_s;

QString IdList(const QList<GoodsPieces> &pieces)
{
    QStringList ids;
    for (const GoodsPieces &piece : pieces)
        ids << QString::number(piece.goodsId);
    return ids.join(u',');
}

} // namespace

// Needs a selected goods line, which supplies the layout's sample, but prints labels for all goods
// rows. The conversion comes first, so that the goods read afterwards and the barcode length both
// reflect the new numbers.
void TFwcheck::printLabels()
{
    DetailGrid *lines = grid(0);
    if (!lines || !canvas_)
        return;
    lines->finishEditing();
    // The grid's current row counts from 0, while key and cell count lines from 1. With no current
    // row, -1 becomes 0 and the message appears.
    const int selected = lines->currentRow() + 1;
    if (selected < 1 || lines->key(selected).isEmpty()) {
        ui::ShowMessage(u"请先选中一行商品。"_s, ui::kCaptionInfo, ui::Icon::Question);
        return;
    }
    const QList<int> rows = GoodsRows(*lines);
    const int numberColumn = LastColumnCaptioned(*lines, kNumberCaption);
    if (numberColumn && NumberConversionWanted() && !convertNumbers(*lines, rows, numberColumn))
        return;
    QList<LabelLine> labelLines;
    const int quantityColumn = LastColumnCaptioned(*lines, kQuantityCaption);
    for (const int row : rows)
        labelLines.append({ParseWireInteger(lines->key(row)).value_or(0),
                           quantityColumn ? lines->cell(row, quantityColumn) : QString()});
    // The barcode length is that of the selected line's number: a 13-digit code gives 13, a
    // missing column 0.
    showLabelDialog(PiecesByGoods(labelLines), ParseWireInteger(lines->key(selected)).value_or(0),
                numberColumn ? int(lines->cell(selected, numberColumn).size()) : 0);
}

// Makes the numbers of the goods rows EAN codes, stored and shown; false,
// with the refused row selected, when a number cannot be converted.
bool TFwcheck::convertNumbers(DetailGrid &lines, const QList<int> &rows, int numberColumn)
{
    // Built in the order of rows, because refusedLine and the converted numbers are used as
    // indexes into rows. A refusal returns before any cell is changed.
    QList<GoodsNumber> numbers;
    for (const int row : rows)
        numbers.append({ParseWireInteger(lines.key(row)).value_or(0), lines.cell(row, numberColumn)});
    const NumberConversion conversion = ConvertGoodsNumbers(context_.data(), numbers);
    if (conversion.refused()) {
        lines.setCurrentCell(rows[conversion.refusedLine] - 1, numberColumn);
        ui::ShowMessage(conversion.refusal);
        return false;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        lines.setCell(rows[i], numberColumn, conversion.numbers[i]);
    return true;
}

// Gives an empty name when the header holds no whole number as agent or no such employee exists.
QString TFwcheck::agentName()
{
    const std::optional<qint64> agent = ParseWireInteger(document_.header().text(u"agentid"));
    if (!agent)
        return {};
    const db::RowSet found =
        context_.data().open(DataSetProvider1, u"select name from employee where id="_s + QString::number(*agent));
    return found.isEmpty() ? QString() : found.first().text(u"name");
}

// Fills the label rows and writes the sample before the dialog opens. The sample comes only from
// the goods with sampleId; if the query does not return it, none is written.
void TFwcheck::showLabelDialog(const QList<GoodsPieces> &pieces, qint64 sampleId, int barcodeLength)
{
    const db::RowSet goods = context_.data().open(DataSetProvider1, u"select * from goods where id in (%1)"_s.arg(IdList(pieces)));
    PrintTable labelRows(context_.data().Dbywdata());
    FillPurchaseLabelRows(labelRows, goods, pieces);
    for (const db::Row &row : goods)
        if (row.integer(u"id") == sampleId) {
            PrintLayoutStore store(context_.data().Dbsetdata(), kLabelLayout);
            WriteLabelSample(store, row, agentName());
        }
    LabelCall call;
    call.labelSource = kPurchaseLabels;
    call.barcodeLength = barcodeLength;
    // The call points to a local table, so it must not be used after this method returns.
    call.labelRows = &labelRows;
    ShowLabelDialog(context_, call, this);
}

} // namespace kalvo::client
