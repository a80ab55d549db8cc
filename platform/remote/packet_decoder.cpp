#include "platform/remote/packet_decoder.h"

#include "platform/process/pool_task.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"

using namespace Qt::StringLiterals;

namespace kalvo::remote {

namespace {

// The bytes of a packet decoded on the caller's thread before its pool thread
// takes over: eight rows frames, a large result of a report.
constexpr qsizetype kDecodedHereBytes = 8 * kRowsFrameBytes;

} // namespace

PacketDecoder::PacketDecoder(db::RowSet &rows, quint64 id, QThreadPool &pool) : reader_(rows), id_(id), pool_(pool) {}

PacketDecoder::~PacketDecoder()
{
    if (decoding_.valid())
        decoding_.wait();
}

void PacketDecoder::add(QByteArray message)
{
    finish();
    received_ += message.size();
    if (received_ <= kDecodedHereBytes)
        decode(message);
    else
        decoding_ = process::RunOnPool(pool_, [this, message = std::move(message)] { decode(message); });
}

void PacketDecoder::finish()
{
    if (decoding_.valid())
        decoding_.get();
}

void PacketDecoder::decode(QByteArrayView message)
{
    const Reply reply = ReadReply(message, &reader_);
    if (reply.id != id_ || reply.kind != Reply::Rows)
        CborReader::Fail(u"a packet's rows message of another request or kind"_s);
}

} // namespace kalvo::remote
