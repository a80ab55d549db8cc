/*
 * One thread waits in epoll for hang-ups and runs the callback stored under the token that came
 * with the event. mutex_ guards the callbacks and is held while one runs, so ending a live
 * Watching waits for it. A callback must therefore neither start nor end a Watching itself, as it
 * would wait for its own thread.
 */
#include "platform/remote/hangup_watch.h"

#include "platform/remote/remote_log.h"

#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace kalvo::remote {
namespace {

constexpr quint64 kWakeToken = 0; // watched sockets count from 1

} // namespace

HangupWatch::HangupWatch() : epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_CLOEXEC))
{
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = kWakeToken;
    // On failure no thread starts, and watch() then hands out Watchings that do nothing.
    if (epoll_ < 0 || wake_ < 0 || epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wake) != 0) {
        qCWarning(lcRemote).noquote() << "peers that leave during a request go unnoticed:" << strerror(errno);
        return;
    }
    thread_ = std::thread(&HangupWatch::run, this);
}

HangupWatch::~HangupWatch()
{
    if (thread_.joinable()) {
        const quint64 one = 1;
        // Makes wake_ readable, so epoll_wait returns and run() ends; the descriptors are closed
        // only after the join.
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
        thread_.join();
    }
    for (int descriptor : {epoll_, wake_})
        if (descriptor >= 0)
            close(descriptor);
}

HangupWatch::Watching::~Watching()
{
    end();
}

void HangupWatch::Watching::end()
{
    if (watch_)
        std::exchange(watch_, nullptr)->unwatch(descriptor_, token_);
}

HangupWatch::Watching HangupWatch::watch(qintptr descriptor, std::function<void()> onHangup)
{
    if (!thread_.joinable() || descriptor < 0)
        return Watching(nullptr, -1, 0);
    // Held until the callback is stored: a peer already gone may be reported at once, and run()
    // would find no entry and drop the one-shot event.
    const std::lock_guard lock(mutex_);
    const quint64 token = ++lastToken_;
    epoll_event event{};
    event.events = EPOLLRDHUP | EPOLLHUP | EPOLLERR | EPOLLONESHOT;
    event.data.u64 = token;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, int(descriptor), &event) != 0)
        return Watching(nullptr, -1, 0);
    watched_.emplace(token, std::move(onHangup));
    return Watching(this, int(descriptor), token);
}

void HangupWatch::unwatch(int descriptor, quint64 token)
{
    const std::lock_guard lock(mutex_);
    epoll_ctl(epoll_, EPOLL_CTL_DEL, descriptor, nullptr);
    watched_.erase(token);
}

void HangupWatch::run()
{
    epoll_event events[16];
    for (;;) {
        const int count = epoll_wait(epoll_, events, 16, -1);
        if (count < 0 && errno != EINTR)
            return;
        for (int i = 0; i < count; ++i) {
            if (events[i].data.u64 == kWakeToken)
                return;
            const std::lock_guard lock(mutex_);
            // The event may have been fetched before unwatch took the lock. Tokens are not reused,
            // so a later socket with the same descriptor is not mistaken for this one.
            const auto it = watched_.find(events[i].data.u64);
            if (it == watched_.end())
                continue; // unwatched since
            const std::function<void()> onHangup = std::move(it->second);
            watched_.erase(it);
            onHangup();
        }
    }
}

} // namespace kalvo::remote
