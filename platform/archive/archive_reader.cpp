/*
 * Decodes an archive front to back from a file's volumes or a caller's stream. The public reads
 * take one format element each and go through read(), which refills a shared buffer from the
 * current device. The caller must ask for the elements in disk order, as nothing here remembers
 * what comes next. A failed read may have consumed part of an element, so it can't simply be
 * repeated.
 */
#include "platform/archive/archive_reader.h"

#include "platform/archive/archive_format.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>

namespace kalvo::archive {
namespace {

constexpr qint64 kReadPiece = 256 * 1024;

} // namespace

ArchiveReader::ArchiveReader(const QString &firstVolume) : firstVolume_(firstVolume) {}

ArchiveReader::ArchiveReader(QIODevice *stream) : stream_(stream) {}

ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::open()
{
    // An empty name marks stream mode; a reader given an empty file name has no stream either, so
    // it fails here.
    if (firstVolume_.isEmpty())
        return stream_ && stream_->isReadable();
    return openVolume(firstVolume_);
}

bool ArchiveReader::openVolume(const QString &path)
{
    if (firstVolume_.isEmpty())
        return false;
    // Bytes read ahead from the old volume must go, or they would be taken for the start of the
    // new one. The path is set before the open, so that a failure can name the volume.
    buffer_.clear();
    bufferStart_ = 0;
    volumePath_ = path;
    file_.reset();
    stream_ = nullptr;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // errno has to be taken before another call can change it.
        openError_ = errno;
        return false;
    }
    file_ = std::make_unique<QFile>();
    // Unbuffered, since buffer_ already gathers small reads; the handle passes to file_, which
    // closes it on the next reset.
    file_->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    stream_ = file_.get();
    return true;
}

bool ArchiveReader::read(char *out, qint64 size)
{
    while (size > 0) {
        // A value may straddle two pieces: with one byte left in the buffer, an int32 takes that
        // byte, refills and takes the other three.
        if (bufferStart_ == buffer_.size()) {
            if (!stream_)
                return false;
            buffer_.resize(kReadPiece);
            const qint64 got = stream_->read(buffer_.data(), kReadPiece);
            // read() answers -1 on an error; the buffer is then left empty, so its uninitialized
            // room is never handed out as data.
            buffer_.truncate(std::max<qint64>(got, 0));
            bufferStart_ = 0;
            if (got <= 0)
                return false;
        }
        const qint64 take = std::min<qint64>(size, buffer_.size() - bufferStart_);
        if (out) {
            memcpy(out, buffer_.constData() + bufferStart_, take);
            out += take;
        }
        bufferStart_ += take;
        size -= take;
    }
    return true;
}

std::optional<qint32> ArchiveReader::readInt32()
{
    qint32 little = 0;
    if (!read(reinterpret_cast<char *>(&little), sizeof little))
        return std::nullopt;
    return qFromLittleEndian(little);
}

std::optional<QByteArray> ArchiveReader::readBytes(qint32 size)
{
    // Allocates before reading, so callers must check `size` against a bound first and never pass
    // a negative one.
    QByteArray bytes(size, Qt::Uninitialized);
    if (!read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

bool ArchiveReader::skipBytes(qint32 size)
{
    const qint64 buffered = std::min<qint64>(size, buffer_.size() - bufferStart_);
    bufferStart_ += buffered;
    const qint64 rest = size - buffered;
    // A sequential device can't seek, so the rest is read and dropped (`out` is null). A rest of 0
    // succeeds without touching the device.
    if (rest == 0 || !stream_ || stream_->isSequential())
        return read(nullptr, rest);
    // The buffer is used up here, so the device's position is the archive's position. The size is
    // compared because a file can be positioned past its end without an error, which would hide a
    // truncated block.
    const qint64 target = stream_->pos() + rest;
    return target <= stream_->size() && stream_->seek(target);
}

std::optional<ArchiveHeader> ArchiveReader::readHeader()
{
    ArchiveHeader header;
    const std::optional<qint32> titleLength = readInt32();
    if (!titleLength || *titleLength < 0 || *titleLength > kMaxTitleBytes)
        return std::nullopt;
    const std::optional<QByteArray> title = readBytes(*titleLength);
    // Each step runs only when the one before it gave a value, so a header cut off anywhere ends
    // as a missing count.
    const std::optional<qint32> total = title ? readInt32() : std::nullopt;
    const std::optional<qint32> count = total ? readInt32() : std::nullopt;
    if (!count)
        return std::nullopt;
    return ArchiveHeader{*title, *total, *count};
}

Entry ArchiveReader::readEntry()
{
    const std::optional<qint32> length = readInt32();
    if (!length || *length < 0 || *length > kMaxNameBytes)
        return ReadFailure{};
    if (*length == 0)
        return EndEntry{};
    std::optional<QByteArray> name = readBytes(*length);
    if (!name)
        return ReadFailure{};
    return NamedEntry{std::move(*name)};
}

std::optional<qint32> ArchiveReader::readDate()
{
    return readInt32();
}

std::optional<bool> ArchiveReader::readMarker()
{
    const std::optional<QByteArray> marker = readBytes(kMarkerSize);
    if (!marker)
        return std::nullopt;
    return *marker == QByteArray(kMarker, kMarkerSize);
}

BlockItem ArchiveReader::readBlock(bool skip)
{
    const std::optional<qint32> length = readInt32();
    // The minimum is ruled out before qAbs, as its absolute value doesn't fit an int32. -16384
    // passes as a full raw block; 16385 fails, compressed or not.
    if (!length || *length == std::numeric_limits<qint32>::min() || qAbs(*length) > kBlockSize)
        return ReadFailure{};
    if (*length == 0)
        return Terminator{};
    const qint32 size = qAbs(*length);
    // The skipped block keeps its signed length, so the caller still sees how it was stored.
    if (skip)
        return skipBytes(size) ? BlockItem(RawBlockData{*length, {}}) : BlockItem(ReadFailure{});
    std::optional<QByteArray> data = readBytes(size);
    if (!data)
        return ReadFailure{};
    return RawBlockData{*length, std::move(*data)};
}

} // namespace kalvo::archive
