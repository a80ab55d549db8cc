#include "platform/remote/packet_encoder.h"

#include "platform/process/pool_task.h"
#include "platform/remote/message_codec.h"
#include "platform/remote/protocol.h"

namespace kalvo::remote {

namespace {

// Frames one task makes, and tasks being made or waiting to be sent at most.
constexpr qsizetype kFramesPerTask = 4;
constexpr qsizetype kMostPendingTasks = 8;

} // namespace

void WriteRowsFrames(FrameWriter &frames, quint64 id, const db::RowSet &rows, qsizetype begin, qsizetype end)
{
    while (begin < end) {
        begin = WriteRowsReply(frames.begin(), id, rows, begin, end, kRowsFrameBytes);
        frames.end();
    }
}

PacketEncoder::PacketEncoder(quint64 id, const db::RowSet &rows, QThreadPool &pool) : id_(id), rows_(rows), pool_(pool)
{}

PacketEncoder::~PacketEncoder()
{
    for (const std::future<QByteArray> &task : pending_)
        task.wait();
}

QByteArray PacketEncoder::next()
{
    if (!started_)
        return first();
    if (pending_.empty())
        return {};
    QByteArray frames = process::TakeOldest(pending_);
    schedule();
    return frames;
}

// The head and the first rows frame; its rows tell how many rows make a task.
QByteArray PacketEncoder::first()
{
    started_ = true;
    FrameWriter frames;
    WritePacketHead(frames.begin(), id_, rows_.columns(), rows_.size());
    frames.end();
    if (!rows_.isEmpty()) {
        next_ = WriteRowsReply(frames.begin(), id_, rows_, 0, rows_.size(), kRowsFrameBytes);
        frames.end();
    }
    rowsPerTask_ = next_ * kFramesPerTask;
    schedule();
    return frames.take();
}

void PacketEncoder::schedule()
{
    while (next_ < rows_.size() && qsizetype(pending_.size()) < kMostPendingTasks) {
        const qsizetype begin = next_;
        const qsizetype end = std::min(rows_.size(), begin + rowsPerTask_);
        pending_.push_back(process::RunOnPool(pool_, [this, begin, end] {
            FrameWriter frames;
            WriteRowsFrames(frames, id_, rows_, begin, end);
            return frames.take();
        }));
        next_ = end;
    }
}

} // namespace kalvo::remote
