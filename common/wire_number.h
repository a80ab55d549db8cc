#pragma once
// The one number format of the wire: the shortest general decimal form with up
// to 15 significant digits and "." as the decimal point ("2.5", "42", "0.1",
// "1e+20"), read back tolerantly (blanks around, a sign, an exponent).

#include <QString>
#include <optional>

namespace kalvo {

QString FormatWireNumber(double value);
std::optional<double> ParseWireNumber(QStringView text);

// Whole numbers as the wire writes ids and counters ("42", "-1").
std::optional<qint64> ParseWireInteger(QStringView text);

} // namespace kalvo
