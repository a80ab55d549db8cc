#pragma once
// The figures of the result grid and its totals as text: plain decimal text
// (common/decimal_text.h), never an exponent, a size below 0.00001 shown as
// "0"; grid cells cut to two decimals on that text. Cells are read back as
// numbers with "." as the decimal point.

#include <QString>
#include <optional>

namespace kalvo::client {

// A cost figure the operator may not see.
inline const QString kHiddenFigure = QStringLiteral("...");

// A total or derived figure: "0" below 0.00001 in size, else the plain text.
QString FigureText(double value);
// A grid cell's figure: as FigureText, cut (never rounded) to two decimals.
QString CellFigureText(double value);
// The margin "进销差价": retail less purchase price as money (MoneyText to
// `moneyDecimals`), "0" when either price is 0 (or empty).
QString PriceMarginText(double retail, double purchase, int moneyDecimals);
// `value` when its figure with `decimals` decimals, cut or rounded, reads
// back as the very value: one of at most `decimals` decimals and 15 digits,
// which the text shows as it is; none for any other value.
std::optional<double> UnchangedFigure(double value, int decimals);
// The number in a cell's text; a text that is no number throws DbError
// (Conversion), as a failed conversion does everywhere in the client.
double CellNumber(const QString &text);

} // namespace kalvo::client
