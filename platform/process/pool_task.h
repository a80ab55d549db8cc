#pragma once
// Work handed to a thread pool whose result (or what it threw) comes back
// through a future, and the queue of such results taken in order.

#include "platform/process/hand_over.h"

#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace kalvo::process {

// The pools take their work through Qt's own locks (hand_over.h), on one
// mark that every task shares: a task knows it without reading what was
// handed over.
inline char poolMark;

template <typename Work>
auto RunOnPool(QThreadPool &pool, Work work) -> std::future<std::invoke_result_t<Work>>
{
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    std::function<void()> run = [task] {
        TakeOver(&poolMark);
        (*task)();
    };
    HandOver(&poolMark);
    pool.start(std::move(run));
    return result;
}

// The oldest result; it leaves the queue even when it rethrows.
template <typename T>
T TakeOldest(std::deque<std::future<T>> &pending)
{
    std::future<T> oldest = std::move(pending.front());
    pending.pop_front();
    return oldest.get();
}

template <typename T>
bool OldestIsReady(const std::deque<std::future<T>> &pending)
{
    return !pending.empty() && pending.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace kalvo::process
