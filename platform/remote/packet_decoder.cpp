#include "platform/remote/packet_decoder.h"

#include "platform/process/pool_task.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

// The bytes of a packet decoded on the caller's thread before the pool takes
// over: eight rows frames, a large result of a report, which then holds one
// frame at a time.
constexpr qsizetype kDecodedHereBytes = 8 * kRowsFrameBytes;
// Messages being decoded or waiting to join the rows, at most.
constexpr std::size_t kMostPending = 8;

void Decode(QByteArrayView message, quint64 id, RowsReader &reader)
{
    const Reply reply = ReadReply(message, &reader);
    if (reply.id != id || reply.kind != Reply::Rows)
        CborReader::Fail(u"a packet's rows message of another request or kind"_s);
}

} // namespace

PacketDecoder::PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool)
    : rows_(rows), reader_(rows), id_(id), pool_(pool)
{}

PacketDecoder::~PacketDecoder()
{
    for (std::future<db::RowSet> &decoding : pending_)
        decoding.wait();
}

void PacketDecoder::add(QByteArray message)
{
    received_ += message.size();
    if (received_ <= kDecodedHereBytes) {
        Decode(message, id_, reader_);
        return;
    }
    if (pending_.size() >= kMostPending)
        rows_.append(process::TakeOldest(pending_));
    // Each part shares the rows' columns, their index by name and their pooled texts.
    pending_.push_back(
        process::RunOnPool(pool_, [message = std::move(message), id = id_, part = rows_.continuation()]() mutable {
            RowsReader reader(part);
            Decode(message, id, reader);
            return std::move(part);
        }));
    joinDecoded();
}

void PacketDecoder::finish()
{
    while (!pending_.empty())
        rows_.append(process::TakeOldest(pending_));
}

void PacketDecoder::joinDecoded()
{
    while (process::OldestIsReady(pending_))
        rows_.append(process::TakeOldest(pending_));
}

} // namespace kalvo::remote
