#pragma once
// An exchange archive comes from another site, so an import unpacks only the
// exchange tables ("customer.db", "MAINCHECK.MB" …, any letter case), each
// into the in folder under its own base name whatever path it was stored
// with, and at most the bytes the in folder's file system can spare.

#include "platform/archive/backup_file.h"

#include <QString>

namespace kalvo::client {

inline constexpr qint64 kImportMostBytes = qint64(2) << 30;
// Left free on the in folder's file system.
inline constexpr qint64 kImportSpareBytes = qint64(64) << 20;

// Whether `fileName` (without folder) names an exchange table file.
bool IsExchangeTableFile(const QString &fileName);

// The bytes an import may write into `folder`: the smaller of kImportMostBytes
// and the free space of its file system less kImportSpareBytes, at least 1
// (0 would mean no bound).
qint64 ImportByteBound(const QString &folder);

// Unpacks `archiveName` into `folder` with `engine`, only the exchange tables
// and at most `maxBytes` in all; the engine's own restore handler and bound
// are put back afterwards. Answers as Restore does (and throws as it does).
bool RestoreExchangeArchive(archive::TBackupFile &engine, const QString &archiveName, const QString &folder,
                            qint64 maxBytes);

} // namespace kalvo::client
