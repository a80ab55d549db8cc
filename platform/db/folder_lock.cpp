#include "platform/db/folder_lock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kalvo::db {
namespace {

constexpr int kRetryPauseMs = 50;

// Names this process in the locked file, for the message of a refused taker.
bool NameHolder(int fd)
{
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
}

} // namespace

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // frees the lock; the file stays, since unlinking it could race another taker
}

bool FolderLock::take(std::chrono::milliseconds wait)
{
    if (fd_ >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(wait);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd);
            return false;
        }
        QThread::msleep(kRetryPauseMs);
    }
    fd_ = fd;
    NameHolder(fd_); // a lock whose holder is not named holds all the same
    return true;
}

qint64 FolderLock::namedProcess() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

} // namespace kalvo::db
