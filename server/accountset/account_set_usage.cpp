#include "server/accountset/account_set_usage.h"

#include <QHash>
#include <QMutex>

namespace kalvo::server {
namespace {

struct Usage {
    QMutex lock;
    QHash<quint64, QString> codeBySession;
};

Usage &Sessions()
{
    static Usage usage;
    return usage;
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
}

int AccountSetUsage::Users(const QString &code, quint64 exceptSession)
{
    QMutexLocker locker(&Sessions().lock);
    int users = 0;
    for (auto it = Sessions().codeBySession.cbegin(); it != Sessions().codeBySession.cend(); ++it)
        if (it.key() != exceptSession && it.value() == code.toLower())
            ++users;
    return users;
}

} // namespace kalvo::server
