#pragma once
// Hand-overs between threads through Qt's own locks (its thread pool, its
// event queues, the end of a QThread), which ThreadSanitizer does not see in
// a Qt not built for it: the handing thread hands over at a mark, the taking
// thread takes over at the same mark, and the sanitizer orders what the one
// did before with what the other does after. Without the sanitizer they cost
// nothing.

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace kalvo::process {

#if defined(__SANITIZE_THREAD__)
inline void HandOver(const void *mark)
{
    __tsan_release(const_cast<void *>(mark));
}
inline void TakeOver(const void *mark)
{
    __tsan_acquire(const_cast<void *>(mark));
}
#else
inline void HandOver(const void *) {}
inline void TakeOver(const void *) {}
#endif

namespace detail {

// The work of RunOnThreadOf. The mark is the receiving thread: it outlives
// what it runs, and the running work knows it without reading what was
// handed over. The work hands over as it moves into the event that carries
// it, after the event's own bytes are written.
template <typename Work>
class WorkForThread
{
public:
    WorkForThread(Work work, const QThread *to) : work_(std::move(work)), to_(to) {}
    WorkForThread(WorkForThread &&other) noexcept : work_(std::move(other.work_)), to_(other.to_) { HandOver(to_); }

    void operator()()
    {
        TakeOver(QThread::currentThread());
        work_();
        HandOver(QThread::currentThread());
    }

private:
    Work work_;
    const QThread *to_;
};

} // namespace detail

// Runs `work` on the thread of `receiver` through that thread's event loop,
// after what this thread did before; a blocking call also takes back what
// `work` did. `work` may destroy `receiver`.
template <typename Work>
void RunOnThreadOf(QObject *receiver, Work work, Qt::ConnectionType type = Qt::QueuedConnection)
{
    const QThread *thread = receiver->thread();
    QMetaObject::invokeMethod(receiver, detail::WorkForThread<Work>(std::move(work), thread), type);
    if (type == Qt::BlockingQueuedConnection)
        TakeOver(thread);
}

// Hands over, as `thread` ends, all that it did; JoinThread takes it over.
inline void HandOverAtEnd([[maybe_unused]] QThread &thread)
{
#if defined(__SANITIZE_THREAD__)
    QObject::connect(
        &thread, &QThread::finished, &thread, [] { HandOver(QThread::currentThread()); }, Qt::DirectConnection);
#endif
}

// Waits until `thread`, which hands over at its end, has ended.
inline void JoinThread(QThread &thread)
{
    thread.wait();
    TakeOver(&thread);
}

} // namespace kalvo::process
