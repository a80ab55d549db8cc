/*
 * Maps a stored archive name to a path and writes the restored file there, leaving an existing
 * target alone until the end. NormalizeDestination and RestoreTarget build the path as text and do
 * not judge it, so IsSafeTarget has to pass it before a RestoredFile is created. That object then
 * goes through create, the writeAt calls and one commit; these share failed_ and systemError_,
 * from which failure builds its report.
 */
#include "platform/archive/restore_target.h"

#include "platform/archive/dos_time.h"
#include "platform/process/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

constexpr int kCreateAttempts = 16;
// The new file is named after the target, cut so the name stays within NAME_MAX.
constexpr qsizetype kKeptNameLength = 50;

// The stored name after a drive ("c:") and the separators that follow it.
QString WithoutRoot(const QString &storedName)
{
    // For "c:\data\a.db" start goes from 2 to 3, which leaves "data\a.db".
    qsizetype start = storedName.size() >= 2 && storedName[1] == u':' ? 2 : 0;
    while (start < storedName.size() && (storedName[start] == u'\\' || storedName[start] == u'/'))
        ++start;
    return storedName.mid(start);
}

QString LastPart(const QString &storedName)
{
    // With no separator both searches give -1, so the whole name is kept. A name that ends in a
    // separator gives an empty part, which IsSafeTarget then refuses.
    const qsizetype separator = std::max(storedName.lastIndexOf(u'\\'), storedName.lastIndexOf(u'/'));
    return storedName.mid(separator + 1);
}

QString UnixSeparators(QString name)
{
    return name.replace(u'\\', u'/');
}

} // namespace

QString NormalizeDestination(const QString &destination)
{
    if (destination.isEmpty())
        return destination;
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(destination));
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString RestoreTarget(const QString &storedName, const QString &destination, bool fullPath)
{
    if (destination.isEmpty())
        return UnixSeparators(storedName);
    return destination + UnixSeparators(fullPath ? WithoutRoot(storedName) : LastPart(storedName));
}

bool IsSafeTarget(const QString &target)
{
    if (!target.startsWith(u'/') || target.contains(QChar::Null))
        return false;
    const QStringList parts = target.mid(1).split(u'/');
    for (const QString &part : parts)
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

RestoredFile::RestoredFile(const QString &target) : target_(target) {}

RestoredFile::~RestoredFile()
{
    // commit resets file_, so this branch is for a file that was created but not committed.
    if (file_) {
        file_->close();
        QFile::remove(temporary_);
    }
}

bool RestoredFile::create()
{
    const QFileInfo info(target_);
    if (!process::MakePrivateFolder(info.absolutePath())) {
        systemError_ = errno;
        failed_ = ArchiveFailure::What::FolderNotMade;
        return false;
    }
    // Stays the reported reason until a file is opened, also when every attempt meets an existing
    // name.
    failed_ = ArchiveFailure::What::FileNotCreated;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        // 50 UTF-16 units take at most 150 bytes in UTF-8; the dots, eight hex digits and "part"
        // add 15, well under 255.
        const QString name = u"%1/.%2.%3.part"_s.arg(info.absolutePath(), info.fileName().left(kKeptNameLength))
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            systemError_ = errno;
            return false;
        }
        file_ = std::make_unique<QFile>();
        temporary_ = name;
        failed_ = ArchiveFailure::What::FileNotWritten;
        return file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }
    return false;
}

ArchiveFailure RestoredFile::failure() const
{
    const QString path = failed_ == ArchiveFailure::What::FileNotWritten ? target_ : QFileInfo(target_).absolutePath();
    return {failed_, path, systemError_};
}

bool RestoredFile::writeAt(qint64 offset, const QByteArray &data)
{
    // pwrite takes its own offset and leaves the descriptor's position alone, so threads writing
    // different blocks do not disturb each other.
    const int fd = file_->handle();
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = ::pwrite(fd, data.constData() + done, data.size() - done, offset + done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk.
        if (written <= 0) {
            systemError_ = written < 0 ? errno : ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

QFile &RestoredFile::file()
{
    // pwrite did not move the position, so without this seek it would not be at the end of the
    // data.
    file_->seek(file_->size());
    return *file_;
}

bool RestoredFile::commit(qint32 dosDateTime)
{
    const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
    if (!written)
        systemError_ = errno;
    // An archived date the calendar has no moment for leaves the file's time as it is.
    SetFileDosDateTime(file_->handle(), dosDateTime);
    // The data goes to disk before the rename, so that a crash cannot leave the target's name on a
    // half-stored file. If this fails, the rename is not tried.
    const bool synced = written && fsync(file_->handle()) == 0;
    const bool placed =
        synced && std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) == 0;
    if (written && !placed)
        systemError_ = errno;
    file_->close();
    file_.reset();
    if (!placed)
        QFile::remove(temporary_);
    return placed;
}

} // namespace kalvo::archive
