#include "platform/db/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalvo::db {
namespace {

QString Beside(const QString &dataFolder, const QString &name)
{
    return QDir::cleanPath(dataFolder + QStringLiteral("/../") + name);
}

} // namespace

QString ResolveDataFolder(const QString &chosen)
{
    QString folder = chosen;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("KALVO_DATA_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../data");
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString OutTempFolder(const QString &dataFolder) { return Beside(dataFolder, QStringLiteral("outtemp")); }
QString InTempFolder(const QString &dataFolder) { return Beside(dataFolder, QStringLiteral("intemp")); }
QString AutoBackupFolder(const QString &dataFolder) { return Beside(dataFolder, QStringLiteral("autobackup")); }
QString SnapshotFolder(const QString &dataFolder) { return Beside(dataFolder, QStringLiteral("snapshot")); }

QString EnclosingBuildFolder(const QString &folder)
{
    for (QDir dir(QDir(folder).absolutePath());; ) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt"))))
            return dir.path();
        if (!dir.cdUp())
            return {};
    }
}

bool EnsureDataFolders(const QString &dataFolder)
{
    constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &folder :
         {dataFolder, OutTempFolder(dataFolder), InTempFolder(dataFolder), AutoBackupFolder(dataFolder),
          SnapshotFolder(dataFolder)}) {
        if (QFileInfo::exists(folder))
            continue;
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnly))
            return false;
    }
    return true;
}

} // namespace kalvo::db
