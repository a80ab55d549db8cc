/*
 * Works out the paths of the data folder and its four neighbours, and closes them to other users.
 * The neighbours are derived from the data folder's path alone, so choosing another data folder
 * moves them with it. EnsureDataFolders makes what is missing and leaves existing folders as they
 * are; MakeDataFoldersPrivate narrows those, and passes over a missing one, so it belongs after
 * the first.
 */
#include "platform/db/data_folder.h"

#include "platform/process/system_error_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// An empty option or variable counts as not given. A relative path is taken from the current
// working directory, and ".." is folded: programs in /opt/k/bin give /opt/k/data.
QString ChosenOrBeside(const QString &chosen, const QString &programFolder)
{
    QString folder = chosen;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("KALVO_DATA_DIR");
    if (folder.isEmpty())
        folder = programFolder + u"/../data"_s;
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Whether this user may keep `folder`: it is, or its parent is, a folder he may write.
bool Writable(const QString &folder)
{
    const QFileInfo info(folder);
    // A folder not made yet is judged by its direct parent alone.
    const QFileInfo made = info.exists() ? info : QFileInfo(info.absolutePath());
    return made.isDir() && made.isWritable();
}

QString Beside(const QString &dataFolder, const QString &name)
{
    // Folded as text, without looking at the disk: /srv/k/data and "outtemp" give /srv/k/outtemp.
    return QDir::cleanPath(dataFolder + u"/../"_s + name);
}

QStringList AllFolders(const QString &dataFolder)
{
    return {dataFolder, OutTempFolder(dataFolder), InTempFolder(dataFolder), AutoBackupFolder(dataFolder),
            SnapshotFolder(dataFolder)};
}

// Empty when `folder` is, or now is, closed to others; else why it stays open.
QString MakePrivate(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || (info.st_mode & 077) == 0)
        return {};
    // The mask only takes bits away: 0755 becomes 0700, 0550 becomes 0500.
    const int changed = ::chmod(path.constData(), info.st_mode & 0700);
    // errno is kept at once, since the next stat may overwrite it.
    const int error = changed == 0 ? 0 : errno;
    struct stat after {};
    // The mode is read again because a file system may accept chmod and still keep its own mode;
    // error is then 0, and the reason below names the file system.
    if (::stat(path.constData(), &after) == 0 && (after.st_mode & 077) == 0)
        return {};
    const QString why = error != 0 ? process::SystemErrorText(error) : u"它的文件系统不支持"_s;
    const struct passwd *user = ::getpwuid(::geteuid());
    const QString owner = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    // info still holds the mode from before chmod, printed in octal as "0755". One arg call fills
    // all places in a single pass, so a "%2" inside a folder's name stays as it is.
    return u"文件夹 %1 的权限是 %2，其他用户可以进入；服务器无法把它改为 0700（%3）。"
           "请执行：chown %4 %1 && chmod 700 %1"_s.arg(
               folder, QString::number(info.st_mode & 0777, 8).rightJustified(4, u'0'), why, owner);
}

} // namespace

QString ResolveDataFolder(const QString &chosen)
{
    return ChosenOrBeside(chosen, QCoreApplication::applicationDirPath());
}

bool DataFolderNamed(const QString &chosen)
{
    return !chosen.isEmpty() || !qEnvironmentVariableIsEmpty("KALVO_DATA_DIR");
}

bool IsPackagedProgramFolder(const QString &programFolder)
{
    return QFileInfo::exists(programFolder + u"/../share/kalvo/package"_s);
}

QString ResolveClientDataFolder(const QString &chosen, const QString &programFolder)
{
    const QString folder = ChosenOrBeside(chosen, programFolder);
    // A named folder is taken even when it cannot be written; only the default gives way to the
    // user's own.
    if (DataFolderNamed(chosen) || (!IsPackagedProgramFolder(programFolder) && Writable(folder)))
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/kalvo/client/data"_s;
}

QString OutTempFolder(const QString &dataFolder)
{
    return Beside(dataFolder, u"outtemp"_s);
}
QString InTempFolder(const QString &dataFolder)
{
    return Beside(dataFolder, u"intemp"_s);
}
QString AutoBackupFolder(const QString &dataFolder)
{
    return Beside(dataFolder, u"autobackup"_s);
}
QString SnapshotFolder(const QString &dataFolder)
{
    return Beside(dataFolder, u"snapshot"_s);
}

QString EnclosingBuildFolder(const QString &folder)
{
    // The folder itself is looked at first; cdUp fails at the root, which ends the climb.
    for (QDir dir(QDir(folder).absolutePath());;) {
        if (QFileInfo::exists(dir.filePath(u"CMakeCache.txt"_s)))
            return dir.path();
        if (!dir.cdUp())
            return {};
    }
}

bool EnsureDataFolders(const QString &dataFolder)
{
    constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &folder : AllFolders(dataFolder)) {
        if (QFileInfo::exists(folder))
            continue;
        // mkpath also makes missing parents, but only the last folder gets the owner-only mode.
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnly))
            return false;
    }
    return true;
}

QStringList MakeDataFoldersPrivate(const QString &dataFolder)
{
    QStringList refusals;
    for (const QString &folder : AllFolders(dataFolder))
        if (const QString refusal = MakePrivate(folder); !refusal.isEmpty())
            refusals << refusal;
    return refusals;
}

} // namespace kalvo::db
