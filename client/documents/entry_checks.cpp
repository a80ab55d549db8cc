#include "client/documents/entry_checks.h"

#include "common/wire_number.h"

#include <QStringList>

namespace kalvo::client {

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

bool IsSalesEntry(const QString &entryName)
{
    static const QStringList entries = {QStringLiteral("零售单录入"), QStringLiteral("零售订单录入"),
                                        QStringLiteral("批发单录入"), QStringLiteral("销售订单录入")};
    return entries.contains(entryName);
}

} // namespace kalvo::client
