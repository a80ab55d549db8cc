/*
 * Reads and writes the client's settings through one QSettings store that the caller owns. Changes
 * first ask whether the store is writable, so a read-only one is left alone. The readers of role,
 * port and location turn missing or unusable text into defaults. A port given for the run lives
 * only in memory and wins over the stored one until savePort clears it.
 */
#include "client/shell/client_settings.h"

#include "common/wire_number.h"
#include "platform/remote/protocol.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kRoleKey = u"role"_s;
const QString kPortKey = u"port"_s;
const QString kAddressKey = u"ipaddress"_s;
const QString kHostKey = u"host"_s;
const QString kConnectByKey = u"ljfs"_s;
const QString kProgramFolderKey = u"binpath"_s;
const QString kOutputFolderKey = u"outputpath"_s;

// The roles that role() looks for by name. SingleMachine is its fallback, so a new role must be
// added here too or it reads back as SingleMachine.
constexpr InstallationRole kNamedRoles[] = {InstallationRole::NetworkClient, InstallationRole::HeadOffice,
                                            InstallationRole::Branch};

// The role as the settings name it.
QString RoleSetting(InstallationRole role)
{
    // Without a default label, a compiler that warns about unhandled enum values can point out a
    // new role.
    switch (role) {
    case InstallationRole::NetworkClient: return u"网络"_s;
    case InstallationRole::HeadOffice: return u"总部"_s;
    case InstallationRole::Branch: return u"分店"_s;
    case InstallationRole::SingleMachine: break;
    }
    return u"单机"_s;
}

} // namespace

QString RoleWord(InstallationRole role)
{
    switch (role) {
    case InstallationRole::NetworkClient: return u"网络版"_s;
    case InstallationRole::HeadOffice: return u"总部版"_s;
    case InstallationRole::Branch: return u"分店版"_s;
    case InstallationRole::SingleMachine: break;
    }
    return u"单机版"_s;
}

InstallationRole ClientSettings::role() const
{
    const QString role = store_.value(kRoleKey).toString();
    for (InstallationRole named : kNamedRoles)
        if (role == RoleSetting(named))
            return named;
    return InstallationRole::SingleMachine;
}

void ClientSettings::saveRole(InstallationRole role)
{
    write(kRoleKey, RoleSetting(role));
}

quint16 ClientSettings::port() const
{
    if (portForThisRun_)
        return *portForThisRun_;
    // Text that is no integer, or a number outside 1 to 65535, gives the protocol's port: 0 and
    // 70000 both do, 8080 is kept.
    const auto port = ParseWireInteger(store_.value(kPortKey).toString());
    return port && *port > 0 && *port <= 65535 ? static_cast<quint16>(*port) : remote::kDefaultPort;
}

void ClientSettings::savePort(quint16 port)
{
    portForThisRun_.reset(); // the port chosen in the window replaces one given for the run
    write(kPortKey, QString::number(port));
}

ServerLocation ClientSettings::readServerLocation() const
{
    const ServerLocation defaults;
    ServerLocation location;
    location.address = valueOrDefault(kAddressKey, defaults.address);
    location.host = valueOrDefault(kHostKey, defaults.host);
    location.connectBy = valueOrDefault(kConnectByKey, defaults.connectBy);
    return location;
}

bool ClientSettings::hasServerLocation() const
{
    const bool byHost = readServerLocation().connectBy == kConnectByHost;
    return !store_.value(byHost ? kHostKey : kAddressKey).toString().isEmpty();
}

void ClientSettings::saveServerLocation(const ServerLocation &location)
{
    write(kAddressKey, location.address);
    write(kHostKey, location.host);
    write(kConnectByKey, location.connectBy);
}

void ClientSettings::forgetServerLocation()
{
    if (!store_.isWritable())
        return;
    for (const QString &key : {kAddressKey, kHostKey, kConnectByKey})
        store_.remove(key);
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

QString ClientSettings::valueOrDefault(const QString &key, const QString &fallback) const
{
    const QString value = store_.value(key).toString();
    return value.isEmpty() ? fallback : value;
}

void ClientSettings::write(const QString &key, const QString &value)
{
    // A skipped write is silent: the caller gets no sign that nothing was stored.
    if (store_.isWritable())
        store_.setValue(key, value);
}

} // namespace kalvo::client
