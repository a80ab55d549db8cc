#pragma once
// An exchange archive comes from another site, so an import unpacks only the
// exchange tables ("customer.db", "MAINCHECK.MB" …, any letter case), each
// into the in folder under its own base name whatever path it was stored
// with, and at most the bytes the in folder's file system can spare
// (archive::RestoreByteBound).

#include "platform/archive/backup_file.h"

#include <QString>

namespace kalvo::client {

// Whether `fileName` (without folder) names an exchange table file.
bool IsExchangeTableFile(const QString &fileName);

// Unpacks `archiveName` into `folder` with `engine`, only the exchange tables
// and at most `maxBytes` in all; the engine's own restore handler and bound
// are put back afterwards. Answers as Restore does (and throws as it does).
bool RestoreExchangeArchive(archive::TBackupFile &engine, const QString &archiveName, const QString &folder,
                            qint64 maxBytes);

} // namespace kalvo::client
