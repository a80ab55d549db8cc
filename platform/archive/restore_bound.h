#pragma once
// The bound on what unpacking an archive from elsewhere may write
// (TBackupFile::SetMaxRestoreBytes): at most 2 GiB, and never the last
// 64 MiB of the disk, so that a small archive whose blocks inflate far
// beyond their size cannot fill it.

#include <QString>

namespace kalvo::archive {

inline constexpr qint64 kRestoreMostBytes = qint64(2) << 30;
// Left free on the file system of the folder unpacked into.
inline constexpr qint64 kRestoreSpareBytes = qint64(64) << 20;

// The bytes an unpacking may write into `folder`: the smaller of
// kRestoreMostBytes and the free space of its file system less
// kRestoreSpareBytes, at least 1 (0 would mean no bound).
qint64 RestoreByteBound(const QString &folder);

} // namespace kalvo::archive
