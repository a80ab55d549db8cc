#include "platform/db/settings_row.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::db {

std::optional<QString> SettingValue(Connection &connection, const QString &mkey, const QString &name)
{
    // Formed once: the audit reads its settings through here.
    static const QString sql = u"SELECT f_value FROM systemset WHERE %1 ORDER BY id"_s.arg(kSettingsRowMatch);
    const RowSet rows = connection.query(sql, {mkey, name});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

bool SettingIsTrue(Connection &connection, const QString &mkey, const QString &name)
{
    const std::optional<QString> value = SettingValue(connection, mkey, name);
    return value && IsTrueFlag(*value);
}

QStringList SettingNames(Connection &connection, const QString &mkey)
{
    QStringList names;
    for (const Row &row : connection.query(u"SELECT name FROM systemset WHERE mkey = ? ORDER BY id"_s, {mkey}))
        names << row.text(0);
    return names;
}

void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value)
{
    static const QString update = u"UPDATE systemset SET f_value = ? WHERE %1"_s.arg(kSettingsRowMatch);
    if (connection.execute(update, {value, mkey, name}) > 0)
        return;
    connection.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s,
                       {NextTableId(connection, u"systemset"_s), mkey, name, value});
}

} // namespace kalvo::db
