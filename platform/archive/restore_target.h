#pragma once
// Where a restore writes an archived file, and the file it writes there: the
// data goes into a new file beside the target, which replaces the target only
// once the whole file has been read without fault, so a damaged archive never
// destroys the file (often a database) it was meant to restore. A target that
// is a symbolic link is replaced, not written through. What a restore writes
// holds books: new files are 0600 and new folders 0700.

#include "platform/archive/archive_failure.h"

#include <QFile>
#include <QString>
#include <atomic>
#include <memory>

namespace kalvo::archive {

// `destination` as an absolute, clean folder path ending with "/"; empty stays empty.
QString NormalizeDestination(const QString &destination);

// The target of `storedName`: with an empty destination the stored name itself
// (with "/" for "\"); else the destination and the stored name's last part or,
// with `fullPath`, all of it after a drive ("c:") and the leading separators.
QString RestoreTarget(const QString &storedName, const QString &destination, bool fullPath);

// True when `target` is absolute, holds no NUL and none of its parts is empty,
// "." or "..".
bool IsSafeTarget(const QString &target);

class RestoredFile
{
public:
    explicit RestoredFile(const QString &target);
    ~RestoredFile(); // removes the new file unless it was committed
    RestoredFile(const RestoredFile &) = delete;
    RestoredFile &operator=(const RestoredFile &) = delete;

    // Creates the target's folder and the new file beside the target.
    bool create();
    // Writes `data` at `offset`; safe to call from several threads at once.
    bool writeAt(qint64 offset, const QByteArray &data);
    const QString &target() const { return target_; }
    // The open file, positioned at its end.
    QFile &file();
    // Sets the file's date, puts it on disk and renames it over the target.
    bool commit(qint32 dosDateTime);
    // Why create, writeAt or commit failed.
    ArchiveFailure failure() const;

private:
    QString target_;
    QString temporary_;
    std::unique_ptr<QFile> file_;
    ArchiveFailure::What failed_ = ArchiveFailure::What::None;
    std::atomic<int> systemError_ = 0;
};

} // namespace kalvo::archive
