/*
 * Emits the elements of an archive one after another into a volume file or a caller's stream. Each
 * method writes just its own element, so the caller keeps the order: header, then for each file a
 * name, date and marker, blocks and terminator, and the end entry last. To change volumes, the
 * caller asks volumeFull() before a block, ends the file's blocks with a terminator, then calls
 * endVolume() and openNextVolume().
 */
#include "platform/archive/archive_writer.h"

#include "platform/archive/archive_format.h"

#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kalvo::archive {

ArchiveWriter::ArchiveWriter(const QString &firstVolume, qint64 maxSize) : firstVolume_(firstVolume), maxSize_(maxSize)
{}

ArchiveWriter::ArchiveWriter(QIODevice *stream) : stream_(stream) {}

ArchiveWriter::~ArchiveWriter()
{
    if (file_)
        file_->close();
}

bool ArchiveWriter::open()
{
    if (firstVolume_.isEmpty())
        return stream_ && stream_->isWritable();
    // An existing file is emptied and keeps its permissions; the mode applies only to a file
    // created here.
    const int fd = ::open(QFile::encodeName(volumePath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (!noted(fd >= 0))
        return false;
    file_ = std::make_unique<QFile>();
    return noted(file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
}

QString ArchiveWriter::volumePath() const
{
    return firstVolume_.isEmpty() ? QString() : VolumeFileName(firstVolume_, volume_);
}

bool ArchiveWriter::noted(bool ok)
{
    if (!ok)
        systemError_ = errno;
    return ok;
}

bool ArchiveWriter::close()
{
    if (!file_)
        return true;
    // flush() comes first because fsync reaches only what the system already holds, not bytes
    // still in QFile's buffer.
    const bool flushed = noted(file_->flush() && fsync(file_->handle()) == 0);
    file_->close();
    // Closing can fail too, so the error is read after close() and before the object is released.
    const bool ok = flushed && file_->error() == QFileDevice::NoError;
    file_.reset();
    return ok;
}

bool ArchiveWriter::write(const char *data, qint64 size)
{
    // Once a volume is closed there is no target, and a write fails until the next one is open.
    QIODevice *target = file_ ? file_.get() : stream_;
    return target && noted(target->write(data, size) == size);
}

bool ArchiveWriter::writeInt32(qint32 value)
{
    const qint32 little = qToLittleEndian(value);
    return write(reinterpret_cast<const char *>(&little), sizeof little);
}

bool ArchiveWriter::writeHeader(const QByteArray &title, qint32 totalBytes, qint32 fileCount)
{
    return writeInt32(static_cast<qint32>(title.size())) && write(title.constData(), title.size()) &&
           writeInt32(totalBytes) && writeInt32(fileCount);
}

bool ArchiveWriter::writeEntryName(const QByteArray &name)
{
    return writeInt32(static_cast<qint32>(name.size())) && write(name.constData(), name.size());
}

bool ArchiveWriter::writeDateAndMarker(qint32 dosDateTime)
{
    return writeInt32(dosDateTime) && write(kMarker, kMarkerSize);
}

bool ArchiveWriter::writeBlock(const EncodedBlock &block)
{
    return writeInt32(block.length) && write(block.data.constData(), block.data.size());
}

bool ArchiveWriter::writeTerminator()
{
    return writeInt32(kTerminator);
}

bool ArchiveWriter::writeEnd()
{
    return writeInt32(kEndEntry);
}

bool ArchiveWriter::volumeFull() const
{
    // With a maximum of 1000000 the threshold is 983516. A block starting one byte before it, of 4
    // length bytes and 16384 data bytes, ends at 999903, which leaves 97 bytes for the terminator
    // (4) and the continuation entry (16). A stream has no file_ and is never full.
    return file_ && maxSize_ > 0 && file_->pos() >= maxSize_ - kBlockSize - kVolumeMargin;
}

bool ArchiveWriter::endVolume()
{
    // volume_ stays as it is, so volumePath() still names the volume just ended.
    return writeEntryName(ContinuationName(volume_ + 1)) && close();
}

bool ArchiveWriter::openNextVolume()
{
    // Advanced before the open, because volumePath() builds the name from it; after a failure it
    // names the volume that could not be made.
    ++volume_;
    return open() && write(kMarker, kMarkerSize);
}

} // namespace kalvo::archive
