#include "client/masterdata/system_settings.h"

#include "client/shell/remote_data.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString KeyOf(const QString &mkey, const QString &name)
{
    return mkey.toLower() + u'\n' + name.toLower();
}

} // namespace

SystemSettings::SystemSettings(const db::RowSet &rows)
{
    for (const db::Row &row : rows) {
        const QString key = KeyOf(row.text(u"mkey"), row.text(u"name"));
        if (!values_.contains(key)) // the first row of a name counts
            values_.insert(key, row.text(u"f_value"));
    }
}

SystemSettings SystemSettings::Read(RemoteData &server)
{
    return SystemSettings(server.open(DataSetProvider2, u"select * from systemset order by id"_s));
}

QString SystemSettings::value(const QString &mkey, const QString &name) const
{
    return values_.value(KeyOf(mkey, name));
}

} // namespace kalvo::client
