/*
 * Fits the connection bounds to what the database server can take, and words the result for the
 * log. Each bound is cut from the one narrowed just before it, so the order of the steps matters.
 */
#include "server/session/database_bounds.h"

#include "server/session/tglasses.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::server {

remote::ConnectionLimits LimitsWithin(const db::ConnectionCapacity &capacity, remote::ConnectionLimits limits)
{
    // With room 41 and bounds of 64 logged in and 2 reserved: 20 logged in, 18 for the others, at
    // most 9 per operator and 18 per address. Even a negative room leaves one session, with no
    // reserve. The incoming maxLoggedIn must be at least 1, as std::clamp needs ordered bounds.
    const int room = capacity.usable - capacity.inUse - kPreLoginConnections - kServerOwnConnections;
    limits.maxLoggedIn = std::clamp(room / kConnectionsPerSession, 1, limits.maxLoggedIn);
    limits.superUserReserve = std::clamp(limits.superUserReserve, 0, limits.maxLoggedIn - 1);
    const int others = limits.maxLoggedIn - limits.superUserReserve;
    // One operator's sessions leave the others at least as many.
    limits.maxPerOperator = std::min(limits.maxPerOperator, std::max(1, others / 2));
    limits.maxPerAddress = std::min(limits.maxPerAddress, others);
    return limits;
}

QString DescribeLimits(const db::ConnectionCapacity &capacity, const remote::ConnectionLimits &limits)
{
    return u"the database server takes %1 client connections, %2 held elsewhere: at most %3 logged-in "
           "connections (%4 of them for 超级用户), %5 per operator, %6 per address; each logged-in session holds %7 "
           "database connections, the sessions not logged in %8 in all, the server %9"_s.arg(capacity.usable)
               .arg(capacity.inUse)
               .arg(limits.maxLoggedIn)
               .arg(limits.superUserReserve)
               .arg(limits.maxPerOperator)
               .arg(limits.maxPerAddress)
               .arg(kConnectionsPerSession)
               .arg(kPreLoginConnections)
               .arg(kServerOwnConnections);
}

} // namespace kalvo::server
