/*
 * Serves one remote method, which replaces the session's snapshot folder with a fresh one and has
 * the account set copied into it. The caller gets one text either way: the copy's path or a
 * failure sentence. An exception from making the folder or the copy is logged with its technical
 * reason and turned into that sentence.
 */
#include "server/snapshot/snapshot_methods.h"

#include "common/replies.h"
#include "platform/db/failure_text.h"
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

// A fresh folder readable by the server's user only.
void MakePrivateFolder(const QString &folder)
{
    if (!process::MakePrivateFolder(folder)) {
        // Saved first, because building the message may overwrite errno.
        const int error = errno;
        throw SnapshotError("cannot make the folder " + folder.toStdString() + ": " + std::strerror(error),
                            error == ENOSPC || error == EDQUOT || error == EROFS
                                ? db::FailureReason(db::ErrorKind::Storage)
                                : u"服务器不能建立复制帐套用的文件夹 %1"_s.arg(folder));
    }
}

// "帐套数据备份失败：" and why.
QString BackupFailed(const QString &why)
{
    // The reply's last character gives way to the colon and a full stop is added at the end, so
    // `why` must come without one.
    return reply::kBackupFailed.chopped(1) + u'：' + why + u'。';
}

// Answers the copy's absolute path; the session's earlier copy goes first. A
// copy that fails answers why.
QString Backupset(Tglasses &session, const QStringList &)
{
    const QString folder = session.snapshotFolder();
    QDir(folder).removeRecursively();
    // Shared by the handlers below. The folder goes because a failed copy can leave a partial file
    // in it.
    const auto failed = [&](const std::exception &error, const QString &told) {
        qCWarning(lcSnapshot).noquote() << "connection" << session.sessionId() << "could not copy the account set"
                                        << session.accountSetCode() << ":" << error.what();
        QDir(folder).removeRecursively();
        return BackupFailed(told);
    };
    try {
        MakePrivateFolder(folder);
        return WriteSnapshot(session.db(), session.accountSetCode(), folder);
    } catch (const SnapshotError &error) {
        // The specific handlers must stand before the one for std::exception, which would
        // otherwise catch their errors and lose the more exact words.
        return failed(error, error.told());
    } catch (const db::DbError &error) {
        return failed(error, db::FailureReason(error.kind()));
    } catch (const std::exception &error) {
        return failed(error, db::FailureReason(db::ErrorKind::Statement));
    }
}

} // namespace

QList<IglassesMethod> SnapshotMethods()
{
    return {{u"backupset"_s, Backupset}};
}

} // namespace kalvo::server
