#include "client/masterdata/system_settings.h"

#include "client/core/remote_data.h"
#include "client/core/setting_rows.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

SystemSettings::SystemSettings(const db::RowSet &rows) : rows_(rows) {}

SystemSettings SystemSettings::Read(RemoteData &server)
{
    return SystemSettings(server.open(DataSetProvider2, u"select * from systemset order by id"_s));
}

QString SystemSettings::value(const QString &mkey, const QString &name) const
{
    return SettingText(rows_, mkey, name);
}

} // namespace kalvo::client
