#include "platform/archive/backup_file.h"

#include "platform/archive/pack_run.h"
#include "platform/archive/restore_run.h"

using namespace Qt::StringLiterals;

namespace kalvo::archive {

QString BackupErrorText(int code)
{
    switch (code) {
    case kErrorCannotReadFile: return u"Cannot read file"_s;
    case kErrorOverwritingFile: return u"Overwriting file failed"_s;
    case kErrorCannotReadArchive: return u"Cannot read archive"_s;
    case kErrorCannotWriteArchive: return u"Cannot write to archive"_s;
    case kErrorInvalidArchiveType: return u"Invalid archive type"_s;
    case kErrorCompression: return u"Compression error"_s;
    case kErrorFileIdTemporary: return u"Cannot create temporary file to save the file IDs"_s;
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
