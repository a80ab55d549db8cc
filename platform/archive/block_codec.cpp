/*
 * Packs one block with zlib and unpacks it again, keeping a deflate and an inflate stream alive
 * per thread. Both directions fetch their thread's stream, point it at the input and at a
 * kBlockSize output buffer, and make one Z_FINISH call whose return code decides the outcome. The
 * sign of the length tells DecodeBlock whether EncodeBlock compressed the bytes or left them raw.
 */
#include "platform/archive/block_codec.h"

#include "platform/archive/archive_format.h"

#include <zlib.h>

namespace kalvo::archive {
namespace {

constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// A deflate stream for one thread, set up for the level it last served.
class Deflater
{
public:
    ~Deflater() { close(); }

    // Null when zlib refuses. deflateReset keeps the level the stream was set up with, so another
    // level needs a new stream. After a failed set-up ready_ stays false, and the next call starts
    // afresh.
    z_stream *stream(int level)
    {
        if (ready_ && level == level_)
            return deflateReset(&stream_) == Z_OK ? &stream_ : nullptr;
        close();
        stream_ = z_stream{};
        if (deflateInit2(&stream_, level, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            return nullptr;
        ready_ = true;
        level_ = level;
        return &stream_;
    }

private:
    void close()
    {
        if (ready_)
            deflateEnd(&stream_);
        ready_ = false;
    }

    z_stream stream_{};
    bool ready_ = false;
    int level_ = 0;
};

class Inflater
{
public:
    ~Inflater()
    {
        if (ready_)
            inflateEnd(&stream_);
    }

    z_stream *stream()
    {
        // Inflating has no level, so a reset serves every later block.
        if (ready_)
            return inflateReset(&stream_) == Z_OK ? &stream_ : nullptr;
        stream_ = z_stream{};
        if (inflateInit2(&stream_, kWindowBits) != Z_OK)
            return nullptr;
        ready_ = true;
        return &stream_;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

thread_local Deflater t_deflater;
thread_local Inflater t_inflater;

QByteArray BlockBuffer(QByteArray buffer)
{
    // A buffer of another size, the empty default included, is replaced. Its bytes may stay
    // uninitialized because callers truncate to what zlib wrote.
    if (buffer.size() != kBlockSize)
        buffer = QByteArray(kBlockSize, Qt::Uninitialized);
    return buffer;
}

} // namespace

EncodedBlock EncodeBlock(const QByteArray &source, int level, QByteArray buffer)
{
    z_stream *stream = t_deflater.stream(level);
    if (!stream)
        return {0, {}, BlockStatus::CodecFailed};
    QByteArray out = BlockBuffer(std::move(buffer));
    stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
    stream->avail_in = static_cast<uInt>(source.size());
    stream->next_out = reinterpret_cast<Bytef *>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    const int result = deflate(stream, Z_FINISH);
    if (result == Z_STREAM_END) {
        out.truncate(kBlockSize - stream->avail_out);
        return {static_cast<qint32>(out.size()), out, BlockStatus::Ok};
    }
    // The output filled before the stream ended, so the source goes out raw: 16384 incompressible
    // bytes give length -16384. The abandoned stream state is cleared by the next reset.
    if (result == Z_OK || result == Z_BUF_ERROR)
        return {-static_cast<qint32>(source.size()), source, BlockStatus::Ok};
    return {0, {}, BlockStatus::CodecFailed};
}

DecodedBlock DecodeBlock(qint32 length, const QByteArray &data, QByteArray buffer)
{
    // Raw blocks bypass zlib. A length of 0 does not: empty data holds no complete stream and ends
    // as Damaged.
    if (length < 0)
        return {data, BlockStatus::Ok};
    z_stream *stream = t_inflater.stream();
    if (!stream)
        return {{}, BlockStatus::CodecFailed};
    QByteArray out = BlockBuffer(std::move(buffer));
    stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream->avail_in = static_cast<uInt>(data.size());
    stream->next_out = reinterpret_cast<Bytef *>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    const int result = inflate(stream, Z_FINISH);
    // One complete stream that fits: no preset dictionary, no bytes after it.
    if (result != Z_STREAM_END || stream->avail_in != 0)
        return {{}, BlockStatus::Damaged};
    out.truncate(kBlockSize - stream->avail_out);
    return {out, BlockStatus::Ok};
}

} // namespace kalvo::archive
