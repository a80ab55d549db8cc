#pragma once
// Who works on which account set and business date: set by the start-up
// login and later only by "重新登录" and "更换帐套"; every window reads it
// when it opens.

#include "common/right_names.h"

#include <QStringList>

namespace kalvo::client {

struct LoginState {
    QString OperatorName;
    QString WorkDate; // yyyy-mm-dd
    QString AccountSetCode;
    QString AccountSetName;
};

// The texts of the three status-bar panels.
QStringList StatusPanelTexts(const LoginState &login);

} // namespace kalvo::client
