/*
 * Turns quantity texts into piece counts and pieces into sheet rows, which FillLabelPage appends
 * to a table.
 */
#include "client/print/label_rows.h"

#include "client/print/print_table.h"
#include "common/wire_number.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {

double QuantityOf(const QString &quantity)
{
    if (quantity.trimmed().isEmpty())
        return 1;
    const std::optional<double> value = ParseWireNumber(quantity.trimmed());
    return value && std::isfinite(*value) ? *value : 0;
}

int PiecesOf(double quantity)
{
    // The cap keeps the conversion to int in range.
    return quantity > 0 ? int(std::min(std::ceil(quantity), 1e9)) : 0;
}

report::ReportData ExpandLabelRows(const report::ReportData &lines, int perRow)
{
    report::ReportData labels{lines.columns, {}};
    const qsizetype quantity = lines.columns.indexOf(u"sl"_s);
    for (const QStringList &line : lines.rows) {
        const int pieces = quantity < 0 ? 0 : PiecesOf(QuantityOf(line.value(quantity)));
        // Division rounded up: `sl` 2.5 makes 3 pieces, and at 2 labels per row (3 + 1) / 2 = 2
        // rows. `perRow` must be at least 1.
        for (int copy = 0; copy < (pieces + perRow - 1) / perRow; ++copy)
            labels.rows.append(line);
    }
    return labels;
}

void FillLabelPage(PrintTable &page, const report::ReportData &lines, int perRow)
{
    page.create(lines.columns);
    for (const QStringList &row : ExpandLabelRows(lines, perRow).rows)
        page.append(row);
}

} // namespace kalvo::client
