/*
 * Covers three separate moments: the umask acts on what is created later, MakePrivateFolder gives
 * new folders their mode itself, and OwnerOnlyRefusal only inspects a file that exists. Folders
 * already there keep the mode they have.
 */
#include "platform/process/private_files.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kalvo::process {

void KeepNewFilesPrivate()
{
    umask(077);
}

bool MakePrivateFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    // Goes from the top down: for /srv/a/b it makes /srv, then /srv/a, and, once no slash is left
    // and end is -1, the whole path. Starting at 1 skips the root.
    for (qsizetype end = path.indexOf(u'/', 1);; end = path.indexOf(u'/', end + 1)) {
        const QByteArray part = QFile::encodeName(end < 0 ? path : path.left(end));
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end < 0)
            break;
    }
    // mkdir reports EEXIST for a plain file of that name too, so the result must be seen to be a
    // folder.
    struct stat made {};
    if (::stat(QFile::encodeName(path).constData(), &made) != 0)
        return false;
    if (!S_ISDIR(made.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

QString OwnerOnlyRefusal(const QString &path)
{
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!(QFile::permissions(path) & kOthers))
        return {};
    return u"%1 可被其他用户读取，服务器不能使用它。请执行：chmod 600 %1"_s.arg(path);
}

} // namespace kalvo::process
