#include "platform/archive/restore_run.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/dos_time.h"
#include "platform/text/gb2312.h"

#include <QFileInfo>

namespace kalvo::archive {

bool RestoreRun::run(const QString &archiveName, const QString &destination)
{
    const bool fromStream = archiveName == kStreamArchiveName;
    if (!fromStream && !QFileInfo::exists(archiveName))
        return false;
    archiveName_ = archiveName;
    destination_ = NormalizeDestination(destination);
    reader_ = fromStream ? std::make_unique<ArchiveReader>(owner_.RestoreStream())
                         : std::make_unique<ArchiveReader>(archiveName);
    const std::optional<ArchiveHeader> header = reader_->open() ? reader_->readHeader() : std::nullopt;
    if (!header)
        throw ArchiveError(kErrorCannotReadArchive,
                           {ArchiveFailure::What::ArchiveUnreadable, volumeName(), reader_->openError()});
    total_ = header->totalBytes;
    pool_ = std::make_unique<OrderedPool<RestoredBlock>>(threads());
    workersWrite_ = threads() > 1;
    readEntries();
    pool_.reset();
    file_.reset(); // a file not committed leaves its target as it was
    reader_.reset();
    finish();
    return ended_ && continue_ && error_ == kNoError;
}

void RestoreRun::readEntries()
{
    while (continue_) {
        const Entry entry = reader_->readEntry();
        if (std::holds_alternative<ReadFailure>(entry)) {
            failDamaged();
        } else if (std::holds_alternative<EndEntry>(entry)) {
            commitFile();
            ended_ = continue_;
            return;
        } else {
            const QByteArray &name = std::get<NamedEntry>(entry).name;
            if (IsContinuation(name)) {
                continueFile(name);
            } else {
                commitFile();
                if (continue_)
                    startFile(name);
            }
        }
    }
}

void RestoreRun::startFile(const QByteArray &name)
{
    const std::optional<qint32> date = reader_->readDate();
    if (!date) {
        failDamaged();
        return;
    }
    fileDate_ = *date;
    const QString storedName = text::DecodeGb2312(name);
    if (storedName == kFileListName) {
        readBlocks(false);
        return;
    }
    QString target = RestoreTarget(storedName, destination_, owner_.RestoreFullPath());
    bool doRestore = decide(target, *date);
    if (owner_.OnRestoreFile)
        owner_.OnRestoreFile(target, *date, doRestore);
    if (doRestore) {
        // Never to the stored absolute paths, and no target part empty, "." or "..".
        if (destination_.isEmpty() || !IsSafeTarget(target)) {
            fail(kErrorCannotReadFile, {ArchiveFailure::What::UnsafeName, storedName});
            return;
        }
        file_ = std::make_unique<RestoredFile>(target);
        fileQueued_ = 0;
        fileStart_ = processed_;
        shortBlock_ = false;
        if (!file_->create()) {
            fail(kErrorCannotReadFile, file_->failure());
            file_.reset();
            return;
        }
    }
    readBlocks(false);
}

bool RestoreRun::decide(const QString &target, qint32 archivedDate) const
{
    // A name with NUL names no file (and Qt would warn about it).
    const QFileInfo info(target.contains(QChar::Null) ? QString() : target);
    const bool exists = !info.filePath().isEmpty() && (info.exists() || info.isSymLink());
    const auto older = [&] { // only asked when the target exists
        const std::optional<qint32> date = FileDosDateTime(QFile::encodeName(target).constData());
        return date && *date < archivedDate;
    };
    switch (owner_.RestoreMode()) {
    case TRestoreMode::rmAll: return true;
    case TRestoreMode::rmNoOverwrite: return !exists;
    case TRestoreMode::rmNewer: return !exists || older();
    case TRestoreMode::rmExisting: return exists;
    case TRestoreMode::rmExistingNewer: return exists && older();
    }
    return true;
}

// A continuation goes on with the file before it in the next volume, which
// must be the one after the current.
void RestoreRun::continueFile(const QByteArray &name)
{
    const std::optional<int> volume = ParseContinuation(name);
    if (!inFile_ || volume != volume_ + 1 || reader_->firstVolume().isEmpty()) {
        failDamaged();
        return;
    }
    const QString path = VolumeFileName(reader_->firstVolume(), *volume);
    do {
        needDisk(*volume);
    } while (continue_ && !QFileInfo::exists(path));
    if (!continue_)
        return;
    if (!reader_->openVolume(path)) {
        fail(kErrorCannotReadFile, {ArchiveFailure::What::ArchiveUnreadable, path, reader_->openError()});
        return;
    }
    volume_ = *volume;
    readBlocks(true);
}

bool RestoreRun::readMarker(bool atVolumeStart)
{
    const std::optional<bool> marker = reader_->readMarker();
    if (marker && !*marker && (atVolumeStart || !file_))
        throw ArchiveError(kErrorInvalidArchiveType, {ArchiveFailure::What::ArchiveUnreadable, volumeName()});
    if (!marker || !*marker) {
        failDamaged();
        return false;
    }
    return true;
}

QString RestoreRun::volumeName() const
{
    return reader_->volumePath().isEmpty() ? archiveName_ : reader_->volumePath();
}

void RestoreRun::failDamaged()
{
    fail(kErrorCannotReadFile, {ArchiveFailure::What::ArchiveDamaged, volumeName()});
}

void RestoreRun::readBlocks(bool atVolumeStart)
{
    inFile_ = false;
    if (!readMarker(atVolumeStart))
        return;
    if (file_)
        restoreBlocks();
    else
        skipBlocks();
    inFile_ = continue_;
}

void RestoreRun::skipBlocks()
{
    for (;;) {
        const BlockItem item = reader_->readBlock(true);
        if (std::holds_alternative<Terminator>(item))
            return;
        if (std::holds_alternative<ReadFailure>(item)) {
            failDamaged();
            return;
        }
    }
}

// Every block but a file's last holds 16384 bytes, so each block's place in
// the file is known before it is decompressed. Workers decompress the blocks
// read ahead, and the blocks are accounted for here in archive order. With
// one worker this thread writes them, so writing overlaps decompression; with
// more the workers write too, so that this thread, which reads, keeps up.
void RestoreRun::restoreBlocks()
{
    OrderedPool<RestoredBlock> &pool = *pool_;
    pool.clear();
    bool blocksDone = false;
    for (;;) {
        while (!blocksDone && !pool.full()) {
            BlockItem item = reader_->readBlock(false);
            if (std::holds_alternative<Terminator>(item)) {
                blocksDone = true;
            } else if (std::holds_alternative<ReadFailure>(item)) {
                pool.submit([] { return RestoredBlock{{}, 0, 0, true, false, false}; });
                blocksDone = true;
            } else {
                // A worker that writes keeps its buffers; else this thread owns them.
                pool.submit(
                    [data = std::move(std::get<RawBlockData>(item)), offset = fileQueued_, room = fileRoom(),
                     file = workersWrite_ ? file_.get() : nullptr,
                     buffer = workersWrite_ ? QByteArray() : QByteArray(kBlockSize, Qt::Uninitialized)]() mutable {
                        return Decode(data, offset, room, std::move(buffer), file);
                    });
                fileQueued_ += kBlockSize;
            }
        }
        if (pool.empty())
            return;
        const RestoredBlock restored = pool.next();
        if (restored.block.status == BlockStatus::CodecFailed) {
            fail(kErrorCompression, {ArchiveFailure::What::Compression, file_->target()});
            return;
        }
        // A short block anywhere but at the end would move the blocks after it.
        const bool damaged = restored.readFailed || restored.block.status != BlockStatus::Ok || shortBlock_;
        boundReached_ = !damaged && restored.overBound;
        if (damaged || boundReached_) {
            fail(kErrorCannotReadFile,
                 {damaged ? ArchiveFailure::What::ArchiveDamaged : ArchiveFailure::What::RestoreBound, volumeName()});
            return;
        }
        if (!(restored.written || file_->writeAt(restored.offset, restored.block.data))) {
            fail(kErrorCannotReadFile, file_->failure());
            return;
        }
        shortBlock_ = restored.size < kBlockSize;
        processed_ += restored.size;
        progress(file_->target());
        if (!continue_)
            return;
    }
}

// Every block before a file's last is full, so the bytes of the file up to a
// block's end are its offset and its size: a block that passes the bound is
// known where it is decompressed, and so are the blocks after it.
qint64 RestoreRun::fileRoom() const
{
    const qint64 bound = owner_.MaxRestoreBytes();
    return bound > 0 ? std::max<qint64>(bound - fileStart_, 0) : -1;
}

// Runs on a worker: decompresses a block and writes it into `file`, if given
// and within `room`.
RestoreRun::RestoredBlock RestoreRun::Decode(const RawBlockData &data, qint64 offset, qint64 room, QByteArray buffer,
                                             RestoredFile *file)
{
    RestoredBlock restored{DecodeBlock(data.length, data.data, std::move(buffer)), 0, offset, false, false, false};
    restored.size = restored.block.data.size();
    restored.overBound = room >= 0 && offset + restored.size > room;
    if (file && restored.block.status == BlockStatus::Ok && !restored.overBound) {
        restored.written = file->writeAt(offset, restored.block.data);
        restored.block.data.clear();
    }
    return restored;
}

// The file before the current entry is complete: hand it to the owner, date it
// and put it in place of its target.
void RestoreRun::commitFile()
{
    if (!file_)
        return;
    if (owner_.OnFileRestored)
        owner_.OnFileRestored(file_->target(), file_->file());
    if (!file_->commit(fileDate_))
        fail(kErrorCannotReadFile, file_->failure());
    file_.reset();
}

} // namespace kalvo::archive
