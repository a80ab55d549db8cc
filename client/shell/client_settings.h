#pragma once
// The client's own settings (in place of a registry key): how this
// installation reaches its server and what role it plays.
//   "role"       "单机" (default), "网络" (a network client), "总部" (head office), "分店" (branch)
//   "ipaddress"  the server's address, "host" its host name, "ljfs" how to
//                connect: "IP" or "域名" (read and written on a network client only)
//   "port"       the server's port (default: the protocol's port)
//   "binpath"    the program folder, written at every start
//   "outputpath" the folder the last PDF or workbook was saved in
// Empty values count as missing. A settings store that cannot be written
// keeps its defaults and stores nothing.

#include <QString>
#include <optional>

class QSettings;

namespace kalvo::client {

enum class InstallationRole { SingleMachine, NetworkClient, HeadOffice, Branch };

// The role's word in the main window's caption ("单机版" …).
QString RoleWord(InstallationRole role);

inline const QString kConnectByIp = QStringLiteral("IP");
inline const QString kConnectByHost = QStringLiteral("域名");

struct ServerLocation {
    QString address = QStringLiteral("127.0.0.1");
    QString host = QStringLiteral("localhost");
    QString connectBy = kConnectByIp;
    // The address or host name to connect to.
    QString target() const { return connectBy == kConnectByHost ? host : address; }
};

class ClientSettings
{
public:
    explicit ClientSettings(QSettings &store) : store_(store) {}

    InstallationRole role() const;
    void saveRole(InstallationRole role);
    // The port given for this run, else the stored one, else the protocol's.
    quint16 port() const;
    void savePort(quint16 port);
    // This run connects to `port` whatever is stored (Pkalvo --port N); nothing is written.
    void usePortForThisRun(quint16 port) { portForThisRun_ = port; }
    // The stored location; each missing value takes its default.
    ServerLocation readServerLocation() const;
    // Whether the location names its server (the address or the host name it connects by).
    bool hasServerLocation() const;
    void saveServerLocation(const ServerLocation &location);
    // Forgets the location: a network client's next start asks for its server.
    void forgetServerLocation();
    void saveProgramFolder(const QString &folder);
    // The folder of the last saved output file; "" before the first.
    QString outputFolder() const;
    void saveOutputFolder(const QString &folder);

private:
    QString valueOrDefault(const QString &key, const QString &fallback) const;
    void write(const QString &key, const QString &value);

    QSettings &store_;
    std::optional<quint16> portForThisRun_;
};

} // namespace kalvo::client
