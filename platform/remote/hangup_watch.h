#pragma once
// Notices, on a thread of its own, that the peer of a socket has gone while
// the socket's thread is busy: a connection serves one request at a time and
// reads nothing meanwhile, so only another thread can see the peer close or
// reset the socket during a long request. One watch serves every connection
// of a server; a connection watches its socket while it serves a request.

#include <QtGlobal>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace kalvo::remote {

class HangupWatch
{
public:
    HangupWatch();
    ~HangupWatch();
    HangupWatch(const HangupWatch &) = delete;
    HangupWatch &operator=(const HangupWatch &) = delete;

    // A socket watched while it lives.
    class Watching
    {
    public:
        ~Watching();
        Watching(const Watching &) = delete;
        Watching &operator=(const Watching &) = delete;
        // Stops watching now: the answer to a request goes out after this,
        // so that a peer that leaves once it has the answer is not told.
        void end();

    private:
        friend class HangupWatch;
        Watching(HangupWatch *watch, int descriptor, quint64 token)
            : watch_(watch), descriptor_(descriptor), token_(token)
        {}
        HangupWatch *watch_;
        int descriptor_;
        quint64 token_;
    };

    // Calls `onHangup` once, on the watch's thread, when the peer of
    // `descriptor` closes or resets the connection before the Watching
    // ends; never after it has ended.
    [[nodiscard]] Watching watch(qintptr descriptor, std::function<void()> onHangup);

private:
    void run();
    void unwatch(int descriptor, quint64 token);

    int epoll_ = -1;
    int wake_ = -1;    // an eventfd that ends the thread
    std::mutex mutex_; // held while a hang-up is told, so that unwatch waits for it
    std::unordered_map<quint64, std::function<void()>> watched_;
    quint64 lastToken_ = 0;
    std::thread thread_;
};

} // namespace kalvo::remote
