/*
 * Creates the exchange folders on demand and decides which of their files belong to a run.
 * Clean-up and packing both go through StagedFiles, so whatever one would pack the other would
 * delete.
 */
#include "client/exchange/exchange_folders.h"

#include "platform/db/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// mkpath also succeeds for a folder that exists, so repeated calls do no harm.
QString Created(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(u"无法建立文件夹 %1"_s.arg(folder).toStdString());
    return folder;
}

bool IsArchiveName(const QString &name)
{
    // Matches anywhere in the name: "a.BCK" and "a.bck.old" both count.
    return name.contains(u".bck", Qt::CaseInsensitive);
}

} // namespace

QString ExchangeOutFolder(const QString &dataFolder)
{
    return Created(db::OutTempFolder(dataFolder));
}

QString ExchangeInFolder(const QString &dataFolder)
{
    return Created(db::InTempFolder(dataFolder));
}

QStringList StagedFiles(const QString &folder)
{
    QStringList files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (!entry.isSymLink() && entry.isFile() && !IsArchiveName(entry.fileName()))
            files.append(entry.absoluteFilePath());
    return files;
}

// Throws at the first file that cannot be deleted; those before it are already gone.
void EmptyExchangeFolder(const QString &folder)
{
    for (const QString &file : StagedFiles(folder))
        if (!QFile::remove(file))
            throw std::runtime_error(u"无法删除文件 %1"_s.arg(file).toStdString());
}

} // namespace kalvo::client
