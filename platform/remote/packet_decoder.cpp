#include "platform/remote/packet_decoder.h"

#include "platform/process/pool_task.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/row_codec.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

// Messages decoded or waiting per decoding thread; bounds the memory of a
// transfer that arrives faster than it decodes.
constexpr qsizetype kPendingPerThread = 2;

db::RowSet Decode(QByteArrayView message, quint64 id, const QList<db::Column> &columns)
{
    RowsReader reader(columns);
    const Reply reply = ReadReply(message, &reader);
    if (reply.id != id || reply.kind != Reply::Rows)
        CborReader::Fail(u"a packet's rows message of another request or kind"_s);
    return reader.takeRows();
}

} // namespace

PacketDecoder::PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool) : rows_(rows), id_(id), pool_(pool) {}

void PacketDecoder::add(const QByteArray &message, bool last)
{
    if (last && pending_.empty()) {
        append(Decode(message, id_, rows_.columns()));
        return;
    }
    if (qsizetype(pending_.size()) >= kPendingPerThread * pool_.maxThreadCount())
        append(process::TakeOldest(pending_));
    pending_.push_back(process::RunOnPool(
        pool_, [message, id = id_, columns = rows_.columns()] { return Decode(message, id, columns); }));
    while (process::OldestIsReady(pending_))
        append(process::TakeOldest(pending_));
}

void PacketDecoder::finish()
{
    while (!pending_.empty())
        append(process::TakeOldest(pending_));
}

void PacketDecoder::append(db::RowSet rows)
{
    rows_.append(std::move(rows));
}

} // namespace kalvo::remote
