#pragma once
// Decodes the rows messages of a data packet into the packet's RowSet, in the
// order they came. The first messages are decoded on the caller's thread
// straight into the rows, so that a small packet holds one frame at a time
// and never changes thread; those of a large packet past them on a pool
// several at a time, each into rows of its own, which join the packet's rows
// in order as soon as they are ready. Only a few messages wait decoded or
// undecoded beside the rows, and each message's buffer goes as soon as it is
// decoded.

#include "platform/db/row_set.h"
#include "platform/remote/row_codec.h"

#include <QByteArray>
#include <deque>
#include <future>

class QThreadPool;

namespace kalvo::remote {

class PacketDecoder
{
public:
    // The rows go to `rows`, which has the packet's columns and is not
    // touched by others until finish(); `id` is the request's.
    PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool);
    // Waits for the messages being decoded, whose errors are then dropped.
    ~PacketDecoder();
    PacketDecoder(const PacketDecoder &) = delete;
    PacketDecoder &operator=(const PacketDecoder &) = delete;

    // Hands over the next rows message. Throws ProtocolError for a message
    // that did not decode (this one or one before).
    void add(QByteArray message);
    // Waits for the messages handed over and adds their rows.
    void finish();

private:
    void joinDecoded();

    db::RowSet &rows_;
    RowsReader reader_; // the first messages, straight into the rows
    quint64 id_;
    QThreadPool &pool_;
    qsizetype received_ = 0; // bytes of the messages handed over
    std::deque<std::future<db::RowSet>> pending_;
};

} // namespace kalvo::remote
