#pragma once
// The subjects that the period closings treat by class or by name. A class is
// found as a part of the subject's category path (LIKE patterns); "利润" and
// "期初资本" by their exact names (common/system_subjects.h).

#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

inline const QString kAssetClass = QStringLiteral("%/资产类%");
inline const QString kLiabilityClass = QStringLiteral("%/负债类%");
inline const QString kIncomeClass = QStringLiteral("%/收入成果类%");
inline const QString kExpenseClass = QStringLiteral("%/费用成本类%");

// The sum of `column` (a column name of `subject`) over the subjects of a class; 0 without any.
double SubjectClassSum(db::Connection &db, QStringView column, const QString &classPattern);

// "利润" and the income and expense subjects start from nothing: opening, balance and month amount 0.
void ZeroProfitSubjects(db::Connection &db);

} // namespace kalvo::server
