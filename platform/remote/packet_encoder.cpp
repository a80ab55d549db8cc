#include "platform/remote/packet_encoder.h"

#include "platform/process/pool_task.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"

#include <algorithm>

namespace kalvo::remote {

namespace {

// The most rows one task makes frames of (a larger part is made by several
// tasks at once), and tasks being made or waiting to be sent at most.
constexpr qsizetype kRowsPerTask = 8192;
constexpr qsizetype kMostPendingTasks = 16;

} // namespace

// After the first frame, the rest take their room at once, at its bytes per
// row and an eighth more: growing frame by frame would copy the frames made
// so far each time.
void WriteRowsFrames(FrameWriter &frames, quint64 id, const db::RowSet &rows, qsizetype begin, qsizetype end)
{
    const qsizetype first = begin;
    const qsizetype start = frames.bytes().size();
    while (begin < end) {
        const bool firstFrame = begin == first;
        begin = WriteRowsReply(frames.begin(), id, rows, begin, end, kRowsFrameBytes);
        frames.end();
        if (firstFrame && begin < end) {
            const qsizetype bytesPerRow = (frames.bytes().size() - start) / (begin - first) + 1;
            frames.reserve((end - begin) * bytesPerRow * 9 / 8);
        }
    }
}

PacketEncoder::PacketEncoder(quint64 id, QThreadPool &pool, Send send) : id_(id), pool_(pool), send_(std::move(send)) {}

void PacketEncoder::begin(const QList<db::Column> &columns)
{
    columns_ = columns;
}

qsizetype PacketEncoder::partBytes() const
{
    return kRowsFrameBytes;
}

void PacketEncoder::take(db::RowSet rows)
{
    rowCount_ += rows.size();
    if (latest_)
        schedule(*std::exchange(latest_, std::nullopt));
    latest_ = std::move(rows);
    sendMade();
}

void PacketEncoder::finish()
{
    if (latest_ && (!pending_.empty() || latest_->size() > kRowsPerTask))
        schedule(*std::exchange(latest_, std::nullopt));
    while (!pending_.empty())
        send(process::TakeOldest(pending_));
    FrameWriter frames;
    writeHead(frames);
    if (latest_)
        WriteRowsFrames(frames, id_, *latest_, 0, latest_->size());
    WriteCountReply(frames.begin(), id_, rowCount_);
    frames.end();
    send_(frames.bytes());
}

void PacketEncoder::schedule(const db::RowSet &rows)
{
    for (qsizetype begin = 0; begin < rows.size(); begin += kRowsPerTask) {
        if (qsizetype(pending_.size()) >= kMostPendingTasks)
            send(process::TakeOldest(pending_));
        const qsizetype end = std::min(rows.size(), begin + kRowsPerTask);
        pending_.push_back(process::RunOnPool(pool_, [id = id_, rows, begin, end] {
            FrameWriter frames;
            WriteRowsFrames(frames, id, rows, begin, end);
            return frames.take();
        }));
    }
}

void PacketEncoder::sendMade()
{
    while (process::OldestIsReady(pending_))
        send(process::TakeOldest(pending_));
}

void PacketEncoder::send(const QByteArray &rowsFrames)
{
    FrameWriter head;
    writeHead(head);
    if (!head.bytes().isEmpty())
        send_(head.bytes());
    send_(rowsFrames);
}

// The head goes with the first frames after it, once.
void PacketEncoder::writeHead(FrameWriter &frames)
{
    if (!columns_)
        return;
    WritePacketHead(frames.begin(), id_, *columns_);
    frames.end();
    columns_.reset();
}

} // namespace kalvo::remote
