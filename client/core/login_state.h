#pragma once
// Who works on which account set and business date: set by the start-up
// login and later only by "重新登录", "更换帐套" and the month-end, which
// moves the business date; every window reads it when it opens.

#include "common/decimal_text.h"
#include "common/right_names.h"

#include <QStringList>

namespace kalvo::client {

struct LoginState {
    QString OperatorName;
    QString WorkDate; // yyyy-mm-dd
    QString AccountSetCode;
    QString AccountSetName;
    int MoneyDecimals = kMoneyDecimals; // the set's decimals of money figures (money_figures.h)
};

// The texts of the three status-bar panels.
QStringList StatusPanelTexts(const LoginState &login);

} // namespace kalvo::client
