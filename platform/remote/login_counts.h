#pragma once
// The logged-in connections of a server, counted by operator and by address
// and held within the bounds of ConnectionLimits; a few of all the slots stay
// free for the super user, whose own logins count in all too. Used from the
// connections' threads.

#include "platform/remote/connection_limits.h"
#include "platform/remote/session_handler.h"

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QString>
#include <optional>

namespace kalvo::remote {

class LoginCounts
{
public:
    // What one connection is counted as.
    struct Entry {
        QString operatorKey;
        QHostAddress address;
        bool superUser = false;
    };

    // Counts a connection from `address` as logged in as `identity` in place
    // of `held` (what it was counted as; nothing before its first login).
    // Answers the refusal text when a bound forbids it, `held` unchanged.
    QString admit(std::optional<Entry> &held, const QHostAddress &address, const LoginIdentity &identity,
                  const ConnectionLimits &limits);
    // The connection counted as `held` ends.
    void release(std::optional<Entry> &held);

private:
    QString refusal(const Entry &entry, const ConnectionLimits &limits) const;
    void count(const Entry &entry, int step);

    QMutex mutex_;
    QHash<QString, int> perOperator_;
    QHash<QHostAddress, int> perAddress_; // not the super user's
    int others_ = 0;                      // all but the super user's
    int superUsers_ = 0;
};

} // namespace kalvo::remote
