/*
 * Writes a whole archive from the selected files, planning before packing because the header,
 * written first, carries the total size and file count. Each entry then goes through packBlocks,
 * which keeps worker threads supplied with blocks to compress while the calling thread reads
 * sources and writes results in order. Failures are recorded through fail, and the loops watch
 * continue_ to stop. Success needs both the end entry written and no error code, even from the
 * final close.
 */
#include "platform/archive/pack_run.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_writer.h"
#include "platform/archive/dos_time.h"
#include "platform/archive/file_selection.h"
#include "platform/text/gb2312.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

// The header takes 32-bit numbers, so a total of 3221225472 bytes is written as 2147483647. Sizes
// and counts are not negative, so only the upper end is limited.
qint32 Clamped(qint64 value)
{
    return static_cast<qint32>(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}

} // namespace

bool PackRun::run(const QStringList &items, const QString &archiveName)
{
    const bool toStream = archiveName == kStreamArchiveName;
    archiveName_ = archiveName;
    // A stream has no path of its own to leave out of the selection.
    const QStringList paths = SelectFiles(items, toStream ? QString() : archiveName);
    progress(QString(), 0);
    // A refused plan or volume size skips the packing, but finish still runs to report the code.
    if (plan(paths) && checkMaxSize(toStream)) {
        pool_ = std::make_unique<OrderedPool<PackedBlock>>(threads());
        const auto writer = toStream ? std::make_unique<ArchiveWriter>(owner_.BackupStream())
                                     : std::make_unique<ArchiveWriter>(archiveName, owner_.MaxSize());
        pack(*writer);
    }
    finish();
    return ended_ && error_ == kNoError;
}

// The stored names, the total and, with SaveFileID, the file list; a name that
// GB2312 cannot hold, or longer than a reader accepts, is code 4, and so is a
// name stored twice.
bool PackRun::plan(const QStringList &paths)
{
    QString listText;
    QSet<QString> storedNames;
    for (const QString &path : paths) {
        const QString stored = storedName(path);
        const std::optional<QByteArray> name = text::EncodeGb2312(stored);
        if (!name || name->size() > kMaxNameBytes) {
            fail(kErrorCannotWriteArchive, {ArchiveFailure::What::NameNotStorable, path});
            return false;
        }
        // With StoreNamesOnly, a/x.txt and b/x.txt would both be stored as x.txt.
        if (storedNames.contains(stored)) {
            fail(kErrorCannotWriteArchive, {ArchiveFailure::What::NameTwice, stored});
            return false;
        }
        storedNames.insert(stored);
        items_.append({path, *name});
        const QFileInfo info(path);
        // A file that has vanished adds no bytes and no list line; its item stays, and packFile
        // looks for it again.
        if (!info.exists())
            continue;
        total_ += info.size();
        if (owner_.SaveFileID())
            listText += u"%1\t%2=%3\r\n"_s.arg(
                stored, QString::number(FileDosDateTime(QFile::encodeName(path).constData()).value_or(0)),
                QString::number(info.size()));
    }
    fileCount_ = Clamped(paths.size());
    if (owner_.SaveFileID()) {
        fileList_ = text::EncodeGb2312(listText).value_or(QByteArray());
        // The list goes first in the archive, and its empty path is how pack recognises it. Its
        // bytes join the total because packBlocks counts them as processed, but fileCount_ leaves
        // it out.
        items_.prepend({QString(), text::EncodeGb2312(kFileListName).value()});
        total_ += fileList_.size();
    }
    return true;
}

QString PackRun::storedName(const QString &path) const
{
    return owner_.StoreNamesOnly() ? QFileInfo(path).fileName() : StoredName(path);
}

void PackRun::failWriting(const ArchiveWriter &writer)
{
    const QString volume = writer.volumePath();
    fail(kErrorCannotWriteArchive,
         {ArchiveFailure::What::ArchiveUnwritable, volume.isEmpty() ? archiveName_ : volume, writer.systemError()});
}

bool PackRun::checkMaxSize(bool toStream)
{
    const qint32 size = owner_.MaxSize();
    // A stream's writer is built without MaxSize, so the limit does not matter there. A size of 0
    // is exempt from the minimum.
    if (toStream || size == 0 || size >= kMinVolumeSize)
        return true;
    fail(kErrorCannotWriteArchive, {ArchiveFailure::What::ArchiveUnwritable, archiveName_});
    return false;
}

void PackRun::pack(ArchiveWriter &writer)
{
    const std::optional<QByteArray> title = text::EncodeGb2312(owner_.BackupTitle());
    // The order matters: the title is checked before anything is opened, and the header needs an
    // open writer. Any failure here is reported as an unwritable archive, and the result of close
    // is ignored because the error is already recorded.
    if (!title || title->size() > kMaxTitleBytes || !writer.open() ||
        !writer.writeHeader(*title, Clamped(total_), fileCount_)) {
        failWriting(writer);
        writer.close();
        return;
    }
    for (const Item &item : items_) {
        if (!continue_)
            break;
        if (item.path.isEmpty())
            packFileList(writer, item);
        else
            packFile(writer, item);
    }
    if (continue_) {
        ended_ = writer.writeEnd();
        if (!ended_)
            failWriting(writer);
    }
    // Also runs after a stop. If closing fails once the end entry is written, the recorded error
    // still makes run return false.
    if (!writer.close())
        failWriting(writer);
}

