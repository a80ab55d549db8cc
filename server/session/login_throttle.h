#pragma once
// Slows down guessing of passwords: after a failed login, the next attempt of
// the same connection, and of the same operator from any connection, waits a
// little longer each time (up to a few seconds). A success clears the count.

#include <QString>
#include <chrono>

namespace kalvo::server {

class LoginThrottle
{
public:
    // The wait due before an attempt of `connectionFailures` failures on this
    // connection for `operatorName`.
    static std::chrono::milliseconds DelayFor(int connectionFailures, const QString &operatorName);
    static void RecordFailure(const QString &operatorName);
    static void RecordSuccess(const QString &operatorName);
    // Waits as DelayFor says.
    static void Wait(int connectionFailures, const QString &operatorName);
};

} // namespace kalvo::server
