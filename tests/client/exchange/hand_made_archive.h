#pragma once
// Archives written entry by entry, for the imports' tests: stored names no
// export of ours would write ("..\x.db", "c:\windows\system.ini") and blocks
// that inflate far beyond their size.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalvo::test {

struct StoredFile {
    QByteArray name;  // as stored, "\" for folders
    QByteArray bytes; // packed in blocks of 16384
};

void WriteArchive(const QString &path, const QList<StoredFile> &files);

} // namespace kalvo::test
