#pragma once
// The frames of a data packet as the server sends them while its statement
// still steps: the head (the columns) with the first rows frames; the rows of
// each part the statement hands over, in rows frames of about
// kRowsFrameBytes, made on a pool of threads several at a time (a large
// part by several tasks) and sent in order; and at last the count of the
// rows sent. The latest part waits for the next, so that a small packet of
// one part is made on the caller's thread and never changes thread.

#include "platform/db/row_sink.h"
#include "platform/remote/frame.h"

#include <QByteArray>
#include <deque>
#include <functional>
#include <future>
#include <optional>

class QThreadPool;

namespace kalvo::remote {

// Appends rows frames for rows `begin` to `end` (excluded) of about kRowsFrameBytes each.
void WriteRowsFrames(FrameWriter &frames, quint64 id, const db::RowSet &rows, qsizetype begin, qsizetype end);

class PacketEncoder : public db::RowSink
{
public:
    // Sends frames on; throws to stop the statement when the connection ends.
    using Send = std::function<void(QByteArrayView frames)>;

    PacketEncoder(quint64 id, QThreadPool &pool, Send send);

    // The head goes with the first frames.
    void begin(const QList<db::Column> &columns) override;
    // Sends the frames of earlier parts that are made. Throws RemoteError
    // (ServerError) for a row that does not fit in a frame.
    void take(db::RowSet rows) override;
    qsizetype partBytes() const override;
    // Sends the frames still to come and the count; throws as take().
    void finish();

private:
    void schedule(const db::RowSet &rows);
    void sendMade();
    void send(const QByteArray &rowsFrames);
    void writeHead(FrameWriter &frames);

    quint64 id_;
    QThreadPool &pool_;
    Send send_;
    std::optional<QList<db::Column>> columns_; // of the head not yet sent
    qint64 rowCount_ = 0;
    std::optional<db::RowSet> latest_; // the part that waits for the next
    std::deque<std::future<QByteArray>> pending_;
};

} // namespace kalvo::remote
