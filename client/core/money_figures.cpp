#include "client/core/money_figures.h"

#include "client/core/remote_data.h"
#include "common/decimal_text.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

constexpr int kMostMoneyDecimals = 6;

} // namespace

int ReadMoneyDecimals(RemoteData &server)
{
    const db::RowSet rows =
        server.open(DataSetProvider1, u"select f_value from systemset where mkey='其它配置' and name='金额小数位数'"_s);
    bool number = false;
    const int decimals = rows.isEmpty() ? -1 : rows.first().text(u"f_value").trimmed().toInt(&number);
    return number && decimals >= 0 && decimals <= kMostMoneyDecimals ? decimals : kMoneyDecimals;
}

bool IsMoneyCaption(QStringView caption)
{
    static const QStringList amounts = u"额 价 成本 毛利 收入 费用 创利 提成 应收 应付"_s.split(u' ');
    static const QStringList notAmounts = u"率 比重"_s.split(u' ');
    const auto within = [caption](const QString &word) { return caption.contains(word); };
    return std::any_of(amounts.cbegin(), amounts.cend(), within) &&
           std::none_of(notAmounts.cbegin(), notAmounts.cend(), within);
}

} // namespace kalvo::client
