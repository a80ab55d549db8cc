/*
 * Keeps two in-memory maps for the whole process: the set each session has open, and the session
 * that holds a set exclusively. The public methods take one shared mutex for their whole body and
 * fold a code they are given to lower case, so "ABC" and "abc" are one set. Nothing is stored, so
 * a restart begins with no sessions.
 */
#include "server/accountset/account_set_usage.h"

#include <QHash>
#include <QMutex>

namespace kalvo::server {
namespace {

struct Usage {
    // Not recursive: code that holds it must not call a public method of AccountSetUsage, which is
    // why CountUsers takes no lock.
    QMutex lock;
    QHash<quint64, QString> codeBySession;
    QHash<QString, quint64> exclusiveSessionByCode;
};

Usage &Sessions()
{
    static Usage usage;
    return usage;
}

// The count of Users(), with the lock held.
int CountUsers(const Usage &usage, const QString &code, quint64 exceptSession)
{
    int users = 0;
    for (auto it = usage.codeBySession.cbegin(); it != usage.codeBySession.cend(); ++it)
        if (it.key() != exceptSession && it.value() == code)
            ++users;
    return users;
}

} // namespace

void AccountSetUsage::Open(quint64 sessionId, const QString &code)
{
    QMutexLocker locker(&Sessions().lock);
    Sessions().codeBySession.insert(sessionId, code.toLower());
}

void AccountSetUsage::Close(quint64 sessionId)
{
    QMutexLocker locker(&Sessions().lock);
    Sessions().codeBySession.remove(sessionId);
    Sessions().exclusiveSessionByCode.removeIf([sessionId](auto it) { return it.value() == sessionId; });
}

int AccountSetUsage::Users(const QString &code, quint64 exceptSession)
{
    QMutexLocker locker(&Sessions().lock);
    return CountUsers(Sessions(), code.toLower(), exceptSession);
}

bool AccountSetUsage::TryBeginExclusive(const QString &code, quint64 sessionId)
{
    QMutexLocker locker(&Sessions().lock);
    const QString key = code.toLower();
    // Check and insert share one lock, so two sessions cannot both pass. A session that already
    // holds the set is refused too, since contains() does not look at the holder.
    if (Sessions().exclusiveSessionByCode.contains(key) || CountUsers(Sessions(), key, sessionId) > 0)
        return false;
    Sessions().exclusiveSessionByCode.insert(key, sessionId);
    return true;
}

void AccountSetUsage::EndExclusive(const QString &code, quint64 sessionId)
{
    QMutexLocker locker(&Sessions().lock);
    const QString key = code.toLower();
    // A call from a session that is not the holder changes nothing.
    if (Sessions().exclusiveSessionByCode.value(key) == sessionId)
        Sessions().exclusiveSessionByCode.remove(key);
}

bool AccountSetUsage::IsExclusive(const QString &code, quint64 exceptSession)
{
    QMutexLocker locker(&Sessions().lock);
    const auto it = Sessions().exclusiveSessionByCode.constFind(code.toLower());
    return it != Sessions().exclusiveSessionByCode.cend() && it.value() != exceptSession;
}

} // namespace kalvo::server
