/*
 * Keeps a user name and a password as two settings rows in the database the caller passes, sealing
 * the password on the way in.
 */
#include "server/sms/sms_account.h"

#include "platform/db/settings_row.h"
#include "platform/secrets/secret_box.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kAccountKey = u"短信管理"_s;
const QString kUserRow = u"用户名"_s;
const QString kPasswordRow = u"密码"_s;

QString AccountRow(db::Connection &db, const QString &name)
{
    // A missing row reads as empty text.
    return db::SettingValue(db, kAccountKey, name).value_or(QString());
}

} // namespace

QString StoredSmsUser(db::Connection &db)
{
    return AccountRow(db, kUserRow);
}

QString StoredSmsPassword(db::Connection &db)
{
    // Answers the text as stored, still sealed; the caller has to open it with the secret box.
    return AccountRow(db, kPasswordRow);
}

void StoreSmsAccount(db::Connection &db, const secrets::SecretBox &secrets, const QString &user,
                     const QString &password)
{
    db::PutSettingsRow(db, kAccountKey, kUserRow, user);
    db::PutSettingsRow(db, kAccountKey, kPasswordRow, secrets.seal(password));
}

} // namespace kalvo::server
