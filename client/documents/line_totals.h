#pragma once
// The totals below a detail grid: quantity and money (labels hjnumber and
// hjmoney, or hjnumber1 and hjmoney1 for the second grid), debit and credit
// (jfhj and dfhj). Only lines whose column 0 holds goods or a subject count,
// as only they are saved; empty cells and texts that are no number are
// skipped. All four are recomputed on every pass.

#include "client/documents/line_arithmetic.h"

#include <QList>

namespace kalvo::client {

struct LineTotals {
    double quantity = 0;
    double money = 0;
    double debit = 0;
    double credit = 0;
};

LineTotals SumLines(const QList<Line> &lines);

// A total in the number form, empty for 0: as a quantity's label shows it.
QString TotalText(double total);
// A money total as its label shows it: MoneyText to `decimals`, empty for 0.
QString MoneyTotalText(double total, int decimals);

} // namespace kalvo::client
