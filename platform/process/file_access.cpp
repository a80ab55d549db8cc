/*
 * ReadRefusal finds out by really opening the file, so the answer is the kernel's own and not
 * worked out from mode bits. On failure it joins the text for errno with PermissionDetail, which
 * adds the owner, the mode and this process's user for permission errors only.
 */
#include "platform/process/file_access.h"

#include "platform/process/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::process {
namespace {

QString UserName(uid_t user)
{
    // The entry lies in static storage that a later call may overwrite, so the name is copied at
    // once.
    const passwd *entry = ::getpwuid(user);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}

} // namespace

QString ProcessUserName()
{
    // The effective user, because that is the one the kernel checks file access against.
    return UserName(::geteuid());
}

QString PermissionDetail(const QString &path, int error)
{
    if (error != EACCES && error != EPERM)
        return {};
    // The first that can be looked at, going up from the file, is what refuses the way in.
    QString refusing = QFileInfo(path).absoluteFilePath();
    struct stat status {};
    // stat needs no right to the file itself, only passage through the folders above it. If
    // /srv/restore is closed to this user, stat fails for a file inside it but succeeds for the
    // folder, which is then named.
    while (::stat(QFile::encodeName(refusing).constData(), &status) != 0 && refusing != u"/")
        refusing = QFileInfo(refusing).absolutePath();
    return u"（%1 %2 属于用户 %3，权限 %4；本程序以用户 %5 运行）"_s.arg(
        S_ISDIR(status.st_mode) ? u"文件夹"_s : u"文件"_s, refusing, UserName(status.st_uid),
        u"%1"_s.arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')), ProcessUserName());
}

QString ReadRefusal(const QString &path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        ::close(file);
        return {};
    }
    // Saved first, because the calls that build the message may change errno.
    const int error = errno;
    return u"无法读取 %1：%2%3。"_s.arg(path, SystemErrorText(error), PermissionDetail(path, error));
}

} // namespace kalvo::process
