/*
 * Hands reported statements to one process-wide observer. It is called with the mutex held, so
 * calls from several threads come one at a time, and the observer must not set an observer or
 * report a statement itself.
 */
#include "platform/db/statement_observer.h"

#include <atomic>
#include <mutex>

namespace kalvo::db {
namespace {

std::atomic<bool> gObserved{false};
std::mutex gMutex;
StatementObserver gObserver;

} // namespace

void ObserveStatements(StatementObserver observer)
{
    const std::lock_guard lock(gMutex);
    gObserved = bool(observer);
    gObserver = std::move(observer);
}

void ReportStatement(const ConnectionSettings &settings, const QString &sql, const QVariantList &params)
{
    if (!gObserved.load(std::memory_order_relaxed))
        return;
    const std::lock_guard lock(gMutex);
    // The observer may have been removed after the flag was read.
    if (gObserver)
        gObserver({settings.database, sql, params});
}

} // namespace kalvo::db
