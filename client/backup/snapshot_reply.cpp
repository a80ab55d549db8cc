/*
 * Sorts the server's answer into a path to pack or a text to show, by tests that each return at
 * the first failure.
 */
#include "client/backup/snapshot_reply.h"

#include "common/replies.h"
#include "platform/process/file_access.h"
#include "platform/text/gb2312.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvo::client {

SetSnapshot ReadSnapshotReply(const QString &reply)
{
    if (!QDir::isAbsolutePath(reply))
        return {{}, reply.isEmpty() ? reply::kBackupFailed : reply};
    // Asked before the isFile test, so that a refusal's own reason is shown rather than the
    // general failure text.
    if (const QString refusal = process::ReadRefusal(reply); !refusal.isEmpty())
        return {{}, refusal + u"帐套的副本在服务器的机器上，属于服务器的用户：请在那台机器上以那个用户备份。"_s};
    if (!QFileInfo(reply).isFile() || !text::EncodeGb2312(reply))
        return {{}, reply::kBackupFailed};
    return {reply, {}};
}

} // namespace kalvo::client
