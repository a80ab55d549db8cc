#include "server/session/database_bounds.h"

#include <gtest/gtest.h>

namespace database_bounds_test {

using namespace kalvo::server;

TEST(DatabaseBounds, TheServersBoundsFitWhatTheDatabaseServerTakes)
{
    struct Case {
        kalvo::db::ConnectionCapacity capacity;
        int loggedIn, reserve, perOperator, perAddress;
    } cases[] = {
        {{97, 0}, 42, 4, 19, 38},     // PostgreSQL as it comes: one operator leaves the others 19
        {{97, 17}, 34, 4, 15, 30},    // other programs hold some
        {{40, 0}, 14, 4, 5, 10},      // a small cluster
        {{1000, 0}, 256, 4, 32, 128}, // the server's own bounds fit already
        {{10, 5}, 1, 0, 1, 1},        // too small a cluster: one session
    };
    for (const Case &c : cases) {
        const kalvo::remote::ConnectionLimits limits = LimitsWithin(c.capacity);
        EXPECT_EQ(limits.maxLoggedIn, c.loggedIn) << c.capacity.usable << " " << c.capacity.inUse;
        EXPECT_EQ(limits.maxConnections, kalvo::remote::ConnectionLimits{}.maxConnections);
        EXPECT_EQ(limits.superUserReserve, c.reserve) << c.capacity.usable;
        EXPECT_EQ(limits.maxPerOperator, c.perOperator) << c.capacity.usable;
        EXPECT_EQ(limits.maxPerAddress, c.perAddress) << c.capacity.usable;
    }
}

} // namespace database_bounds_test
