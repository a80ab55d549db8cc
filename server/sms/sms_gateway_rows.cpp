/*
 * One table ties each gateway setting's command-line key and row name to its field in the settings
 * struct, and listing, reading and writing all walk that table. A stored value goes from its row
 * into the struct, which OpenSmsGateway hands to the server's maker. The rows are read again at
 * each opening, so a changed setting reaches the next gateway opened.
 */
#include "server/sms/sms_gateway_rows.h"

#include "platform/db/connection.h"
#include "platform/db/settings_row.h"
#include "server/settings/server_settings.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kGatewayKey = u"短信网关设置"_s;

struct GatewayRow {
    QString key;
    QString name;
    // Points to the field that takes the row's value, so one loop fills the struct without a
    // branch for each setting.
    QString sms::SmsGatewaySettings::*field;
};

const QList<GatewayRow> &GatewayRows()
{
    static const QList<GatewayRow> rows = {
        {u"host"_s, u"主机名"_s, &sms::SmsGatewaySettings::host},
        {u"address"_s, u"服务地址"_s, &sms::SmsGatewaySettings::serviceAddress},
        {u"sender"_s, u"发送号码"_s, &sms::SmsGatewaySettings::sender},
        {u"fixed8"_s, u"八位固定值"_s, &sms::SmsGatewaySettings::fixed8},
        {u"fixed3"_s, u"三位固定值"_s, &sms::SmsGatewaySettings::fixed3},
    };
    return rows;
}

} // namespace

QStringList SmsSettingKeys()
{
    QStringList keys;
    for (const GatewayRow &row : GatewayRows())
        keys << row.key;
    return keys;
}

sms::SmsGatewaySettings ReadSmsGatewaySettings(const ServerSettings &settings)
{
    sms::SmsGatewaySettings gateway;
    settings.withSettings([&](db::Connection &c) {
        // A stored name that is not in the table is skipped, and a setting without a row keeps the
        // value the struct began with.
        for (const db::Row &stored : c.query(u"SELECT name, f_value FROM systemset WHERE mkey = ?"_s, {kGatewayKey}))
            for (const GatewayRow &row : GatewayRows())
                if (stored.text(u"name").compare(row.name, Qt::CaseInsensitive) == 0)
                    gateway.*row.field = stored.text(u"f_value");
    });
    return gateway;
}

QString PutSmsGatewaySetting(ServerSettings &settings, const QString &key, const QString &value)
{
    for (const GatewayRow &row : GatewayRows()) {
        // Keys must match in case, unlike the row names when read: "Host" is refused with the list
        // of usable keys.
        if (row.key != key)
            continue;
        settings.withSettings([&](db::Connection &c) { db::PutSettingsRow(c, kGatewayKey, row.name, value); }, true);
        return {};
    }
    return u"没有这个短信网关设置：%1（可用：%2）。"_s.arg(key, SmsSettingKeys().join(u'、'));
}

std::unique_ptr<sms::SmsGateway> OpenSmsGateway(const ServerSettings &settings)
{
    return settings.smsGatewayMaker()(ReadSmsGatewaySettings(settings));
}

} // namespace kalvo::server
