#pragma once
// How the server reaches the SMS gateway: rows of mkey "短信网关设置" in its
// settings database "health", set with `server --sms-setting KEY VALUE`:
//   host     "主机名"       the gateway's host name
//   address  "服务地址"     the service address; empty: "http://" + host + ":7001/MessageSecretry"
//   sender   "发送号码"     the sender number
//   fixed8   "八位固定值"   the fixed 8-digit value
//   fixed3   "三位固定值"   the fixed 3-digit value

#include "platform/sms/sms_gateway.h"

#include <QStringList>
#include <memory>

namespace kalvo::server {

class ServerSettings;

// The keys of the command line, in the order above.
QStringList SmsSettingKeys();

sms::SmsGatewaySettings ReadSmsGatewaySettings(const ServerSettings &settings);
// Stores one setting by its key; answers an empty text, or why not.
QString PutSmsGatewaySetting(ServerSettings &settings, const QString &key, const QString &value);

// The gateway the server's maker makes from the stored settings.
std::unique_ptr<sms::SmsGateway> OpenSmsGateway(const ServerSettings &settings);

} // namespace kalvo::server
