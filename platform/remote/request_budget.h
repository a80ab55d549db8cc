#pragma once
// The bytes of large requests that the connections of a server hold at once.
// A connection whose next request does not fit waits, reading nothing, until
// others give theirs back: many large requests at once slow each other down
// instead of growing the server. Used from the connections' threads.

#include <QMutex>
#include <QtGlobal>
#include <functional>
#include <map>
#include <utility>

namespace kalvo::remote {

class RequestBudget
{
public:
    explicit RequestBudget(qsizetype bytes) : size_(bytes) {}

    // Takes `bytes` when they fit (any size when nothing is held); otherwise
    // false, and `wake` runs once, on the thread that gives bytes back, unless
    // `waiter` forgets first.
    bool take(const void *waiter, qsizetype bytes, std::function<void()> wake);
    void give(qsizetype bytes);
    // `waiter` no longer waits.
    void forget(const void *waiter);
    // The bytes all may hold from now on.
    void resize(qsizetype bytes);

private:
    void wakeAll();

    QMutex mutex_;
    qsizetype size_;
    qsizetype held_ = 0;
    std::map<const void *, std::function<void()>> waiting_;
};

} // namespace kalvo::remote
