#pragma once
// Dial-up networking through NetworkManager's nmcli. Only profiles of type
// gsm, cdma and pppoe are listed, dialled or hung up: an Ethernet or Wi-Fi
// line is never taken down. The program is `KALVO_NMCLI` when set, else
// "nmcli" on the PATH; new and edited entries go to nm-connection-editor.

#include "platform/dialup/dial_up_service.h"

#include <QHash>
#include <QList>
#include <optional>

namespace kalvo::dialup {

class NmcliDialUp : public DialUpService
{
public:
    QStringList entries() override;
    void createEntry() override;
    void editEntry(const QString &name) override;
    void deleteEntry(const QString &name) override;
    // The UUIDs of the active dial-up profiles.
    QStringList activeConnections() override;
    void hangUp(const QString &handle) override;
    // NetworkManager takes a password for one activation through a
    // passwd-file; the user name stays the profile's, which is never rewritten.
    void setCredentials(const QString &name, const QString &user, const QString &password) override;
    // `nmcli --wait 120 connection up`, the event loop turning meanwhile.
    void dial(const QString &name) override;

private:
    struct Profile {
        QString name;
        QString uuid;
        QString type;
    };

    // The dial-up profiles, all or the active ones; nothing after OnError.
    std::optional<QList<Profile>> profiles(bool activeOnly);
    // The dial-up profile named `name`; nothing after OnError.
    std::optional<Profile> profileNamed(const QString &name);
    // Runs nmcli with `arguments`: false after OnError, else true with its
    // standard output in `output`.
    bool nmcli(const QStringList &arguments, QByteArray *output = nullptr);
    void runEditor(const QStringList &arguments);

    QHash<QString, QString> passwords_; // by entry name, for its next dial
};

std::unique_ptr<DialUpService> MakeSystemDialUp();

} // namespace kalvo::dialup
