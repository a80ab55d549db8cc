/*
 * Builds and reads frames. Writing leaves a gap for the length and fills it once the message is
 * complete. Reading comes in two forms: ReadFrame consumes nothing until the whole frame is
 * buffered in the device, while FrameReader takes bytes as they come and keeps its progress
 * between calls.
 */
#include "platform/remote/frame.h"

#include "platform/remote/protocol.h"
#include "platform/remote/remote_error.h"

#include <QIODevice>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace kalvo::remote {

CborWriter &FrameWriter::begin()
{
    frameStart_ = writer_.writePlaceholder32();
    return writer_;
}

void FrameWriter::end()
{
    const qsizetype size = writer_.size() - frameStart_ - kFrameHeaderSize;
    if (size > kMaxFrameSize) {
        // Cutting back to frameStart_ removes the gap for the length too, so the frames ended
        // earlier stay intact.
        writer_.truncate(frameStart_);
        throw RemoteError(ErrorKind::ServerError, TooLargeText(size, kMaxFrameSize));
    }
    writer_.setPlaceholder32(frameStart_, quint32(size));
}

QByteArray FrameWriter::take()
{
    writer_.finish();
    QByteArray frames = std::move(buffer_);
    buffer_ = QByteArray();
    // writer_ still refers to buffer_, so its offset must go back to 0 along with the new array.
    writer_.truncate(0);
    return frames;
}

namespace {

// The length a frame's header announces; throws for one out of bounds.
quint32 AnnouncedSize(const char *header, qsizetype maxSize)
{
    const quint32 size = qFromBigEndian<quint32>(header);
    // FrameReader relies on this too: its size_ of 0 means that no header has been read yet.
    if (size == 0)
        throw ProtocolError(u"empty frame"_s);
    if (size > maxSize)
        throw ProtocolError(u"frame of %1 bytes is over the bound of %2"_s.arg(size).arg(maxSize));
    return size;
}

// `message` of `size` bytes, in memory of its own unless another holds it.
void RoomForMessage(QByteArray &message, qsizetype size)
{
    if (!message.isDetached())
        message = QByteArray(); // still held by its reader: not copied, the next one has memory of its own
    message.resize(size);
}

} // namespace

bool ReadFrame(QIODevice &device, QByteArray &message, qsizetype maxSize)
{
    if (device.bytesAvailable() < kFrameHeaderSize)
        return false;
    char header[kFrameHeaderSize];
    device.peek(header, kFrameHeaderSize);
    const quint32 size = AnnouncedSize(header, maxSize);
    if (device.bytesAvailable() < kFrameHeaderSize + qint64(size))
        return false;
    device.skip(kFrameHeaderSize);
    RoomForMessage(message, size);
    device.read(message.data(), size);
    return true;
}

bool FrameReader::read(QIODevice &device, QByteArray &message)
{
    if (size_ == 0) {
        if (device.bytesAvailable() < kFrameHeaderSize)
            return false;
        char header[kFrameHeaderSize];
        device.read(header, kFrameHeaderSize);
        size_ = AnnouncedSize(header, kMaxFrameSize);
        RoomForMessage(message, size_);
    }
    // A failed read gives -1, which counts as nothing. The caller must pass the same message until
    // this returns true, as the earlier bytes are already in it.
    filled_ += qMax<qint64>(0, device.read(message.data() + filled_, size_ - filled_));
    if (filled_ < size_)
        return false;
    reset();
    return true;
}

} // namespace kalvo::remote
