#pragma once
// Money as every window shows it: the account set's decimals, its settings
// row mkey "其它配置", name "金额小数位数" (a whole number 0 to 6; 2 when the
// row is missing or holds anything else), and which grid columns hold money,
// told by their captions. The figure itself is MoneyText (common/decimal_text.h).

#include <QString>

namespace kalvo::client {

class RemoteData;

// The set's decimals of money figures.
int ReadMoneyDecimals(RemoteData &server);

// A caption of an amount or a price ("成交金额", "累计销售额", "销售毛利",
// "零售价", "应收增加"), not of a rate or a share ("毛利率(%)", "销售比重").
bool IsMoneyCaption(QStringView caption);

} // namespace kalvo::client
