#pragma once
// Plain decimal text of a number: the digits of the wire's 15 significant
// digits written out without an exponent ("0.00001", "1234567890", "0.8"),
// and the cut to n decimals taken from that text, so that a value such as
// 1.24 / 1.55 (0.79999999999999993) cuts to 0.8 as the user reads it.

#include <QString>

namespace kalvo {

// The value to 15 significant digits, without exponent or trailing zeros;
// "0" for zero, "-" before a negative value.
QString PlainDecimalText(double value);

// A plain text with the digits beyond `decimals` dropped, which cuts toward
// zero ("2.999" and 2 give "2.99", "0.0004" and 2 give "0.00").
QString CutDecimalText(const QString &plainText, int decimals);

// `value` cut to `decimals` decimals from its plain text.
double CutToDecimals(double value, int decimals);

// The decimals every window shows a money figure with.
inline constexpr int kMoneyDecimals = 2;

// A money figure as every window shows it: rounded half away from zero to
// `decimals` on its plain text (196.375 gives 196.38, -0.005 gives -0.01),
// without trailing zeros; "0" for what rounds to zero. Amounts are stored
// as computed; only their display goes through here.
QString MoneyText(double value, int decimals = kMoneyDecimals);

} // namespace kalvo
