#pragma once
// Takes a connection's requests off its socket as their bytes come, each
// into one buffer of its frame's size: a request is in memory once, however
// large, and the socket's own buffer stays small. A frame larger than a peer
// may send before its login is bound by the kind of request it begins with,
// and takes its size from the server's RequestBudget before it is read;
// until the budget has room its bytes stay in the socket, whose full buffer
// then makes TCP hold the peer back.

#include "platform/remote/request_budget.h"

#include <QByteArray>
#include <functional>

class QIODevice;

namespace kalvo::remote {

class RequestReader
{
public:
    enum class State { Incomplete, WaitingForBudget, Complete };

    explicit RequestReader(RequestBudget &budget) : budget_(budget) {}
    // Gives back what it holds.
    ~RequestReader() { next(); }
    RequestReader(const RequestReader &) = delete;
    RequestReader &operator=(const RequestReader &) = delete;

    // Reads what has come of the next request; a peer not `loggedIn` has the
    // small bound. Waiting for the budget, it leaves `wake` to run (on another
    // thread) once the budget has room again. Throws ProtocolError for a frame
    // over its bound, with the request's id when its head could be read.
    State read(QIODevice &device, bool loggedIn, const std::function<void()> &wake);
    // The message of the complete request.
    const QByteArray &message() const { return message_; }
    // Whether part of a frame has come.
    bool insideFrame() const { return size_ > 0; }
    // Whether the frame begun holds its size of the budget, and how much of its message has come.
    bool holdsBudget() const { return taken_ > 0; }
    qsizetype received() const { return filled_; }
    // Starts on the next frame: gives back the budget of this one and lets a
    // large buffer go.
    void next();

private:
    bool readHeader(QIODevice &device, bool loggedIn);
    void checkHead(QIODevice &device) const;

    RequestBudget &budget_;
    qsizetype size_ = 0;   // of the frame begun, once its header is read
    qsizetype filled_ = 0; // of its message
    qsizetype taken_ = 0;  // from the budget
    QByteArray message_;
};

} // namespace kalvo::remote
