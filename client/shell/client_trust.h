#pragma once
// Which server certificate the client accepts. Where the server runs on this
// machine (every role but a network client) and shares the data folder, its
// certificate file there is the only one trusted; otherwise the certificate
// first met at a server address is recorded and required from then on.

#include "client/shell/client_settings.h"
#include "platform/remote/trust_store.h"

namespace kalvo::client {

remote::TrustStore ClientTrust(InstallationRole role, const QString &dataFolder);

} // namespace kalvo::client
