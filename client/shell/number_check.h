#pragma once
// The number check of the dialogs: a decimal number with an optional sign,
// digits with an optional decimal point and exponent, and no thousands
// separators.

#include <QString>

namespace kalvo::client {

bool IsDecimalNumber(QStringView text);

} // namespace kalvo::client
