#pragma once
// Checks of the save on single values: the discount of a sales line against
// the operator's discount right, and the text of a number cell, which the
// window checks as the cell is left with the same messages. The date checks and the number preview that
// the master records share are in client/core/record_checks.h.

#include "client/documents/line_arithmetic.h"
#include "client/core/record_checks.h"

#include <QString>

namespace kalvo::client {

// The operator's sales discount right ("销售打折权限") and its parameter, the lowest rate.
struct DiscountRight {
    bool held = false;
    QString lowest; // the right's f_param as stored
};

// The discount cell `zk` of one sales line at the save: empty when it passes, else the message.
QString DiscountRefusal(const QString &zk, const DiscountRight &right);

// The save's message for a negative number in a column of `role` (数量, 价格, 折扣).
QString NegativeMessage(LineRole role);
// The text of a line cell of `role`: empty when it passes, else the message.
// A number column takes an empty text or a number; the columns of
// `nonNegative` take no number below 0.
QString CellRefusal(std::optional<LineRole> role, const QString &text, const QList<LineRole> &nonNegative);

} // namespace kalvo::client
