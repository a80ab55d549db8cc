/*
 * Hands each Backup or Restore to a fresh run object that works on this TBackupFile, and chooses
 * the text of an error. What outlives a run is kept here and reset before the next one starts.
 */
#include "platform/archive/backup_file.h"

#include "platform/archive/pack_run.h"
#include "platform/archive/restore_run.h"

using namespace Qt::StringLiterals;

namespace kalvo::archive {

QString BackupErrorText(int code)
{
    switch (code) {
    case kErrorCannotReadFile: return u"读写文件时出错。"_s;
    case kErrorOverwritingFile: return u"无法覆盖文件。"_s;
    case kErrorCannotReadArchive: return u"无法读取备份文件。"_s;
    case kErrorCannotWriteArchive: return u"无法写入备份文件。"_s;
    case kErrorInvalidArchiveType: return u"这个文件不是备份文件。"_s;
    case kErrorCompression: return u"压缩或解压时出错。"_s;
    case kErrorFileIdTemporary: return u"无法建立存放文件清单的临时文件。"_s;
    }
    // kNoError and unknown codes have no text.
    return {};
}

QString FailureText(int code, const ArchiveFailure &failure)
{
    const QString text = ArchiveFailureText(failure);
    return text.isEmpty() ? BackupErrorText(code) : text;
}

void TBackupFile::SetBackupMode(TBackupMode mode)
{
    // Going back to bmAll leaves the flag set.
    backupMode_ = mode;
    if (mode == TBackupMode::bmIncremental)
        setArchiveFlag_ = true;
}

bool TBackupFile::Backup(const QStringList &files, const QString &archiveName)
{
    // Cleared first, or a run that succeeds would still show the failure of the one before.
    lastFailure_ = {};
    return PackRun(*this).run(files, archiveName);
}

bool TBackupFile::Restore(const QString &archiveName, const QString &destination)
{
    restoreBoundReached_ = false;
    lastFailure_ = {};
    RestoreRun run(*this);
    const bool restored = run.run(archiveName, destination);
    // Copied once the run is over; a handler asking during the run sees false.
    restoreBoundReached_ = run.boundReached();
    return restored;
}

} // namespace kalvo::archive
