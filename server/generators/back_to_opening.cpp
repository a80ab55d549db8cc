#include "server/generators/back_to_opening.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/settings_row.h"
#include "server/accountset/account_set_usage.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/record_primitives.h"

namespace kalvo::server {

QString RunAlone(Tglasses &session, const std::function<QString(db::Connection &)> &work)
{
    return RunAloneOutsideTransaction(session, [&] {
        db::Connection &db = session.db();
        return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] { return work(db); });
    });
}

QString RunAloneOutsideTransaction(Tglasses &session, const std::function<QString()> &work)
{
    if (!session.isSuperUser())
        return reply::kNoRight;
    const ExclusiveUse alone(session.accountSetCode(), session.sessionId());
    if (!alone.held())
        return kSetInUse;
    return work();
}

const QStringList &DocumentAndPeriodTables()
{
    static const QStringList tables = {QStringLiteral("monthtable"), QStringLiteral("submonth"),
                                       QStringLiteral("subchange"), QStringLiteral("detailcheck"),
                                       QStringLiteral("maincheck")};
    return tables;
}

void EmptyTables(db::Connection &db, const QStringList &tables)
{
    for (const QString &table : tables)
        db.execute(QStringLiteral("DELETE FROM %1").arg(SqlTable(table)));
}

void ReturnToOpeningPhase(db::Connection &db)
{
    db.execute(QStringLiteral("DELETE FROM systemset WHERE %1").arg(db::kSettingsRowMatch),
               {QStringLiteral("期初建帐"), QStringLiteral("是否为期初建帐阶段")});
}

} // namespace kalvo::server
