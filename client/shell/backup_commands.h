#pragma once
// The backups of the main window. "数据备份" (N134) asks the server for a
// consistent copy of the account set (`backupset`) and packs it, where the
// server wrote it on this machine, into an archive the operator names under
// "../backup"; "备份配置文件" (N212) packs a copy of the layout tables into one
// under "../peizhi"; the backup on closing writes
// "../autobackup/backup" + business date + ".bck". The folders lie beside the
// data folder. An archive is replaced only by a complete one.

#include <QString>

namespace kalvo::client {

class WindowRegistry;

// The caption of the backups' save dialogs and progress.
inline const QString kBackupCaption = QStringLiteral("数据备份");

// Registers N134, N212 and the backup on closing.
void RegisterBackups(WindowRegistry &windows);

} // namespace kalvo::client
