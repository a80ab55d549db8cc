#include "client/core/login_state.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

QStringList StatusPanelTexts(const LoginState &login)
{
    return {u"       当前日期："_s + login.WorkDate, u"       操作员："_s + login.OperatorName,
            u"       当前帐套："_s + login.AccountSetName};
}

} // namespace kalvo::client
