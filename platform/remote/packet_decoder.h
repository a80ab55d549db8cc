#pragma once
// Decodes the rows messages of a data packet straight into the packet's
// RowSet, in the order they came: no message waits decoded beside the rows,
// and each message's buffer goes as soon as it is decoded. The first
// messages are decoded on the caller's thread as they come, so that a small
// packet holds one frame at a time and never changes thread; those of a large
// packet past them one at a time on a pool thread, while the caller goes on
// receiving.

#include "platform/db/row_set.h"
#include "platform/remote/row_codec.h"

#include <QByteArray>
#include <future>

class QThreadPool;

namespace kalvo::remote {

class PacketDecoder
{
public:
    // The rows go to `rows`, which has the packet's columns and is not
    // touched by others until finish(); `id` is the request's.
    PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool);
    // Waits for the message being decoded, whose error is then dropped.
    ~PacketDecoder();
    PacketDecoder(const PacketDecoder &) = delete;
    PacketDecoder &operator=(const PacketDecoder &) = delete;

    // Hands over the next rows message; waits for the one before. Throws
    // ProtocolError for a message that did not decode.
    void add(QByteArray message);
    // Waits for the last message handed over.
    void finish();

private:
    void decode(QByteArrayView message);

    RowsReader reader_;
    quint64 id_;
    QThreadPool &pool_;
    qsizetype received_ = 0; // bytes of the messages handed over
    std::future<void> decoding_;
};

} // namespace kalvo::remote
