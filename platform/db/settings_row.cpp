#include "platform/db/settings_row.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::db {

void PutSettingsRow(Connection &connection, const QString &mkey, const QString &name, const QString &value)
{
    if (connection.execute(
            QStringLiteral("UPDATE systemset SET f_value = ? WHERE mkey = ? AND lower(name) = lower(?)"),
            {value, mkey, name}) > 0)
        return;
    connection.execute(QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"),
                       {NextTableId(connection, QStringLiteral("systemset")), mkey, name, value});
}

} // namespace kalvo::db
