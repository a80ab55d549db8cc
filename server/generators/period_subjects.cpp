#include "server/generators/period_subjects.h"

#include "platform/db/connection.h"

namespace kalvo::server {

double SubjectClassSum(db::Connection &db, QStringView column, const QString &classPattern)
{
    return db.query(QStringLiteral("SELECT SUM(%1) FROM subject WHERE class LIKE ?").arg(column), {classPattern})
        .first()
        .number(0);
}

void ZeroProfitSubjects(db::Connection &db)
{
    db.execute(QStringLiteral("UPDATE subject SET qcmoney = 0, ljmoney = 0, bymoney = 0 "
                              "WHERE name = ? OR class LIKE ? OR class LIKE ?"),
               {kProfitSubject, kIncomeClass, kExpenseClass});
}

} // namespace kalvo::server
