#pragma once
// Setting an operator's password from the server machine: a fresh
// installation has no password, so the first one is set here.

#include <QString>

namespace kalvo::server {

class ServerSettings;

// Sets the password of `operatorName` in the set `setCode` (empty: the enabled
// set). Answers an empty text, or why it could not.
QString SetOperatorPassword(ServerSettings &settings, const QString &setCode, const QString &operatorName,
                            const QString &password);

} // namespace kalvo::server
