#include "platform/archive/replacing_backup.h"

#include "platform/ui/prompter.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

// Reported as a run reports its error code.
void ReportCannotWrite(TBackupFile &backup, const ArchiveFailure &failure)
{
    backup.SetLastFailure(failure);
    const QString text = FailureText(kErrorCannotWriteArchive, failure);
    if (backup.OnError)
        backup.OnError(kErrorCannotWriteArchive, text);
    else
        ui::ShowMessage(text, ui::kCaptionInfo, ui::Icon::Error);
}

} // namespace

bool BackupReplacing(TBackupFile &backup, const QStringList &files, const QString &archiveName)
{
    // Beside the archive, so that the rename stays on one file system.
    QTemporaryFile part(QFileInfo(archiveName).absoluteFilePath() + u".XXXXXX.part"_s);
    if (!part.open()) {
        ReportCannotWrite(backup,
                          {ArchiveFailure::What::FolderUnwritable, QFileInfo(archiveName).absolutePath(), errno});
        return false;
    }
    part.close();
    if (!backup.Backup(files, part.fileName())) {
        // The unfinished file is the archive to the one who named it.
        ArchiveFailure failure = backup.LastFailure();
        if (failure.path == part.fileName())
            failure.path = archiveName;
        backup.SetLastFailure(failure);
        return false;
    }
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(archiveName).constData()) != 0) {
        ReportCannotWrite(backup, {ArchiveFailure::What::ArchiveUnwritable, archiveName, errno});
        return false;
    }
    part.setAutoRemove(false);
    return true;
}

} // namespace kalvo::archive
