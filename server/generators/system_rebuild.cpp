#include "server/generators/system_rebuild.h"

#include "common/replies.h"
#include "platform/db/connection.h"
#include "server/generators/back_to_opening.h"
#include "server/generators/period_subjects.h"

namespace kalvo::server {
namespace {

void RestoreOpenings(db::Connection &db)
{
    db.execute(QStringLiteral("UPDATE storegoods SET kcnumber = qckcnumber, kcmoney = qckcmoney"));
    db.execute(QStringLiteral("UPDATE subject SET ljmoney = qcmoney, bymoney = 0"));
    ZeroProfitSubjects(db);
    db.execute(QStringLiteral(
        "UPDATE customer SET ysmoney = qcysmoney, yfmoney = qcyfmoney, xfmoney = qcxfmoney, jf = qcjf"));
    db.execute(QStringLiteral("UPDATE goodsinout SET jjnumber = qcjjnumber, jjmoney = qcjjmoney, "
                              "jcnumber = qcjcnumber, jcmoney = qcjcmoney"));
}

void ZeroEverything(db::Connection &db)
{
    db.execute(QStringLiteral("UPDATE storegoods SET kcnumber = 0, kcmoney = 0, qckcnumber = 0, qckcmoney = 0"));
    db.execute(QStringLiteral("UPDATE subject SET ljmoney = 0, qcmoney = 0"));
    db.execute(QStringLiteral("UPDATE customer SET ysmoney = 0, qcysmoney = 0, yfmoney = 0, qcyfmoney = 0, "
                              "xfmoney = 0, qcxfmoney = 0, jf = 0, qcjf = 0"));
    db.execute(QStringLiteral("UPDATE goodsinout SET jjnumber = 0, jjmoney = 0, qcjjnumber = 0, qcjjmoney = 0, "
                              "jcnumber = 0, qcjcnumber = 0, jcmoney = 0, qcjcmoney = 0"));
}

} // namespace

QString Xtcj(Tglasses &session, const QStringList &args)
{
    const bool toZero = args[0] == reply::kTrue;
    return RunAlone(session, [toZero](db::Connection &db) {
        EmptyTables(db, DocumentAndPeriodTables());
        ReturnToOpeningPhase(db);
        RestoreOpenings(db);
        if (toZero)
            ZeroEverything(db);
        return QStringLiteral("系统重建完成，系统现在进入期初建帐阶段。");
    });
}

} // namespace kalvo::server
