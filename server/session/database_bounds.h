#pragma once
// The server's bounds of connections (remote::ConnectionLimits) sized to the
// client connections its PostgreSQL server takes: each logged-in session
// holds two database connections (its own and its providers'), the sessions
// not logged in kPreLoginConnections in all, and the server itself a few for
// short work (the account sets' administration, backups).

#include "platform/db/database_admin.h"
#include "platform/remote/connection_limits.h"

#include <QString>

namespace kalvo::server {

inline constexpr int kConnectionsPerSession = 2;
inline constexpr int kServerOwnConnections = 4;

// `limits` with the logged-in connections, the super user's reserve and the
// bounds per operator and per address brought within `capacity`; unchanged
// where they fit already. One operator takes at most half of what the
// others may hold, so that his sessions never crowd out the rest. Connections
// waiting for their login hold no database connection between their calls:
// their bounds stay.
remote::ConnectionLimits LimitsWithin(const db::ConnectionCapacity &capacity, remote::ConnectionLimits limits = {});

// The log line that says what the server chose, and from what.
QString DescribeLimits(const db::ConnectionCapacity &capacity, const remote::ConnectionLimits &limits);

} // namespace kalvo::server
