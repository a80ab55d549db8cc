/*
 * Reads and stores the two login settings as rows under one key. Reading turns a missing row into
 * an empty text; storing writes only what differs from the database.
 */
#include "client/shell/login_settings.h"

#include "platform/db/connection.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kLoginKey = u"登录设置"_s;
const QString kChooseFirstName = u"登录时先选择帐套"_s;
const QString kLastSetName = u"上次登录时所选帐套"_s;

QString ReadSetting(db::Connection &health, const QString &name)
{
    return db::SettingValue(health, kLoginKey, name).value_or(QString());
}

void StoreSetting(db::Connection &health, const QString &name, const QString &value)
{
    // A missing row differs from any value, even an empty one, so it is created then too.
    if (db::SettingValue(health, kLoginKey, name) != value)
        db::PutSettingsRow(health, kLoginKey, name, value);
}

} // namespace

LoginSettings ReadLoginSettings(db::Connection &health)
{
    // Filled by position: both members are QString, so a swapped order would still compile.
    return {ReadSetting(health, kLastSetName), ReadSetting(health, kChooseFirstName)};
}

bool ChoosesSetFirst(const LoginSettings &settings)
{
    // Only "true" counts; "1" or an empty text means no.
    return settings.chooseSetFirst.compare(u"true", Qt::CaseInsensitive) == 0;
}

void StoreLoginSettings(db::Connection &health, const LoginSettings &settings)
{
    db::Transaction transaction(health);
    StoreSetting(health, kChooseFirstName, settings.chooseSetFirst);
    StoreSetting(health, kLastSetName, settings.lastChosenSet);
    transaction.commit();
}

} // namespace kalvo::client
