/*
 * Closes the year as one job handed to RunAlone: net assets are computed, current balances become
 * openings, the profit subjects are cleared, and the opening capital is overwritten with the
 * computed figure. Emptying the tables and the return to the opening phase come last.
 */
#include "server/generators/year_end.h"

#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "server/generators/back_to_opening.h"
#include "server/generators/period_subjects.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Only the openings and `bymoney` are written; current balances stay. Stock 5 with opening 12 ends
// as 5 and 5.
void CarryBalancesForward(db::Connection &db)
{
    db.execute(u"UPDATE subject SET bymoney = 0, qcmoney = ljmoney"_s);
    db.execute(u"UPDATE storegoods SET qckcnumber = kcnumber, qckcmoney = kcmoney"_s);
    db.execute(u"UPDATE customer SET qcyfmoney = yfmoney, qcysmoney = ysmoney, qcxfmoney = xfmoney, qcjf = jf"_s);
    db.execute(u"UPDATE goodsinout SET qcjjnumber = jjnumber, qcjjmoney = jjmoney, "
               "qcjcnumber = jcnumber, qcjcmoney = jcmoney"_s);
}

} // namespace

QString Njc(Tglasses &session, const QStringList &)
{
    return RunAlone(session, [](db::Connection &db) {
        // Class totals of 500 for assets and 200 for liabilities give 300, written below as both
        // opening and balance of the capital subject.
        const double capital =
            SubjectClassSum(db, u"ljmoney", kAssetClass) - SubjectClassSum(db, u"ljmoney", kLiabilityClass);
        CarryBalancesForward(db);
        ZeroProfitSubjects(db);
        db.execute(u"UPDATE subject SET bymoney = 0, qcmoney = ?, ljmoney = ? WHERE name = ?"_s,
                   {capital, capital, subject::kOpeningCapital});
        // `timebook` is added here because the shared list, which the system rebuild also empties,
        // leaves the sign-ins alone.
        EmptyTables(db, DocumentAndPeriodTables() + QStringList{u"timebook"_s});
        ReturnToOpeningPhase(db);
        return u"年结存完成，现在系统进入期初建帐阶段。"_s;
    });
}

} // namespace kalvo::server
