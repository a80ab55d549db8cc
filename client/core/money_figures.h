#pragma once
// Money as every window shows it: which grid columns hold money, told by
// their captions. The figure itself is MoneyText (common/decimal_text.h), to
// the account set's decimals (AccountSettings::moneyDecimals).

#include <QString>

namespace kalvo::client {

// A caption of an amount or a price ("成交金额", "累计销售额", "销售毛利",
// "零售价", "应收增加"), not of a rate or a share ("毛利率(%)", "销售比重").
bool IsMoneyCaption(QStringView caption);

} // namespace kalvo::client
