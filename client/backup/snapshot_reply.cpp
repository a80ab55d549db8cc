#include "client/backup/snapshot_reply.h"

#include "common/replies.h"
#include "platform/text/gb2312.h"

#include <QDir>
#include <QFileInfo>

namespace kalvo::client {

SetSnapshot ReadSnapshotReply(const QString &reply)
{
    if (!QDir::isAbsolutePath(reply) || !QFileInfo(reply).isFile())
        return {{}, reply.isEmpty() ? reply::kBackupFailed : reply};
    if (!text::EncodeGb2312(reply))
        return {{}, reply::kBackupFailed};
    return {reply, {}};
}

} // namespace kalvo::client
