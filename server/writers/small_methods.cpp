/*
 * Three independent writers that share argument parsing and RunWrite but no state. The purge gives
 * each customer a transaction of its own, the payroll copy replaces a whole month in one, and the
 * sign-in checks the password before it opens one. Malformed lists answer false, while impossible
 * months and dates are refused as argument errors.
 */
#include "server/writers/small_methods.h"

#include "common/business_date.h"
#include "common/partner_classes.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/session/argument_refusal.h"
#include "server/session/operator_password.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/master_data_delete.h"
#include "server/writers/record_primitives.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Deletes one retail customer unless the delete refusals keep it, or a
// posting has given it a balance since the list was read.
QString PurgeCustomer(db::Connection &db, qint64 id)
{
    // The customer is read again here because the list was made outside this transaction. One that
    // has vanished or must be kept answers true, so the purge moves on to the next instead of
    // stopping.
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const auto customer = Record::Find(db, u"customer"_s, id);
        if (!customer || !PartnerDeleteRefusal(db, *customer).isEmpty())
            return reply::kTrue;
        // The partner's dependent rows are removed before the customer row, and both in one
        // transaction, so a failure leaves neither half done.
        DeletePartnerRows(db, id);
        db.execute(u"DELETE FROM customer WHERE id = ?"_s, {id});
        return reply::kTrue;
    });
}

} // namespace

QString Khclear(Tglasses &session, const QStringList &)
{
    db::Connection &db = session.db();
    const QString retail = ClassUnderSql({PartnerClassTop(PartnerClass::RetailCustomer)});
    // COALESCE lets a balance that was never set count as zero; a plain comparison with NULL would
    // leave such customers out.
    const db::RowSet customers = db.query(
        u"SELECT id FROM customer WHERE %1 AND COALESCE(ysmoney, 0) = 0 AND COALESCE(yfmoney, 0) = 0 ORDER BY id"_s.arg(
            retail));
    // Customers are committed one by one. If the third of five fails, the first two stay deleted,
    // the last two are not tried, and the answer is false.
    for (const db::Row &customer : customers)
        if (PurgeCustomer(db, customer.integer(0)) != reply::kTrue)
            return reply::kFalse;
    return reply::kTrue;
}

QString Copygz(Tglasses &session, const QStringList &args)
{
    const QStringList items = ReadPipeList(args[0]);
    if (items.size() < 4)
        return reply::kFalse;
    const QString &fromYear = items[0], &fromMonth = items[1], &toYear = items[2], &toMonth = items[3];
    // Both months are checked before the transaction, so a bad target cannot cost any payroll
    // rows.
    for (const auto &[year, month] : {std::pair(fromYear, fromMonth), std::pair(toYear, toMonth)})
        if (!IsCalendarMonth(year, month))
            RefuseArgument(u"没有这个月份：%1年%2月"_s.arg(year, month));
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const db::RowSet source =
            db.query(u"SELECT * FROM pay WHERE nf = ? AND yf = ? ORDER BY id"_s, {fromYear, fromMonth});
        // This return must come before the delete: copying from a month without rows leaves the
        // target month as it was and still answers true.
        if (source.isEmpty())
            return reply::kTrue;
        // The target month is replaced, not merged, so repeating a copy does not double its rows.
        // The source is queried first, which matters when both months are the same.
        db.execute(u"DELETE FROM pay WHERE nf = ? AND yf = ?"_s, {toYear, toMonth});
        for (const db::Row &row : source) {
            Record copy = Record::New(db, u"pay"_s);
            // All columns are copied first, the old id and month included, and the three settings
            // below then replace those. Copying 2024/5 to 2024/6 keeps the amounts but gives each
            // row a new id, nf 2024 and yf 6. Setting them before this loop would lose them.
            for (const db::Column &column : copy.columns())
                copy.set(column.name, row.value(QStringView(column.name)));
            copy.set(u"id", db::NextTableId(db, u"pay"_s));
            copy.set(u"nf", toYear);
            copy.set(u"yf", toMonth);
            copy.store(db);
        }
        return reply::kTrue;
    });
}

QString Zyqd(Tglasses &session, const QStringList &args)
{
    const QStringList items = ReadPipeList(args[0]);
    if (items.size() < 3)
        return reply::kFalse;
    if (!IsBusinessDate(items[0]))
        RefuseArgument(kBadDate + u' ' + items[0]);
    const auto userId = ParseWireInteger(items[1]);
    if (!userId || *userId == kSuperUserId)
        return reply::kFalse; // the super user is no staff member
    db::Connection &db = session.db();
    const db::RowSet users = db.query(u"SELECT name FROM userinfo WHERE id = ?"_s, {*userId});
    // An unknown id gets the wrong-password reply, so the answer does not say that the operator is
    // missing.
    if (users.isEmpty())
        return reply::kWrongPassword;
    // Checked before the write begins, and the refusal text goes to the client as it is.
    if (const QString refusal = OperatorPasswordRefusal(session, users.first().text(0), items[2]); !refusal.isEmpty())
        return refusal;
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        // The date is the client's, but the time comes from the server's clock. Each accepted call
        // adds a row.
        db.execute(
            u"INSERT INTO timebook (id, rq, userid, qdtime) VALUES (?, ?, ?, ?)"_s,
            {db::NextTableId(db, u"timebook"_s), items[0], *userId, QTime::currentTime().toString(u"HH:mm:ss"_s)});
        return u"签到完毕。"_s;
    });
}

} // namespace kalvo::server
