#pragma once
// The frames of a data packet as the server sends them: the head (columns
// and row count) with the first rows, then further rows frames of about
// kRowsFrameBytes each. The first frames are made on the caller's thread (a
// small packet never changes thread); the rest are made several at a time on
// a pool of threads and handed out in order, so that the connection sends
// while they are made.

#include "platform/db/row_set.h"
#include "platform/remote/frame.h"

#include <QByteArray>
#include <deque>
#include <future>

class QThreadPool;

namespace kalvo::remote {

// Appends rows frames for rows `begin` to `end` (excluded) of about kRowsFrameBytes each.
void WriteRowsFrames(FrameWriter &frames, quint64 id, const db::RowSet &rows, qsizetype begin, qsizetype end);

class PacketEncoder
{
public:
    // `rows` must outlive the encoder.
    PacketEncoder(quint64 id, const db::RowSet &rows, QThreadPool &pool);
    // Waits for the frames still being made (they read `rows`).
    ~PacketEncoder();
    PacketEncoder(const PacketEncoder &) = delete;
    PacketEncoder &operator=(const PacketEncoder &) = delete;

    // The next frames to send, in order; empty after the last. Throws
    // RemoteError (ServerError) for a row that does not fit in a frame.
    QByteArray next();

private:
    QByteArray first();
    void schedule();

    quint64 id_;
    const db::RowSet &rows_;
    QThreadPool &pool_;
    bool started_ = false;
    qsizetype next_ = 0; // the first row not yet handed to a task
    qsizetype rowsPerTask_ = 0;
    std::deque<std::future<QByteArray>> pending_;
};

} // namespace kalvo::remote
