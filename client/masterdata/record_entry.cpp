/*
 * Fills the entered record from a stored row and decides what text a box shows for it. load copies
 * the values and then notes the name and the filled number fields as they stood; shownText reads
 * the record without changing it, so money formatting stays on the screen.
 */
#include "client/masterdata/record_entry.h"

#include "client/core/money_figures.h"
#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/db/row_set.h"

#include <algorithm>

namespace kalvo::client {

// The pointer leads into `rows` and is invalid once that list changes. The first match counts, and
// no match gives null.
const LayoutRow *RecordEntry::row(int ord) const
{
    for (const LayoutRow &layout : rows)
        if (layout.ord == ord)
            return &layout;
    return nullptr;
}

QString RecordEntry::shownText(const LayoutRow &row, int moneyDecimals) const
{
    const QString text = record.text(row.efname);
    const QList<db::Column> &columns = record.columns();
    const bool floatColumn = std::any_of(columns.cbegin(), columns.cend(), [&row](const db::Column &column) {
        return column.type == db::ColumnType::Float && column.name.compare(row.efname, Qt::CaseInsensitive) == 0;
    });
    const std::optional<double> amount = ParseWireNumber(text);
    const bool typed = !viewing() && !row.readonly;
    // A box open to typing shows the record's exact text, unrounded; text that is no number is
    // also shown as it is.
    if (typed || !amount || !floatColumn || !IsMoneyCaption(row.cfname))
        return text;
    return MoneyText(*amount, moneyDecimals);
}

void RecordEntry::load(const db::Row &stored)
{
    // The record is not cleared first: a column the stored row lacks keeps its present text.
    for (const db::Column &column : record.columns())
        if (stored.has(column.name))
            record.setText(column.name, stored.text(column.name));
    spelledName = record.text(u"name");
    numbersLoaded.clear();
    // Runs after the copy because it reads the record. A stored "0" counts as filled; only empty
    // text does not.
    for (const db::Column &column : record.columns())
        if (column.type == db::ColumnType::Float && !record.text(column.name).isEmpty())
            numbersLoaded.insert(column.name);
}

} // namespace kalvo::client
