// "call", "sql" and "exec": a method of the server, or provider SQL, on a
// logged-in connection; "backup": the account set packed on the server's machine.

#include "cli/command.h"
#include "cli/field_text.h"
#include "cli/server_connection.h"
#include "client/backup/snapshot_reply.h"
#include "platform/archive/replacing_backup.h"
#include "platform/process/system_error_text.h"
#include "platform/remote/remote_error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kalvo::cli {
namespace {

// Logs in and runs `work`: kExitNoServer when the connection or the login
// fails (kExitBusy when the server is busy), kExitFailed when the server
// refuses the work, else what `work` answers.
int WithServer(const GlobalOptions &options, Io &io, const std::function<int(remote::Client &)> &work)
{
    std::unique_ptr<remote::Client> client;
    try {
        client = ConnectAndLogIn(options);
    } catch (const remote::RemoteError &e) {
        return LoginFailure(e, options, io);
    }
    try {
        return work(*client);
    } catch (const remote::RemoteError &e) {
        io.err << "kalvo-cli: " << e.message() << Qt::endl;
        return kExitFailed;
    }
}

int RunCall(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.isEmpty()) {
        io.err << "usage: kalvo-cli call METHOD [ARG …]" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        const QString reply = client.call(args.first(), args.mid(1));
        io.out << reply << Qt::endl;
        return options.expected && reply != *options.expected ? kExitFailed : kExitOk;
    });
}

int RunSql(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "usage: kalvo-cli sql \"SELECT …\"" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        const db::RowSet rows = client.open(1, args.first());
        QStringList names;
        for (const db::Column &column : rows.columns())
            names << column.name;
        io.out << names.join(u'\t') << '\n';
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QStringList fields;
            for (const QVariant &value : rows.values(r))
                fields << FieldText(db::TextOf(value));
            io.out << fields.join(u'\t') << '\n';
        }
        io.out.flush();
        return kExitOk;
    });
}

int RunExec(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "usage: kalvo-cli exec \"UPDATE …\"" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        io.out << client.execute(1, args.first()) << Qt::endl;
        return kExitOk;
    });
}

// An archive that root packed goes to the user of the server that wrote
// the copy, who unpacks it to restore it; it stays readable by its owner only.
void GiveToTheServersUser(const QString &archive, const QString &copy, Io &io)
{
    struct stat written {};
    if (::geteuid() != 0 || ::stat(QFile::encodeName(copy).constData(), &written) != 0)
        return;
    if (::chown(QFile::encodeName(archive).constData(), written.st_uid, written.st_gid) != 0)
        io.err << u"kalvo-cli: 备份文件 %1 没能交给服务器的用户：%2。"_s.arg(archive, process::SystemErrorText(errno))
               << Qt::endl;
}

// The server copies the set consistently while it keeps serving; the copy is
// packed where it lies, so this runs on the server's machine.
int RunBackup(const GlobalOptions &options, const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "usage: kalvo-cli backup ARCHIVE" << Qt::endl;
        return kExitUsage;
    }
    return WithServer(options, io, [&](remote::Client &client) {
        const client::SetSnapshot snapshot = client::ReadSnapshotReply(client.call(u"backupset"_s));
        if (snapshot.path.isEmpty()) {
            io.err << "kalvo-cli: " << snapshot.message << Qt::endl;
            return kExitFailed;
        }
        // The copy's folder on the server means nothing where the archive is restored.
        archive::TBackupFile backup;
        backup.SetStoreNamesOnly(true);
        backup.OnError = [](int, const QString &) {};
        if (!archive::BackupReplacing(backup, {snapshot.path}, args.first())) {
            io.err << "kalvo-cli: " << archive::ArchiveFailureText(backup.LastFailure()) << Qt::endl;
            return kExitFailed;
        }
        GiveToTheServersUser(args.first(), snapshot.path, io);
        io.out << u"数据备份完成。"_s << Qt::endl;
        return kExitOk;
    });
}

} // namespace

QList<Command> ServerCommands()
{
    return {
        {u"call"_s, u"METHOD [ARG …]"_s,
         u"call a method of the server and print its reply (with --expect TEXT, exit 1 "
         "when the reply is another; a refused call, such as a month outside the calendar, "
         "exits 1 with the reason)"_s,
         RunCall},
        {u"sql"_s, u"\"SELECT …\""_s, u"print the column names and rows of a query, fields separated by tabs"_s,
         RunSql},
        {u"exec"_s, u"\"UPDATE …\""_s, u"run an insert, update or delete and print the rows affected"_s, RunExec},
        {u"backup"_s, u"ARCHIVE"_s,
         u"on the server's machine: pack a consistent copy of the account set into a .bck "
         "archive (an earlier archive of that name is replaced only by a complete one)"_s,
         RunBackup},
    };
}

} // namespace kalvo::cli
