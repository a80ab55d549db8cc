/*
 * Turns the cell texts of one grid row into a packed line record. PackLine clears the record,
 * copies the cells, flips the signs of a return, and only then derives the net amounts, so these
 * take their sign from the money and tax already flipped.
 */
#include "client/documents/line_packer.h"

#include "common/document_kinds.h"
#include "common/wire_number.h"

namespace kalvo::client {
namespace {

void Negate(TypedRecord &line, QStringView field)
{
    // A field without a number is left as it is.
    if (const std::optional<double> value = ParseWireNumber(line.text(field)))
        line.setText(field, FormatWireNumber(-*value));
}

void FillFromCells(TypedRecord &line, const GridColumns &columns, const QStringList &cells)
{
    const QString key = cells.value(kKeyColumn);
    for (int column = kFirstFieldColumn; column < columns.columnCount(); ++column) {
        const LayoutRow &row = *columns.rowAt(column);
        // Chosen columns show a name, but the record stores the key from column 0 under each one's
        // key field.
        if (row.chosen())
            line.setText(row.keyField(), key);
        else
            line.setText(row.efname, cells.value(column));
    }
}

} // namespace

FieldValueList PackLine(TypedRecord line, const GridColumns &columns, const QStringList &cells, int row,
                        const LineSaveContext &context)
{
    line.clear();
    line.setText(u"id", QString::number(row));
    line.setText(u"checkid", QString::number(row));
    FillFromCells(line, columns, cells);
    if (!context.goodsType.isEmpty())
        line.setText(u"sptype", context.goodsType);
    const DocumentKind &packed = KindOfEntryName(context.entryName);
    if (packed.returns)
        for (const QStringView field : {u"number", u"je", u"untaxje", u"tax"})
            Negate(line, field);
    const bool order = packed.order;
    if (order && context.isNew)
        line.setText(u"sfnumber", line.text(u"number"));
    line.zeroEmptyNumbers();
    // Comes after the empty numbers are zeroed, so a line without a kept quantity stays at what
    // that step left.
    if (order && context.delivered)
        line.setText(u"sfnumberhj", *context.delivered);
    // Returning 2 pieces for 113 with 13 tax gives -113 + 13 = -100 net, and -100 / -2 = 50 as a
    // positive net price.
    const double netMoney = line.number(u"je") - line.number(u"tax");
    const double quantity = line.number(u"number");
    line.setText(u"untaxje", FormatWireNumber(netMoney));
    line.setText(u"untaxprice", FormatWireNumber(quantity == 0 ? 0 : netMoney / quantity));
    return line.pack();
}

} // namespace kalvo::client
