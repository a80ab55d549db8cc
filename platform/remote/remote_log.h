#pragma once
// The logging category of the transport ("kalvo.remote"): connections, the
// reasons a connection was closed, failures of sessions. Never message bodies.

#include <QLoggingCategory>

namespace kalvo::remote {

Q_DECLARE_LOGGING_CATEGORY(lcRemote)

} // namespace kalvo::remote
