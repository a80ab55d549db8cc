#include "server/server_admin.h"

#include "platform/db/connection.h"
#include "platform/secrets/passwords.h"
#include "server/settings/server_settings.h"

namespace kalvo::server {

QString SetOperatorPassword(ServerSettings &settings, const QString &setCode, const QString &operatorName,
                            const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("密码不能为空。");
    QString code = setCode;
    if (code.isEmpty()) {
        const auto enabled = settings.enabledAccountSet();
        if (!enabled)
            return QStringLiteral("没有启用的帐套。");
        code = enabled->code;
    }
    db::Connection db(settings.accountSetConnection(code));
    if (db.execute(QStringLiteral("UPDATE userinfo SET f_password = ? WHERE name = ?"),
                   {secrets::HashPassword(password), operatorName}) == 0)
        return QStringLiteral("此用户不存在。");
    return {};
}

} // namespace kalvo::server
