#pragma once
// Frames: a 4-byte big-endian length, then one CBOR message of that many
// bytes (1 to kMaxFrameSize).

#include "platform/remote/cbor_writer.h"
#include "platform/remote/protocol.h"

#include <QByteArray>

class QIODevice;

namespace kalvo::remote {

// A buffer of frames larger than this is let go once its frames are done.
inline constexpr qsizetype kKeptFrameBytes = 1024 * 1024;

// Builds frames one after another in one buffer, so several (a packet's head
// and its first rows) go out in one write.
class FrameWriter
{
public:
    FrameWriter() = default;
    FrameWriter(const FrameWriter &) = delete;
    FrameWriter &operator=(const FrameWriter &) = delete;

    // Starts a frame; write its one message with the answered writer.
    CborWriter &begin();
    // Sets the length of the frame begun last. A message over kMaxFrameSize
    // is dropped and throws RemoteError (ServerError).
    void end();

    // Room for `bytes` more of frames.
    void reserve(qsizetype bytes) { writer_.reserve(bytes); }

    // The frames ended so far.
    QByteArrayView bytes() const { return QByteArrayView(buffer_).first(writer_.size()); }
    // Empties the buffer and keeps its memory for the next frames.
    void clear() { writer_.truncate(0); }
    // Hands over the frames ended so far and starts empty.
    QByteArray take();

private:
    QByteArray buffer_;
    CborWriter writer_{buffer_};
    qsizetype frameStart_ = -1;
};

// Takes the next frame's message from `device` into `message` (whose memory
// is reused) once all of it has arrived; false while it has not. Throws
// ProtocolError for a length of 0 or above `maxSize` (the connection cannot
// go on).
bool ReadFrame(QIODevice &device, QByteArray &message, qsizetype maxSize = kMaxFrameSize);

// Takes frames as their bytes come, each into a buffer of its frame's size,
// so that a device whose own buffer is small (QAbstractSocket's read buffer
// size) still passes frames of any size.
class FrameReader
{
public:
    // Reads what has come of the next frame's message into `message` (whose
    // memory is reused unless another holds it); true once it is complete.
    // Throws as ReadFrame.
    bool read(QIODevice &device, QByteArray &message);
    // Forgets the frame begun (its connection ended).
    void reset() { size_ = filled_ = 0; }

private:
    qsizetype size_ = 0;   // of the frame begun, once its header is read
    qsizetype filled_ = 0; // of its message
};

} // namespace kalvo::remote
