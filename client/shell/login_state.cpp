/*
 * Puts a fixed label before the business date, operator and account set name for the status bar.
 */
#include "client/shell/login_state.h"

namespace kalvo::client {

QStringList StatusPanelTexts(const LoginState &login)
{
    return {QStringLiteral("       当前日期：") + login.WorkDate,
            QStringLiteral("       操作员：") + login.OperatorName,
            QStringLiteral("       当前帐套：") + login.AccountSetName};
}

} // namespace kalvo::client
