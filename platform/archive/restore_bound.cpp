/*
 * Limits one unpacking by the free space found at the call: with 100 MiB free it allows 36 MiB.
 */
#include "platform/archive/restore_bound.h"

#include <QStorageInfo>
#include <algorithm>

namespace kalvo::archive {

qint64 RestoreByteBound(const QString &folder)
{
    const qint64 spare = QStorageInfo(folder).bytesAvailable() - kRestoreSpareBytes;
    return std::clamp(spare, qint64(1), kRestoreMostBytes);
}

} // namespace kalvo::archive
