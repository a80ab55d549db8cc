/*
 * Turns numbers into wire text and back; both parsers answer nullopt for blank text or text that
 * is not wholly a number.
 */
#include "common/wire_number.h"

#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo {

QString FormatWireNumber(double value)
{
    if (value == 0.0)
        return u"0"_s; // also for -0
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written "0.3".
    return QString::number(value, 'g', 15);
}

std::optional<double> ParseWireNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // "inf" and "nan" can convert successfully, so finiteness is tested apart.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> ParseWireInteger(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace kalvo
