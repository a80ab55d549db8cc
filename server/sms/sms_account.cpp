#include "server/sms/sms_account.h"

#include "platform/db/settings_row.h"
#include "platform/secrets/secret_box.h"

namespace kalvo::server {
namespace {

const QString kAccountKey = QStringLiteral("短信管理");
const QString kUserRow = QStringLiteral("用户名");
const QString kPasswordRow = QStringLiteral("密码");

QString AccountRow(db::Connection &db, const QString &name)
{
    return db::SettingValue(db, kAccountKey, name).value_or(QString());
}

} // namespace

QString StoredSmsUser(db::Connection &db)
{
    return AccountRow(db, kUserRow);
}

QString StoredSmsPassword(db::Connection &db)
{
    return AccountRow(db, kPasswordRow);
}

void StoreSmsAccount(db::Connection &db, const secrets::SecretBox &secrets, const QString &user,
                     const QString &password)
{
    db::PutSettingsRow(db, kAccountKey, kUserRow, user);
    db::PutSettingsRow(db, kAccountKey, kPasswordRow, secrets.seal(password));
}

} // namespace kalvo::server
