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

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcRestore, "kalvo.exchange.restore")

// Every table of the set, in the backup's order and under its file names
// (their letter case kept); the partners' price memory last.
const QStringList kBackupFiles = {
    QStringLiteral("customer.db"),    QStringLiteral("customerbl.db"),  QStringLiteral("databaseset.DB"),
    QStringLiteral("detailcheck.DB"), QStringLiteral("employee.DB"),    QStringLiteral("goods.DB"),
    QStringLiteral("goodsinout.DB"),  QStringLiteral("maincheck.DB"),   QStringLiteral("monthtable.db"),
    QStringLiteral("pay.DB"),         QStringLiteral("rightinfo.DB"),   QStringLiteral("store.DB"),
    QStringLiteral("storegoods.DB"),  QStringLiteral("subchange.db"),   QStringLiteral("subject.DB"),
    QStringLiteral("submonth.db"),    QStringLiteral("systemparam.DB"), QStringLiteral("systemset.DB"),
    QStringLiteral("T_BLOB.DB"),      QStringLiteral("timebook.DB"),    QStringLiteral("userinfo.DB"),
    QStringLiteral("userright.DB"),   QStringLiteral("customergoods.db"),
};

} // namespace

QString Backup(Tglasses &session, const QStringList &)
{
    return WriteIntoOutFolder(session, QStringLiteral("数据备份权限"),
                              [](db::Connection &db, const ExchangeFolder &folder) {
                                  InTransaction(db, db::TransactionMode::Read, [&] {
                                      for (const QString &file : kBackupFiles) {
                                          const QString table = QFileInfo(file).completeBaseName().toLower();
                                          WriteExportFile(folder, file, table, SelectRows(db, table));
                                      }
                                  });
                              });
}

QString Restore(Tglasses &session, const QStringList &args)
{
    return RunAloneOutsideTransaction(session, [&] {
        try {
            RestoreAccountSet(session.db(), args.value(0));
            return reply::kTrue;
        } catch (const std::exception &error) {
            qCWarning(lcRestore).noquote() << "connection" << session.sessionId() << "could not restore the set"
                                           << session.accountSetCode() << ":" << error.what();
            return reply::kFalse;
        }
    });
}

} // namespace kalvo::server
