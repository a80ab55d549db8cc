#include "platform/remote/request_budget.h"

namespace kalvo::remote {

bool RequestBudget::take(const void *waiter, qsizetype bytes, std::function<void()> wake)
{
    const QMutexLocker lock(&mutex_);
    if (held_ == 0 || held_ + bytes <= size_) {
        waiting_.erase(waiter);
        held_ += bytes;
        return true;
    }
    waiting_[waiter] = std::move(wake);
    return false;
}

void RequestBudget::give(qsizetype bytes)
{
    const QMutexLocker lock(&mutex_);
    held_ -= bytes;
    wakeAll();
}

void RequestBudget::forget(const void *waiter)
{
    const QMutexLocker lock(&mutex_);
    waiting_.erase(waiter);
}

void RequestBudget::resize(qsizetype bytes)
{
    const QMutexLocker lock(&mutex_);
    size_ = bytes;
    wakeAll();
}

// Under the lock, so that a waiter that forgets has not gone while it is woken.
void RequestBudget::wakeAll()
{
    for (auto &[waiter, wake] : std::exchange(waiting_, {}))
        wake();
}

} // namespace kalvo::remote