void PackRun::packFile(ArchiveWriter &writer, const Item &item)
{
    if (!QFileInfo(item.path).isFile())
        return; // gone since it was selected: no entry
    if (!writer.writeEntryName(item.storedName)) {
        failWriting(writer);
        return;
    }
    const int fd = ::open(QFile::encodeName(item.path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(kErrorCannotReadFile, {ArchiveFailure::What::SourceUnreadable, item.path, errno});
        return;
    }
    QFile file;
    // The QFile takes over the descriptor and closes it. Reading the date from the same handle
    // ties it to the file being read, even if the path is replaced meanwhile.
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const qint32 date = FileDosDateTime(file.handle()).value_or(0);
    // Full blocks until the end, even when a read answers less.
    packBlocks(writer, item.path, date, [&file]() -> std::optional<QByteArray> {
        QByteArray data(kBlockSize, Qt::Uninitialized);
        qint64 filled = 0;
        while (filled < kBlockSize) {
            const qint64 size = file.read(data.data() + filled, kBlockSize - filled);
            if (size < 0)
                return std::nullopt;
            if (size == 0)
                break;
            filled += size;
        }
        data.truncate(filled);
        return data;
    });
}

void PackRun::packFileList(ArchiveWriter &writer, const Item &item)
{
    if (!writer.writeEntryName(item.storedName)) {
        failWriting(writer);
        return;
    }
    // Outlives the lambda that refers to it, since packBlocks returns first. A list of 20000 bytes
    // yields 16384, then 3616, then an empty block that ends it.
    qsizetype offset = 0;
    packBlocks(writer, kFileListName, DosDateTimeFromTime(std::time(nullptr)), [this, &offset] {
        const QByteArray data = fileList_.mid(offset, kBlockSize);
        offset += data.size();
        return std::optional<QByteArray>(data);
    });
}

void PackRun::packBlocks(ArchiveWriter &writer, const QString &shownName, qint32 dosDateTime, const Source &source)
{
    if (!writer.writeDateAndMarker(dosDateTime)) {
        failWriting(writer);
        return;
    }
    OrderedPool<PackedBlock> &pool = *pool_;
    // Drops results an earlier entry may have left, so that those taken below belong to this one.
    pool.clear();
    const int zlibLevel = level();
    bool sourceDone = false;
    for (;;) {
        // Reading ahead stops at the pool's capacity, which bounds memory: 4 threads allow 128
        // blocks, or 2 MiB of source.
        while (!sourceDone && !pool.full()) {
            std::optional<QByteArray> data = source();
            if (!data) {
                // The failure queues behind the blocks already read, so those are written before
                // it is reported. errno is per thread and must be copied here, not in the worker.
                pool.submit([error = errno] { return PackedBlock{{}, 0, true, error}; });
                sourceDone = true;
            } else if (data->isEmpty()) {
                sourceDone = true;
            } else {
                pool.submit(
                    [data = std::move(*data), zlibLevel, buffer = QByteArray(kBlockSize, Qt::Uninitialized)]() mutable {
                        return PackedBlock{EncodeBlock(data, zlibLevel, std::move(buffer)), data.size(), false};
                    });
            }
        }
        if (pool.empty())
            break;
        // Checked only while a result is waiting, so a last block that fills the volume does not
        // open another for nothing.
        if (writer.volumeFull() && !startNextVolume(writer))
            return;
        const PackedBlock packed = pool.next();
        // A source that cannot be read is code 4 as well, any failure in a file's blocks being one.
        if (packed.readFailed) {
            fail(kErrorCannotWriteArchive, {ArchiveFailure::What::SourceUnreadable, shownName, packed.readError});
            return;
        }
        if (packed.block.status != BlockStatus::Ok) {
            fail(kErrorCompression, {ArchiveFailure::What::Compression, shownName});
            return;
        }
        if (!writer.writeBlock(packed.block)) {
            failWriting(writer);
            return;
        }
        // Counts source bytes, not compressed ones, to match how plan built the total.
        processed_ += packed.sourceBytes;
        progress(shownName);
        if (!continue_)
            break;
    }
    // A stop requested during progress also arrives here: the entry is closed, but pack then omits
    // the end entry and the run does not succeed.
    if (!writer.writeTerminator())
        failWriting(writer);
}

// Ends the file's part in this volume with a terminator and the volume with a
// continuation entry, and opens the next after the owner has had the disk
// inserted; false when the run is to stop.
bool PackRun::startNextVolume(ArchiveWriter &writer)
{
    // The volume limit is tested first, so nothing more is written once it is reached.
    if (writer.volume() >= kMaxVolume || !writer.writeTerminator() || !writer.endVolume()) {
        failWriting(writer);
        return false;
    }
    // The terminator is already written by now, so packBlocks returns without adding a second one.
    if (!needDisk(writer.volume() + 1))
        return false;
    if (!writer.openNextVolume()) {
        failWriting(writer);
        return false;
    }
    return true;
}

int PackRun::level() const
{
    switch (owner_.CompressionLevel()) {
    case TCompressionLevel::clFastest: return 1;
    // Level 0 adds at least 11 bytes of framing, so a full 16384-byte block overflows its buffer
    // and EncodeBlock stores it raw.
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clDefault: return -1;
    case TCompressionLevel::clMax: return 9;
    }
    // Reached only by a value outside the cases above, which is treated like clFastest.
    return 1;
}

} // namespace kalvo::archive
