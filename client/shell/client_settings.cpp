#include "client/shell/client_settings.h"

#include "common/wire_number.h"
#include "platform/remote/protocol.h"

#include <QSettings>

namespace kalvo::client {
namespace {

const QString kRoleKey = QStringLiteral("role");
const QString kPortKey = QStringLiteral("port");
const QString kAddressKey = QStringLiteral("ipaddress");
const QString kHostKey = QStringLiteral("host");
const QString kConnectByKey = QStringLiteral("ljfs");
const QString kProgramFolderKey = QStringLiteral("binpath");
const QString kOutputFolderKey = QStringLiteral("outputpath");

} // namespace

QString RoleWord(InstallationRole role)
{
    switch (role) {
    case InstallationRole::NetworkClient:
        return QStringLiteral("网络版");
    case InstallationRole::HeadOffice:
        return QStringLiteral("总部版");
    case InstallationRole::Branch:
        return QStringLiteral("分店版");
    case InstallationRole::SingleMachine:
        break;
    }
    return QStringLiteral("单机版");
}

InstallationRole ClientSettings::role() const
{
    const QString role = store_.value(kRoleKey).toString();
    if (role == QStringLiteral("网络"))
        return InstallationRole::NetworkClient;
    if (role == QStringLiteral("总部"))
        return InstallationRole::HeadOffice;
    if (role == QStringLiteral("分店"))
        return InstallationRole::Branch;
    return InstallationRole::SingleMachine;
}

quint16 ClientSettings::port() const
{
    const auto port = ParseWireInteger(store_.value(kPortKey).toString());
    return port && *port > 0 && *port <= 65535 ? static_cast<quint16>(*port) : remote::kDefaultPort;
}

ServerLocation ClientSettings::readServerLocation()
{
    const ServerLocation defaults;
    ServerLocation location;
    location.address = valueOrDefault(kAddressKey, defaults.address);
    location.host = valueOrDefault(kHostKey, defaults.host);
    location.connectBy = valueOrDefault(kConnectByKey, defaults.connectBy);
    return location;
}

void ClientSettings::saveServerLocation(const ServerLocation &location)
{
    write(kAddressKey, location.address);
    write(kHostKey, location.host);
    write(kConnectByKey, location.connectBy);
}

void ClientSettings::saveProgramFolder(const QString &folder)
{
    write(kProgramFolderKey, folder);
}

QString ClientSettings::outputFolder() const
{
    return store_.value(kOutputFolderKey).toString();
}

void ClientSettings::saveOutputFolder(const QString &folder)
{
    write(kOutputFolderKey, folder);
}

QString ClientSettings::valueOrDefault(const QString &key, const QString &fallback)
{
    const QString value = store_.value(key).toString();
    if (!value.isEmpty())
        return value;
    write(key, fallback);
    return fallback;
}

void ClientSettings::write(const QString &key, const QString &value)
{
    if (store_.isWritable())
        store_.setValue(key, value);
}

} // namespace kalvo::client
