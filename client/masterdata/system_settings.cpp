/*
 * Reads every column of the settings rows in id order through AccountSettings and keeps the
 * result, so each later lookup searches the held rows and makes no further server call.
 */
#include "client/masterdata/system_settings.h"

#include "client/core/account_settings.h"
#include "client/core/remote_data.h"
#include "client/core/setting_rows.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

SystemSettings::SystemSettings(const db::RowSet &rows) : rows_(rows) {}

SystemSettings SystemSettings::Read(RemoteData &server)
{
    return SystemSettings(AccountSettings(server).read(DataSetProvider2, {.columns = u"*"_s, .inIdOrder = true}));
}

QString SystemSettings::value(const QString &mkey, const QString &name) const
{
    return SettingText(rows_, mkey, name);
}

} // namespace kalvo::client
