/*
 * Writes a backup archive straight through the archive writer, so the names and bytes given land
 * in it unaltered, whatever they are.
 */
#include "tests/client/exchange/hand_made_archive.h"

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_writer.h"
#include "platform/archive/dos_time.h"

#include <gtest/gtest.h>

namespace kalvo::test {

void WriteArchive(const QString &path, const QList<StoredFile> &files)
{
    qint64 total = 0;
    for (const StoredFile &file : files)
        total += file.bytes.size();
    archive::ArchiveWriter writer(path, 0);
    ASSERT_TRUE(writer.open() && writer.writeHeader({}, qint32(total), qint32(files.size())));
    for (const StoredFile &file : files) {
        ASSERT_TRUE(writer.writeEntryName(file.name) &&
                    writer.writeDateAndMarker(archive::DosDateTimeFromTime(std::time(nullptr))));
        // Cuts the bytes into blocks of at most kBlockSize: 20000 bytes give 16384 and 3616, and
        // an empty file gets its terminator without any block.
        for (qsizetype at = 0; at < file.bytes.size(); at += archive::kBlockSize)
            ASSERT_TRUE(writer.writeBlock(archive::EncodeBlock(file.bytes.mid(at, archive::kBlockSize), 1)));
        ASSERT_TRUE(writer.writeTerminator());
    }
    ASSERT_TRUE(writer.writeEnd() && writer.close());
}

} // namespace kalvo::test
