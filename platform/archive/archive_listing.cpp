/*
 * Walks an archive from its header to its end entry and adds up what each file's blocks decompress
 * to, keeping none of the data. Each file entry is followed by a date, a marker and blocks up to a
 * terminator; a continuation entry switches to the next volume, where the same file goes on. The
 * reader's position is the only cursor, so the steps must follow the order on disk. The first
 * failure throws and discards the files gathered so far.
 */
#include "platform/archive/archive_listing.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/backup_file.h"
#include "platform/archive/block_codec.h"
#include "platform/text/gb2312.h"

namespace kalvo::archive {
namespace {

using What = ArchiveFailure::What;

// Fails with `code`, naming the volume being read.
[[noreturn]] void Throw(int code, const ArchiveReader &reader, What what = What::ArchiveDamaged)
{
    // A failed open ends the listing at once, so openError() is still 0 when damage is reported
    // later.
    throw ArchiveError(code, {what, reader.volumePath(), reader.openError()});
}

// Reads the marker and blocks of one part of an entry; answers their size.
qint64 ReadData(ArchiveReader &reader)
{
    const std::optional<bool> marker = reader.readMarker();
    if (!marker)
        Throw(kErrorCannotReadFile, reader);
    if (!*marker)
        Throw(kErrorInvalidArchiveType, reader, What::ArchiveUnreadable);
    qint64 size = 0;
    for (;;) {
        BlockItem item = reader.readBlock(false);
        if (std::holds_alternative<Terminator>(item))
            return size;
        if (std::holds_alternative<ReadFailure>(item))
            Throw(kErrorCannotReadFile, reader);
        const RawBlockData &data = std::get<RawBlockData>(item);
        // The size before compression isn't stored with the block, so a listing has to decode each
        // one to learn it.
        const DecodedBlock block = DecodeBlock(data.length, data.data);
        if (block.status != BlockStatus::Ok)
            Throw(block.status == BlockStatus::CodecFailed ? kErrorCompression : kErrorCannotReadFile, reader);
        size += block.data.size();
    }
}

} // namespace

QList<ArchivedFile> ListArchive(const QString &archiveName)
{
    ArchiveReader reader(archiveName);
    if (!reader.open() || !reader.readHeader())
        Throw(kErrorCannotReadArchive, reader, What::ArchiveUnreadable);
    QList<ArchivedFile> files;
    int volume = 1;
    for (;;) {
        const Entry entry = reader.readEntry();
        if (std::holds_alternative<EndEntry>(entry))
            break;
        if (std::holds_alternative<ReadFailure>(entry))
            Throw(kErrorCannotReadFile, reader);
        const QByteArray &name = std::get<NamedEntry>(entry).name;
        if (IsContinuation(name)) {
            // A continuation needs a file to continue and must name the very next volume: in
            // volume 1 only "NEXT:DISK002" passes. Malformed digits parse to no value, which
            // compares unequal and fails as well.
            if (files.isEmpty() || ParseContinuation(name) != volume + 1)
                Throw(kErrorCannotReadFile, reader);
            if (!reader.openVolume(VolumeFileName(archiveName, ++volume)))
                Throw(kErrorCannotReadFile, reader, What::ArchiveUnreadable);
            // A further volume has no header, name or date of its own: it starts with a marker and
            // more blocks of the last file, so their size is added there.
            files.last().size += ReadData(reader);
            continue;
        }
        const std::optional<qint32> date = reader.readDate();
        if (!date)
            Throw(kErrorCannotReadFile, reader);
        // Braced initializers are evaluated left to right, and the date was taken before them, so
        // the blocks are read last, as they lie on disk.
        files.append({text::DecodeGb2312(name), *date, ReadData(reader)});
    }
    // Removed only after the loop, because a file list that runs into the next volume must still
    // be files.last() when its continuation is read.
    files.removeIf([](const ArchivedFile &file) { return file.storedName == kFileListName; });
    return files;
}

} // namespace kalvo::archive
