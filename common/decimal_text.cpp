#include "common/decimal_text.h"

#include <cmath>

namespace kalvo {
namespace {

constexpr int kSignificantDigits = 15;

// "1.2300" → "1.23", "5.000" → "5".
QString WithoutTrailingZeros(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

QString PlainDecimalText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    if (!std::isfinite(value))
        return QString::number(value);
    // "d.dddddddddddddde±x": the 15 digits and the power of ten of the first.
    const QString scientific = QString::number(std::abs(value), 'e', kSignificantDigits - 1);
    const qsizetype e = scientific.indexOf(u'e');
    const QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    if (exponent < 0)
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    else if (exponent + 1 >= digits.size())
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    else
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    return WithoutTrailingZeros((value < 0 ? QStringLiteral("-") : QString()) + text);
}

QString CutDecimalText(const QString &plainText, int decimals)
{
    const qsizetype point = plainText.indexOf(u'.');
    if (point < 0)
        return plainText;
    return plainText.left(point + (decimals > 0 ? decimals + 1 : 0));
}

double CutToDecimals(double value, int decimals)
{
    const double cut = CutDecimalText(PlainDecimalText(value), decimals).toDouble();
    return cut == 0 ? 0 : cut; // no -0 from a small negative value
}

} // namespace kalvo
