#pragma once
// The turns of the clients' own writes (provider statements and applies) on
// an account set. They hold locks that the server's methods wait for (on
// SQLite the set's one write lock), so they take turns: one at a time per
// set, each under the short write limit of its connection, and after each
// no other starts for as long again as it ran. However many sessions write
// back to back, they hold the set at most half of the time, and a method's
// write waiting for the lock gets it within a few seconds.

#include <QString>
#include <chrono>

namespace kalvo::db {
class StatementStop;
}

namespace kalvo::server {

struct SetTurns;

// How long a client's write statement, or one apply as a whole, may run.
inline constexpr std::chrono::milliseconds kProviderWriteLimit{3000};

class ProviderWriteTurn
{
public:
    // Waits for the turn on the set `set`; throws db::DbError (Busy) when it
    // has not come within a few seconds, (Stopped) when `stop` is raised.
    ProviderWriteTurn(const QString &set, const db::StatementStop &stop);
    // Ends the turn; the next starts after a pause as long as this one.
    ~ProviderWriteTurn();
    ProviderWriteTurn(const ProviderWriteTurn &) = delete;
    ProviderWriteTurn &operator=(const ProviderWriteTurn &) = delete;

private:
    SetTurns &turns_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace kalvo::server
