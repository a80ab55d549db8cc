#include "client/shell/login_settings.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::client {
namespace {

const QString kLoginKey = QStringLiteral("登录设置");
const QString kChooseFirstName = QStringLiteral("登录时先选择帐套");
const QString kLastSetName = QStringLiteral("上次登录时所选帐套");

struct SettingRow {
    qint64 id = 0; // 0: missing
    QString value;
};

SettingRow FindSetting(db::Connection &health, const QString &name)
{
    const db::RowSet rows = health.query(
        QStringLiteral("SELECT id, f_value FROM systemset WHERE mkey = ? AND lower(name) = lower(?) ORDER BY id"),
        {kLoginKey, name});
    if (rows.isEmpty())
        return {};
    return {rows.first().integer(u"id"), rows.first().text(u"f_value")};
}

void StoreSetting(db::Connection &health, const QString &name, const QString &value)
{
    const SettingRow row = FindSetting(health, name);
    if (row.id == 0)
        health.execute(QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"),
                       {db::NextTableId(health, QStringLiteral("systemset")), kLoginKey, name, value});
    else if (row.value != value)
        health.execute(QStringLiteral("UPDATE systemset SET f_value = ? WHERE id = ?"), {value, row.id});
}

} // namespace

LoginSettings ReadLoginSettings(db::Connection &health)
{
    return {FindSetting(health, kLastSetName).value, FindSetting(health, kChooseFirstName).value};
}

bool ChoosesSetFirst(const LoginSettings &settings)
{
    return settings.chooseSetFirst.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void StoreLoginSettings(db::Connection &health, const LoginSettings &settings)
{
    db::Transaction transaction(health);
    StoreSetting(health, kChooseFirstName, settings.chooseSetFirst);
    StoreSetting(health, kLastSetName, settings.lastChosenSet);
    transaction.commit();
}

} // namespace kalvo::client
