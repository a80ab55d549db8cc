#include "client/documents/entry_checks.h"

#include "common/wire_number.h"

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

QString NegativeMessage(LineRole role)
{
    switch (role) {
    case LineRole::Quantity: return QStringLiteral("数量不允许为负数。");
    case LineRole::Price: return QStringLiteral("价格不允许为负数。");
    default: return QStringLiteral("折扣不允许为负数。");
    }
}

QString CellRefusal(std::optional<LineRole> role, const QString &text, const QList<LineRole> &nonNegative)
{
    if (!role || text.trimmed().isEmpty())
        return {};
    const std::optional<double> number = ParseWireNumber(text);
    if (!number)
        return QStringLiteral("请输入数字。");
    return *number < 0 && nonNegative.contains(*role) ? NegativeMessage(*role) : QString();
}

} // namespace kalvo::client
