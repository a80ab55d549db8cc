#include "server/snapshot/snapshot_methods.h"

#include "common/replies.h"
#include "platform/process/private_files.h"
#include "server/session/tglasses.h"
#include "server/snapshot/account_set_snapshot.h"

#include <QDir>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcSnapshot, "kalvo.snapshot")

const QString kBackupRight = u"数据备份权限"_s;

// A fresh folder readable by the server's user only.
void MakePrivateFolder(const QString &folder)
{
    if (!process::MakePrivateFolder(folder))
        throw SnapshotError("cannot make the folder " + folder.toStdString() + ": " + std::strerror(errno));
}

// Answers the copy's absolute path; the session's earlier copy goes first.
QString Backupset(Tglasses &session, const QStringList &)
{
    if (!session.HasRight(kBackupRight))
        return reply::kNoRight;
    const QString folder = session.snapshotFolder();
    QDir(folder).removeRecursively();
    try {
        MakePrivateFolder(folder);
        return WriteSnapshot(session.db(), session.accountSetCode(), folder);
    } catch (const std::exception &error) {
        qCWarning(lcSnapshot).noquote() << "connection" << session.sessionId() << "could not copy the account set"
                                        << session.accountSetCode() << ":" << error.what();
        QDir(folder).removeRecursively();
        return reply::kBackupFailed;
    }
}

} // namespace

QList<IglassesMethod> SnapshotMethods()
{
    return {{u"backupset"_s, Backupset}};
}

} // namespace kalvo::server
