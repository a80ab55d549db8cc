#include "server/session/login_throttle.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <algorithm>

namespace kalvo::server {
namespace {

constexpr std::chrono::milliseconds kFirstDelay{250};
constexpr std::chrono::milliseconds kLongestDelay{8000};
constexpr qsizetype kRememberedOperators = 10000;

struct Failures {
    QMutex lock;
    QHash<QString, int> byOperator;
};

Failures &Counts()
{
    static Failures failures;
    return failures;
}

std::chrono::milliseconds DelayAfter(int failures)
{
    if (failures <= 0)
        return std::chrono::milliseconds{0};
    const int doublings = std::min(failures - 1, 6);
    return std::min(kFirstDelay * (1 << doublings), kLongestDelay);
}

} // namespace

std::chrono::milliseconds LoginThrottle::DelayFor(int connectionFailures, const QString &operatorName)
{
    QMutexLocker locker(&Counts().lock);
    return DelayAfter(std::max(connectionFailures, Counts().byOperator.value(operatorName)));
}

void LoginThrottle::RecordFailure(const QString &operatorName)
{
    QMutexLocker locker(&Counts().lock);
    if (Counts().byOperator.size() > kRememberedOperators)
        Counts().byOperator.clear(); // names guessed at random must not fill the memory
    ++Counts().byOperator[operatorName];
}

void LoginThrottle::RecordSuccess(const QString &operatorName)
{
    QMutexLocker locker(&Counts().lock);
    Counts().byOperator.remove(operatorName);
}

void LoginThrottle::Wait(int connectionFailures, const QString &operatorName)
{
    const auto delay = DelayFor(connectionFailures, operatorName);
    if (delay.count() > 0)
        QThread::msleep(static_cast<unsigned long>(delay.count()));
}

} // namespace kalvo::server
