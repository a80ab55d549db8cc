#include "platform/archive/backup_file.h"

#include "platform/archive/pack_run.h"
#include "platform/archive/restore_run.h"

namespace kalvo::archive {

QString BackupErrorText(int code)
{
    switch (code) {
    case kErrorCannotReadFile: return QStringLiteral("Cannot read file");
    case kErrorOverwritingFile: return QStringLiteral("Overwriting file failed");
    case kErrorCannotReadArchive: return QStringLiteral("Cannot read archive");
    case kErrorCannotWriteArchive: return QStringLiteral("Cannot write to archive");
    case kErrorInvalidArchiveType: return QStringLiteral("Invalid archive type");
    case kErrorCompression: return QStringLiteral("Compression error");
    case kErrorFileIdTemporary: return QStringLiteral("Cannot create temporary file to save the file IDs");
    }
    return {};
}

void TBackupFile::SetBackupMode(TBackupMode mode)
{
    backupMode_ = mode;
    if (mode == TBackupMode::bmIncremental)
        setArchiveFlag_ = true;
}

bool TBackupFile::Backup(const QStringList &files, const QString &archiveName)
{
    lastFailure_ = {};
    return PackRun(*this).run(files, archiveName);
}

bool TBackupFile::Restore(const QString &archiveName, const QString &destination)
{
    restoreBoundReached_ = false;
    lastFailure_ = {};
    RestoreRun run(*this);
    const bool restored = run.run(archiveName, destination);
    restoreBoundReached_ = run.boundReached();
    return restored;
}

} // namespace kalvo::archive
