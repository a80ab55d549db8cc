/*
 * Looks up `systemset` rows by group and name with bound parameters, in id order so that repeated
 * rows are resolved the same way each time.
 */
#include "server/posting/settings_rows.h"

#include "platform/db/connection.h"

namespace kalvo::server::posting {

std::optional<QString> SettingValue(db::Connection &db, const QString &mkey, const QString &name)
{
    const db::RowSet rows =
        db.query(QStringLiteral("SELECT f_value FROM systemset WHERE mkey = ? AND name = ? ORDER BY id"), {mkey, name});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

bool SettingIsTrue(db::Connection &db, const QString &mkey, const QString &name)
{
    // A missing row gives nullopt, which compares unequal to the text, so an absent setting reads
    // as off.
    return SettingValue(db, mkey, name) == QLatin1String("true");
}

QStringList SettingNames(db::Connection &db, const QString &mkey)
{
    QStringList names;
    for (const db::Row &row : db.query(QStringLiteral("SELECT name FROM systemset WHERE mkey = ? ORDER BY id"), {mkey}))
        names << row.text(0);
    return names;
}

} // namespace kalvo::server::posting
