/*
 * Picks the trust rule: a role other than network client, with server.crt in the data folder,
 * accepts that certificate alone; otherwise first use decides.
 */
#include "client/shell/client_trust.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {

remote::TrustStore ClientTrust(InstallationRole role, const QString &dataFolder)
{
    const QString certificate = dataFolder + u"/server.crt"_s;
    if (role != InstallationRole::NetworkClient && QFileInfo::exists(certificate))
        return remote::TrustStore::OnlyCertificateFile(certificate);
    return remote::TrustStore::OnFirstUse(remote::DefaultKnownServersFile());
}

} // namespace kalvo::client
