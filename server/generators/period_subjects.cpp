/*
 * Gives the period closings two statements on the subject table: a class total and a reset.
 */
#include "server/generators/period_subjects.h"

#include "common/system_subjects.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

double SubjectClassSum(db::Connection &db, QStringView column, const QString &classPattern)
{
    // The column name goes into the text because a placeholder binds only values; SUM returns one
    // row even without matches, so first() has a row to read.
    return db.query(u"SELECT SUM(%1) FROM subject WHERE class LIKE ?"_s.arg(column), {classPattern}).first().number(0);
}

void ZeroProfitSubjects(db::Connection &db)
{
    db.execute(u"UPDATE subject SET qcmoney = 0, ljmoney = 0, bymoney = 0 "
               "WHERE name = ? OR class LIKE ? OR class LIKE ?"_s,
               {subject::kProfit, kIncomeClass, kExpenseClass});
}

} // namespace kalvo::server
