/*
 * Checks single values of an entry and answers with the message to show, an empty string meaning
 * that the value passes.
 */
#include "client/documents/entry_checks.h"

#include "common/wire_number.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QString DiscountRefusal(const QString &zk, const DiscountRight &right)
{
    const double rate = ParseWireNumber(zk).value_or(0);
    // A rate of exactly 1 is no discount and needs no right.
    if (rate == 1)
        return {};
    if (!right.held)
        return u"对不起，您没有销售打折的权限。"_s;
    const double lowest = ParseWireNumber(right.lowest).value_or(0);
    // With the right held, an empty cell counts as 1. With a lowest rate of 0.8, "0.75" is refused
    // and "0.8" passes.
    const double lineRate = zk.isEmpty() ? 1 : rate;
    if (lineRate < lowest)
        return u"对不起，您所能打的最低折扣是："_s + right.lowest + u'。';
    return {};
}

QString NegativeMessage(LineRole role)
{
    switch (role) {
    case LineRole::Quantity: return u"数量不允许为负数。"_s;
    case LineRole::Price: return u"价格不允许为负数。"_s;
    default: return u"折扣不允许为负数。"_s;
    }
}

QString CellRefusal(std::optional<LineRole> role, const QString &text, const QList<LineRole> &nonNegative)
{
    if (!role || text.trimmed().isEmpty())
        return {};
    const std::optional<double> number = ParseWireNumber(text);
    if (!number)
        return u"请输入数字。"_s;
    // Zero passes, as does a negative number in a role outside the list.
    return *number < 0 && nonNegative.contains(*role) ? NegativeMessage(*role) : QString();
}

} // namespace kalvo::client
