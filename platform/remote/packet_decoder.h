#pragma once
// Decodes the rows messages of a data packet on a pool of threads, several at
// a time while the caller goes on receiving, and appends their rows to the
// packet's RowSet in the order they came. The last message of a packet is
// decoded on the caller's thread when nothing else is pending (so a small
// packet never changes thread). Each task holds its own copy of its message,
// so the decoder may go (after an error) before its tasks end.

#include "platform/db/row_set.h"

#include <QByteArray>
#include <deque>
#include <future>

class QThreadPool;

namespace kalvo::remote {

class PacketDecoder
{
public:
    // The rows go to `rows`, which has the packet's columns; `id` is the request's.
    PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool);

    // Hands over one rows message; `last` when it completes the packet.
    // Appends the rows of the messages decoded so far. Throws ProtocolError
    // for a message that did not decode.
    void add(const QByteArray &message, bool last);
    // Waits for every message handed over and appends its rows.
    void finish();

private:
    void append(db::RowSet rows);

    db::RowSet &rows_;
    quint64 id_;
    QThreadPool &pool_;
    std::deque<std::future<db::RowSet>> pending_;
};

} // namespace kalvo::remote
