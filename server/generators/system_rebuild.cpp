/*
 * Rebuilds the set as one job handed to RunAlone: the tables are emptied, the phase goes back, and
 * the openings are copied over the current balances. Zeroing on request is a second pass after
 * that copy, not an alternative to it.
 */
#include "server/generators/system_rebuild.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "server/generators/back_to_opening.h"
#include "server/generators/period_subjects.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The openings are the source and stay as they are, except those ZeroProfitSubjects clears: stock
// 5 with opening 12 becomes 12 and 12.
void RestoreOpenings(db::Connection &db)
{
    db.execute(u"UPDATE storegoods SET kcnumber = qckcnumber, kcmoney = qckcmoney"_s);
    db.execute(u"UPDATE subject SET ljmoney = qcmoney, bymoney = 0"_s);
    ZeroProfitSubjects(db);
    db.execute(u"UPDATE customer SET ysmoney = qcysmoney, yfmoney = qcyfmoney, xfmoney = qcxfmoney, jf = qcjf"_s);
    db.execute(u"UPDATE goodsinout SET jjnumber = qcjjnumber, jjmoney = qcjjmoney, "
               "jcnumber = qcjcnumber, jcmoney = qcjcmoney"_s);
}

// Leaves `bymoney` out, so it relies on RestoreOpenings having set it to 0 for every subject
// before.
void ZeroEverything(db::Connection &db)
{
    db.execute(u"UPDATE storegoods SET kcnumber = 0, kcmoney = 0, qckcnumber = 0, qckcmoney = 0"_s);
    db.execute(u"UPDATE subject SET ljmoney = 0, qcmoney = 0"_s);
    db.execute(u"UPDATE customer SET ysmoney = 0, qcysmoney = 0, yfmoney = 0, qcyfmoney = 0, "
               "xfmoney = 0, qcxfmoney = 0, jf = 0, qcjf = 0"_s);
    db.execute(u"UPDATE goodsinout SET jjnumber = 0, jjmoney = 0, qcjjnumber = 0, qcjjmoney = 0, "
               "jcnumber = 0, qcjcnumber = 0, jcmoney = 0, qcjcmoney = 0"_s);
}

} // namespace

QString Xtcj(Tglasses &session, const QStringList &args)
{
    // The comparison is exact and case-sensitive: "True" or "1" restores the openings and zeroes
    // nothing more.
    const bool toZero = args[0] == reply::kTrue;
    return RunAlone(session, [toZero](db::Connection &db) {
        EmptyTables(db, DocumentAndPeriodTables());
        ReturnToOpeningPhase(db);
        RestoreOpenings(db);
        if (toZero)
            ZeroEverything(db);
        return u"系统重建完成，系统现在进入期初建帐阶段。"_s;
    });
}

} // namespace kalvo::server
