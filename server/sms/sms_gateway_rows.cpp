#include "server/sms/sms_gateway_rows.h"

#include "platform/db/connection.h"
#include "platform/db/settings_row.h"
#include "server/settings/server_settings.h"

namespace kalvo::server {
namespace {

const QString kGatewayKey = QStringLiteral("短信网关设置");

struct GatewayRow {
    QString key;
    QString name;
    QString sms::SmsGatewaySettings::*field;
};

const QList<GatewayRow> &GatewayRows()
{
    static const QList<GatewayRow> rows = {
        {QStringLiteral("host"), QStringLiteral("主机名"), &sms::SmsGatewaySettings::host},
        {QStringLiteral("address"), QStringLiteral("服务地址"), &sms::SmsGatewaySettings::serviceAddress},
        {QStringLiteral("sender"), QStringLiteral("发送号码"), &sms::SmsGatewaySettings::sender},
        {QStringLiteral("fixed8"), QStringLiteral("八位固定值"), &sms::SmsGatewaySettings::fixed8},
        {QStringLiteral("fixed3"), QStringLiteral("三位固定值"), &sms::SmsGatewaySettings::fixed3},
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
        for (const db::Row &stored :
             c.query(QStringLiteral("SELECT name, f_value FROM systemset WHERE mkey = ?"), {kGatewayKey}))
            for (const GatewayRow &row : GatewayRows())
                if (stored.text(u"name").compare(row.name, Qt::CaseInsensitive) == 0)
                    gateway.*row.field = stored.text(u"f_value");
    });
    return gateway;
}

QString PutSmsGatewaySetting(ServerSettings &settings, const QString &key, const QString &value)
{
    for (const GatewayRow &row : GatewayRows()) {
        if (row.key != key)
            continue;
        settings.withSettings([&](db::Connection &c) { db::PutSettingsRow(c, kGatewayKey, row.name, value); }, true);
        return {};
    }
    return QStringLiteral("没有这个短信网关设置：%1（可用：%2）。").arg(key, SmsSettingKeys().join(u'、'));
}

std::unique_ptr<sms::SmsGateway> OpenSmsGateway(const ServerSettings &settings)
{
    return settings.smsGatewayMaker()(ReadSmsGatewaySettings(settings));
}

} // namespace kalvo::server
