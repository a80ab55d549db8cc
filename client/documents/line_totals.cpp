/*
 * Adds up the lines of a grid from their cell texts and formats the sums for display.
 */
#include "client/documents/line_totals.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"

namespace kalvo::client {
namespace {

double NumberOf(const LineCells &cells, LineRole role)
{
    // A role without a column reads as empty text, so grids lacking debit or money simply add 0.
    return ParseWireNumber(cells.value(role)).value_or(0);
}

} // namespace

LineTotals SumLines(const QList<Line> &lines)
{
    LineTotals totals;
    for (const Line &line : lines) {
        if (!line.hasItem)
            continue;
        totals.quantity += NumberOf(line.cells, LineRole::Quantity);
        totals.money += NumberOf(line.cells, LineRole::Money);
        totals.debit += NumberOf(line.cells, LineRole::Debit);
        totals.credit += NumberOf(line.cells, LineRole::Credit);
    }
    return totals;
}

QString TotalText(double total)
{
    return total == 0 ? QString() : FormatWireNumber(total);
}

// The test is on the unrounded sum, so a tiny total that is not 0 still gets a text.
QString MoneyTotalText(double total, int decimals)
{
    return total == 0 ? QString() : MoneyText(total, decimals);
}

} // namespace kalvo::client
