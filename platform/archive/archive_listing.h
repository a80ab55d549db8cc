#pragma once
// The table of contents of an archive, for listing: every file entry (the file
// list "FILE:LIST" left out) with the size its blocks decompress to. Volumes
// after the first are read from beside it, without asking.

#include <QList>
#include <QString>

namespace kalvo::archive {

struct ArchivedFile {
    QString storedName;
    qint32 dosDateTime = 0;
    qint64 size = 0;
};

// Throws ArchiveError with code 3 (no archive or no header), 5 (a wrong
// marker) or 1 (other damage, or a volume that is missing).
QList<ArchivedFile> ListArchive(const QString &archiveName);

} // namespace kalvo::archive
