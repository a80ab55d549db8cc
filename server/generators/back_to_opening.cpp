/*
 * Guards work that needs the account set to itself and supplies the steps that empty it. RunAlone
 * puts a write transaction inside the gate of RunAloneOutsideTransaction; EmptyTables and
 * ReturnToOpeningPhase open no transaction, so they belong inside the work passed in.
 */
#include "server/generators/back_to_opening.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "platform/db/settings_row.h"
#include "server/accountset/account_set_usage.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/record_primitives.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

QString RunAlone(Tglasses &session, const std::function<QString(db::Connection &)> &work)
{
    // The gate is taken before the transaction begins and released only after RunWrite has
    // returned, so no other session gets in between the last write and its commit or rollback.
    return RunAloneOutsideTransaction(session, [&] {
        db::Connection &db = session.db();
        return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] { return work(db); });
    });
}

QString RunAloneOutsideTransaction(Tglasses &session, const std::function<QString()> &work)
{
    // Held by scope: it must outlive `work()`, which is why the call sits in the return statement
    // below.
    const ExclusiveUse alone(session.accountSetCode(), session.sessionId());
    if (!alone.held())
        return kSetInUse;
    return work();
}

const QStringList &DocumentAndPeriodTables()
{
    // Lines (`detailcheck`) come before their headers (`maincheck`), so no line is left pointing
    // at a deleted header.
    static const QStringList tables = {u"monthtable"_s, u"submonth"_s, u"subchange"_s, u"detailcheck"_s,
                                       u"maincheck"_s};
    return tables;
}

void EmptyTables(db::Connection &db, const QStringList &tables)
{
    for (const QString &table : tables)
        db.execute(u"DELETE FROM %1"_s.arg(SqlTable(table)));
}

void ReturnToOpeningPhase(db::Connection &db)
{
    // The two values bind to the placeholders of the row match in this order; when the row is
    // already gone, nothing is deleted.
    db.execute(u"DELETE FROM systemset WHERE %1"_s.arg(db::kSettingsRowMatch),
               {u"期初建帐"_s, u"是否为期初建帐阶段"_s});
}

} // namespace kalvo::server
