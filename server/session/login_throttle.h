#pragma once
// Slows down the guessing of passwords. The attempts for one operator name
// take turns across all connections, and so do the attempts from one client
// address; after a failure, the next attempt for that name, and the next
// from that address whatever name it tries, waits longer each time (from
// 250 ms, doubling, up to 8 s). A success clears the counts of its name and
// its address. An attempt that does not get its turn within 10 s is given
// up unchecked, so that guessers cannot pile up waiting connections. The
// counts of at most 10,000 names and as many addresses are kept; beyond that
// the longest quiet go first.

#include <QHostAddress>
#include <QString>
#include <chrono>
#include <optional>

namespace kalvo::server {

// The wait before the next attempt after `failures` failures in a row.
std::chrono::milliseconds LoginDelayAfter(int failures);

// The turn of one attempt to log in (or sign in) as an operator from an
// address: waited for as it is made, held until finish() or its end.
class LoginTurn
{
public:
    LoginTurn(const QString &operatorName, const QHostAddress &address);
    // Gives back a turn not finished, leaving the counts as they were.
    ~LoginTurn();
    LoginTurn(const LoginTurn &) = delete;
    LoginTurn &operator=(const LoginTurn &) = delete;

    // False when the turn did not come in time: the password must not be checked.
    bool taken() const { return taken_; }
    // Counts the outcome of the check and gives the turn back.
    void finish(bool succeeded);

private:
    void giveBack(std::optional<bool> succeeded);

    QString operatorKey_;
    QString addressKey_;
    bool taken_ = false;
};

} // namespace kalvo::server
