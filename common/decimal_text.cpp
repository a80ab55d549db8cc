/*
 * Writes doubles as plain decimal text and does its cutting and rounding on that text, not on the
 * binary value. PlainDecimalText() is the base: MoneyText() rounds its digits and CutToDecimals()
 * drops some and converts back. Working on 15 significant digits hides binary noise, so results
 * agree with what a reader would work out by hand.
 */
#include "common/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

constexpr int kSignificantDigits = 15;

} // namespace

QString PlainDecimalText(double value)
{
    if (value == 0)
        return u"0"_s; // also for -0
    // Infinity and NaN have no digits to lay out and would break the parsing below.
    if (!std::isfinite(value))
        return QString::number(value);
    // "d.dddddddddddddde±x": the 15 digits and the power of ten of the first.
    char scientific[32];
    // The precision counts digits after the point, so 14 gives 15 in all. The sign is left out
    // here and put back later; the longest result is about 20 characters and fits the buffer.
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::abs(value),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const char *e = std::find(scientific, written.ptr, 'e');
    char digits[kSignificantDigits];
    int count = 0;
    for (const char *c = scientific; c < e; ++c)
        if (*c != '.')
            digits[count++] = *c;
    // At least one digit stays.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over; a minus is passed on.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);

    // Room for the extremes: near 1e-324 the text needs a sign, "0.", 323 zeros and up to 15
    // digits.
    char text[400];
    char *out = text;
    if (value < 0)
        *out++ = '-';
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // 0.00125 has digits "125" and exponent -3, so two zeros go between the point and the
        // digits.
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy_n(digits, count, out);
    } else if (exponent + 1 >= count) {
        out = std::copy_n(digits, count, out);
        // A whole number: 1200 has digits "12" and exponent 3, so two zeros are filled in.
        out = std::fill_n(out, exponent + 1 - count, '0');
    } else {
        // The point falls inside the digits: 12.5 has exponent 1, so two digits go before it.
        out = std::copy_n(digits, exponent + 1, out);
        *out++ = '.';
        out = std::copy_n(digits + exponent + 1, count - exponent - 1, out);
    }
    return QString::fromLatin1(text, out - text);
}

QString CutDecimalText(const QString &plainText, int decimals)
{
    const qsizetype point = plainText.indexOf(u'.');
    if (point < 0)
        return plainText;
    // With no decimals wanted the point goes too. Text shorter than the cut is returned whole,
    // without padding.
    return plainText.left(point + (decimals > 0 ? decimals + 1 : 0));
}

namespace {

// Adds one in the last digit of `digits` ("199.99" gives "200.00").
QString RoundedUp(QString digits)
{
    // Carries from the right: each 9 turns to 0 and passes the one on, and the first other digit
    // takes it. If all were nines a leading 1 is added, "9.99" giving "10.00".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'.')
            continue;
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// "12.500" gives "12.5", "3.00" gives "3".
QString WithoutTrailingZeros(QString digits)
{
    // Without this test the zeros of a whole number such as "100" would be stripped.
    if (!digits.contains(u'.'))
        return digits;
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.'))
        digits.chop(1);
    return digits;
}

} // namespace

QString MoneyText(double value, int decimals)
{
    const QString plain = PlainDecimalText(value);
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(u'.');
    if (point < 0 || digits.size() - point - 1 <= decimals)
        return plain;
    const QString kept = digits.left(decimals > 0 ? point + decimals + 1 : point);
    // The first dropped digit alone decides. 196.375 keeps "196.37", sees a 5 and becomes
    // "196.38". The sign was taken off before, so negative values round away from zero as well.
    const bool up = digits[point + decimals + 1] >= u'5';
    const QString rounded = WithoutTrailingZeros(up ? RoundedUp(kept) : kept);
    // Returned before the sign is put back, so -0.004 shows as "0" and not "-0".
    if (rounded == u"0")
        return rounded;
    return negative ? u'-' + rounded : rounded;
}

double CutToDecimals(double value, int decimals)
{
    const double cut = CutDecimalText(PlainDecimalText(value), decimals).toDouble();
    return cut == 0 ? 0 : cut; // no -0 from a small negative value
}

} // namespace kalvo
