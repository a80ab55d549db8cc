#include "client/documents/entry_checks.h"

#include "common/business_date.h"
#include "common/wire_number.h"

#include <QStringList>

namespace kalvo::client {
namespace {

constexpr int kNumberDigits = 6;

// A birthday without its year is checked against a leap year, so "02-29" passes.
const QString kLeapYear = QStringLiteral("2000-");

bool IsBirthday(const QString &text)
{
    return IsBusinessDate(text) || (text.size() == 5 && IsBusinessDate(kLeapYear + text));
}

} // namespace

QString DateRefusal(const QString &field, const QString &text)
{
    if (text.isEmpty())
        return {};
    if (field == u"khsr") {
        return IsBirthday(text) ? QString()
                                : QStringLiteral("生日的格式应为'xxxx-xx-xx'或'xx-xx',例如：'2000-01-01'或'01-01'。");
    }
    return IsBusinessDate(text) ? QString() : QStringLiteral("日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。");
}

QString DiscountRefusal(const QString &zk, const DiscountRight &right)
{
    const double rate = ParseWireNumber(zk).value_or(0);
    if (rate == 1)
        return {};
    if (!right.held)
        return QStringLiteral("对不起，您没有销售打折的权限。");
    const double lowest = ParseWireNumber(right.lowest).value_or(0);
    const double lineRate = zk.isEmpty() ? 1 : rate;
    if (lineRate < lowest)
        return QStringLiteral("对不起，您所能打的最低折扣是：") + right.lowest + u'。';
    return {};
}

QString PreviewNumber(const QString &prefix, qint64 counter)
{
    return prefix + QString::number(counter + 1).rightJustified(kNumberDigits, u'0');
}

bool IsSalesEntry(const QString &entryName)
{
    static const QStringList entries = {QStringLiteral("零售单录入"), QStringLiteral("零售订单录入"),
                                        QStringLiteral("批发单录入"), QStringLiteral("销售订单录入")};
    return entries.contains(entryName);
}

} // namespace kalvo::client
