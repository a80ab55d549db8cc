#pragma once
// The number checks of the dialogs: a decimal number with an optional sign,
// digits with an optional decimal point and exponent, and no thousands
// separators; a whole number is an optional sign and digits.

#include <QString>
#include <optional>

namespace kalvo::client {

bool IsDecimalNumber(QStringView text);
// The value of a text that passes the number check.
std::optional<double> DecimalNumber(QStringView text);
// The value of a text that passes the whole-number check.
std::optional<qint64> WholeNumber(QStringView text);

} // namespace kalvo::client
