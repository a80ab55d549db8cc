#include "client/core/money_figures.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool IsMoneyCaption(QStringView caption)
{
    static const QStringList amounts = u"额 价 成本 毛利 收入 费用 创利 提成 应收 应付"_s.split(u' ');
    static const QStringList notAmounts = u"率 比重"_s.split(u' ');
    const auto within = [caption](const QString &word) { return caption.contains(word); };
    return std::any_of(amounts.cbegin(), amounts.cend(), within) &&
           std::none_of(notAmounts.cbegin(), notAmounts.cend(), within);
}

} // namespace kalvo::client
