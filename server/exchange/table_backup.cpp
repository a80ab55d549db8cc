/*
 * Saves the tables of an account set as files in the out folder and puts a saved set back. Backup
 * walks one fixed list of file names and derives each table from its file name, writing all of
 * them within a single WriteInOneRead call. Restore hands the work to RestoreAccountSet while the
 * session runs alone on the set, and turns its outcome into a true or false reply.
 */
#include "server/exchange/table_backup.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "server/exchange/account_set_restore.h"
#include "server/exchange/exchange_folder.h"
#include "server/exchange/table_export.h"
#include "server/generators/back_to_opening.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"

#include <QFileInfo>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcRestore, "kalvo.exchange.restore")

// Every table of the set, in the backup's order and under its file names
// (their letter case kept); the partners' price memory last.
const QStringList kBackupFiles = {
    u"customer.db"_s,  u"customerbl.db"_s,  u"databaseset.DB"_s,   u"detailcheck.DB"_s, u"employee.DB"_s,
    u"goods.DB"_s,     u"goodsinout.DB"_s,  u"maincheck.DB"_s,     u"monthtable.db"_s,  u"pay.DB"_s,
    u"rightinfo.DB"_s, u"store.DB"_s,       u"storegoods.DB"_s,    u"subchange.db"_s,   u"subject.DB"_s,
    u"submonth.db"_s,  u"systemparam.DB"_s, u"systemset.DB"_s,     u"T_BLOB.DB"_s,      u"timebook.DB"_s,
    u"userinfo.DB"_s,  u"userright.DB"_s,   u"customergoods.db"_s,
};

} // namespace

QString Backup(Tglasses &session, const QStringList &)
{
    return WriteIntoOutFolder(session, [](db::Connection &db, const ExchangeFolder &folder) {
        WriteInOneRead(db, folder, [](OutFiles &files) {
            // The table is the file name without extension in lower case, so "T_BLOB.DB" is filled
            // from `t_blob`; a new entry in the list must therefore be named after its table.
            for (const QString &file : kBackupFiles)
                files.write(file, {QFileInfo(file).completeBaseName().toLower()}, ExportMode::Anew);
        });
    });
}

QString Restore(Tglasses &session, const QStringList &args)
{
    return RunAloneOutsideTransaction(session, [&] {
        try {
            RestoreAccountSet(session, args.value(0));
            return reply::kTrue;
        } catch (const std::exception &error) {
            // The client learns only "false"; the reason goes to the log, with the session and the
            // set it concerns.
            qCWarning(lcRestore).noquote() << "connection" << session.sessionId() << "could not restore the set"
                                           << session.accountSetCode() << ":" << error.what();
            return reply::kFalse;
        }
    });
}

} // namespace kalvo::server
