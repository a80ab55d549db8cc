#include "server/generators/month_end.h"

#include "common/business_date.h"
#include "common/replies.h"
#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/dialect.h"
#include "server/generators/period_subjects.h"
#include "server/session/argument_refusal.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kOpenMonth = u"本月"_s;
const QString kDateFormat = u"yyyy-MM-dd"_s;

struct OpenMonth {
    qint64 id = 0;
    QString start;
};

// The open month, held until the transaction ends. A set has one from its
// first audited document on; before that the refusal says so.
OpenMonth HoldOpenMonth(db::Connection &db)
{
    const db::RowSet rows =
        db.query(u"SELECT id, qsdate FROM monthtable WHERE yf = ?%1"_s.arg(db::ForUpdate(db.engine())), {kOpenMonth});
    if (rows.isEmpty())
        Refuse(u"还没有可以结存的月份：帐套还没有审核过单据（第一张单据审核后才开始第一个月）。"_s);
    return {rows.first().integer(u"id"), rows.first().text(u"qsdate")};
}

// A name written as a year and a month ("2026-03") must be a month of the
// calendar; any other name is the caller's own.
void RefuseMonthNotInCalendar(const QString &name)
{
    static const QRegularExpression yearMonth(u"^([0-9]+)-([0-9]+)$"_s);
    const QRegularExpressionMatch match = yearMonth.match(name);
    if (match.hasMatch() && !IsCalendarMonth(match.captured(1), match.captured(2)))
        RefuseArgument(u"没有这个月份："_s + name);
}

// The month-end window's checks of the business date and the name.
void CheckClose(db::Connection &db, const OpenMonth &month, const QString &workDate, const QString &name)
{
    if (month.start > workDate)
        Refuse(u"当前日期小于本月起始日期，不能进行月结存。"_s);
    if (!db.query(u"SELECT id FROM monthtable WHERE yf = ?"_s, {name}).isEmpty())
        Refuse(u"不能使用和以前相同的月份名称进行结存。"_s);
}

// One history row per subject of the month just closed, with ids in the
// order of the subjects' ids, in one statement.
void KeepMonthAmounts(db::Connection &db, qint64 monthId)
{
    const qint64 subjects = db.query(u"SELECT COUNT(*) FROM subject"_s).first().integer(0);
    if (subjects == 0)
        return;
    const double profit =
        SubjectClassSum(db, u"bymoney", kIncomeClass) - SubjectClassSum(db, u"bymoney", kExpenseClass);
    const qint64 firstId = db::ReserveTableIds(db, u"submonth"_s, subjects);
    db.execute(u"INSERT INTO submonth (id, monthid, subjectid, bymoney) "
               "SELECT CAST(? AS BIGINT) + ROW_NUMBER() OVER (ORDER BY id) - 1, CAST(? AS BIGINT), id, "
               "CASE WHEN name = ? THEN CAST(? AS DOUBLE PRECISION) ELSE COALESCE(bymoney, 0) END "
               "FROM subject"_s,
               {firstId, monthId, subject::kProfit, profit});
}

} // namespace

QString Yjc(Tglasses &session, const QStringList &args)
{
    const QString &name = args[0];
    if (name.isEmpty())
        return u"请输入本月名称。"_s;
    RefuseMonthNotInCalendar(name);
    const QString &workDate = session.workDate();
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Serializable, reply::kFalse, [&] {
        const OpenMonth month = HoldOpenMonth(db);
        CheckClose(db, month, workDate, name);
        const QDate nextStart = QDate::fromString(workDate, kDateFormat).addDays(1);
        if (!nextStart.isValid())
            Refuse(reply::kFalse);
        db.execute(u"UPDATE monthtable SET zzdate = ?, yf = ? WHERE id = ?"_s, {workDate, name, month.id});
        KeepMonthAmounts(db, month.id);
        db.execute(u"INSERT INTO monthtable (id, yf, qsdate) VALUES (?, ?, ?)"_s,
                   {db::NextTableId(db, u"monthtable"_s), kOpenMonth, nextStart.toString(kDateFormat)});
        db.execute(u"UPDATE subject SET bymoney = 0"_s);
        return u"月结存已完成,从现在开始进入下一个月。"_s;
    });
}

} // namespace kalvo::server
