/*
 * Counts logged-in connections under one mutex and checks a login against its bounds in the same
 * locked step, so that two threads cannot both take the last slot. The caller's held entry records
 * what was counted, so release or a later admit subtracts exactly that. refusal and count do not
 * lock; they need the mutex already held.
 */
#include "platform/remote/login_counts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

QString LoginCounts::admit(std::optional<Entry> &held, const QHostAddress &address, const LoginIdentity &identity,
                           const ConnectionLimits &limits)
{
    const Entry entry{identity.operatorKey, address, identity.superUser};
    const QMutexLocker lock(&mutex_);
    // The old entry leaves the counts first, so a repeated login does not compete with itself: at
    // maxPerOperator 1 the same operator may log in again.
    if (held)
        count(*held, -1);
    if (const QString refused = refusal(entry, limits); !refused.isEmpty()) {
        if (held)
            count(*held, +1);
        return refused;
    }
    count(entry, +1);
    held = entry;
    return {};
}

void LoginCounts::release(std::optional<Entry> &held)
{
    if (!held)
        return;
    const QMutexLocker lock(&mutex_);
    count(*held, -1);
    held.reset();
}

QString LoginCounts::refusal(const Entry &entry, const ConnectionLimits &limits) const
{
    const QString full = u"服务器连接数已满，请稍后再试。"_s;
    if (perOperator_.value(entry.operatorKey) >= limits.maxPerOperator)
        return u"该操作员的连接数已达上限（%1个）。"_s.arg(limits.maxPerOperator);
    if (entry.superUser) // the server keeps his connections within maxConnections
        return others_ + superUsers_ >= limits.maxLoggedIn ? full : QString();
    if (perAddress_.value(entry.address) >= limits.maxPerAddress)
        return u"该地址的连接数已达上限（%1个）。"_s.arg(limits.maxPerAddress);
    // With maxConnections 100, maxLoggedIn 80 and superUserReserve 2, ordinary logins are refused
    // once others_ reaches 78.
    if (others_ >= std::min(limits.maxConnections, limits.maxLoggedIn) - limits.superUserReserve)
        return full;
    return {};
}

void LoginCounts::count(const Entry &entry, int step)
{
    if ((perOperator_[entry.operatorKey] += step) == 0)
        perOperator_.remove(entry.operatorKey);
    if (entry.superUser) {
        superUsers_ += step;
        return;
    }
    if ((perAddress_[entry.address] += step) == 0)
        perAddress_.remove(entry.address);
    others_ += step;
}

} // namespace kalvo::remote
