#pragma once
// A backup that never destroys the archive it replaces: the files are packed
// into a new file beside the archive, which is renamed over it only once the
// backup succeeded. For one-volume archives (MaxSize 0).

#include "platform/archive/backup_file.h"

namespace kalvo::archive {

// Packs `files` into `archiveName` as TBackupFile::Backup does; on failure
// or a stop an earlier archive of that name stays as it was and the new file
// is removed.
bool BackupReplacing(TBackupFile &backup, const QStringList &files, const QString &archiveName);

} // namespace kalvo::archive
