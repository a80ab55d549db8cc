#pragma once
// Work handed to a thread pool whose result (or what it threw) comes back
// through a future, and the queue of such results taken in order.

#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace kalvo::process {

// The pool hands work over through Qt's own locks, which ThreadSanitizer does
// not see in a Qt not built for it: the hand-over is told to it here, on one
// mark that every hand-over shares.
#if defined(__SANITIZE_THREAD__)
inline char handOverMark;
inline void HandOver()
{
    __tsan_release(&handOverMark);
}
inline void TakeOver()
{
    __tsan_acquire(&handOverMark);
}
#else
inline void HandOver() {}
inline void TakeOver() {}
#endif

template <typename Work>
auto RunOnPool(QThreadPool &pool, Work work) -> std::future<std::invoke_result_t<Work>>
{
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    std::function<void()> run = [task] {
        TakeOver();
        (*task)();
    };
    HandOver();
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
