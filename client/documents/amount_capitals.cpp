#include "client/documents/amount_capitals.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kZeroAmount = u"零元整"_s;
const QChar kZero = u'零';

// The name of the group of four places that starts at 10^power: "万" for
// 10^4, "亿" for 10^8, "万亿" for 10^12 and so on.
QString GroupName(int power)
{
    const int group = power / 4;
    return (group % 2 ? u"万"_s : QString()) + QString(group / 2, u'亿');
}

bool GroupHasDigit(const QString &digits, int power)
{
    for (int place = power; place < power + 4 && place < digits.size(); ++place) {
        if (digits[digits.size() - 1 - place] != u'0')
            return true;
    }
    return false;
}

void DropFinalZero(QString &text)
{
    if (text.endsWith(kZero))
        text.chop(1);
}

// The whole yuan of `digits` (no sign, no leading zeros but "0"), with "元"
// unless it is nothing.
QString YuanCapitals(const QString &digits)
{
    QString result;
    for (int power = int(digits.size()) - 1; power >= 0; --power) {
        const QChar digit = digits[digits.size() - 1 - power];
        if (digit != u'0')
            result += DigitToCapital(digit) + PlaceToCapital(power);
        else if (!result.isEmpty() && !result.endsWith(kZero))
            result += kZero;
        if (power > 0 && power % 4 == 0 && !result.isEmpty() && GroupHasDigit(digits, power)) {
            DropFinalZero(result);
            result += GroupName(power);
        }
    }
    DropFinalZero(result);
    return result.isEmpty() ? result : result + u'元';
}

// 角 and 分 of the first two decimals, "零" for a zero tenth.
QString CentCapitals(QChar tenths, QChar hundredths)
{
    QString result = tenths == u'0' ? QString(kZero) : DigitToCapital(tenths) + u'角';
    if (hundredths != u'0')
        result += DigitToCapital(hundredths) + u'分';
    return result;
}

QString PositiveAmountCapitals(const QString &plainText)
{
    const qsizetype point = plainText.indexOf(u'.');
    const QString whole = point < 0 ? plainText : plainText.left(point);
    const QString cents = (point < 0 ? QString() : plainText.mid(point + 1, 2)).leftJustified(2, u'0');
    const QString yuan = YuanCapitals(whole);
    if (cents != u"00")
        return yuan + CentCapitals(cents[0], cents[1]);
    return yuan.isEmpty() ? kZeroAmount : yuan + u'整';
}

} // namespace

QString DigitToCapital(QChar digit)
{
    static const QString kCapitals = u"零壹贰叁肆伍陆柒捌玖"_s;
    const int value = digit.digitValue();
    return value >= 0 && value <= 9 ? QString(kCapitals[value]) : QString();
}

QString PlaceToCapital(int power)
{
    static const QString kPlaces[] = {QString(), u"拾"_s, u"佰"_s, u"仟"_s};
    return kPlaces[power % 4];
}

QString AmountToCapitals(const QString &amount)
{
    const std::optional<double> value = ParseWireNumber(amount);
    if (!value)
        return kZeroAmount;
    const QString capitals = PositiveAmountCapitals(PlainDecimalText(std::abs(*value)));
    // A negative amount that shows as nothing stays "零元整".
    return *value < 0 && capitals != kZeroAmount ? u'负' + capitals : capitals;
}

} // namespace kalvo::client
