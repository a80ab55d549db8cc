#include "server/generators/year_end.h"

#include "platform/db/connection.h"
#include "server/generators/back_to_opening.h"
#include "server/generators/period_subjects.h"

namespace kalvo::server {
namespace {

void CarryBalancesForward(db::Connection &db)
{
    db.execute(QStringLiteral("UPDATE subject SET bymoney = 0, qcmoney = ljmoney"));
    db.execute(QStringLiteral("UPDATE storegoods SET qckcnumber = kcnumber, qckcmoney = kcmoney"));
    db.execute(QStringLiteral(
        "UPDATE customer SET qcyfmoney = yfmoney, qcysmoney = ysmoney, qcxfmoney = xfmoney, qcjf = jf"));
    db.execute(QStringLiteral("UPDATE goodsinout SET qcjjnumber = jjnumber, qcjjmoney = jjmoney, "
                              "qcjcnumber = jcnumber, qcjcmoney = jcmoney"));
}

} // namespace

QString Njc(Tglasses &session, const QStringList &)
{
    return RunAlone(session, [](db::Connection &db) {
        const double capital =
            SubjectClassSum(db, u"ljmoney", kAssetClass) - SubjectClassSum(db, u"ljmoney", kLiabilityClass);
        CarryBalancesForward(db);
        ZeroProfitSubjects(db);
        db.execute(QStringLiteral("UPDATE subject SET bymoney = 0, qcmoney = ?, ljmoney = ? WHERE name = ?"),
                   {capital, capital, kCapitalSubject});
        EmptyTables(db, DocumentAndPeriodTables() + QStringList{QStringLiteral("timebook")});
        ReturnToOpeningPhase(db);
        return QStringLiteral("年结存完成，现在系统进入期初建帐阶段。");
    });
}

} // namespace kalvo::server
