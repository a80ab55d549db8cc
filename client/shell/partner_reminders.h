#pragma once
// The reminders about partners and balances, shown at start-up and from the
// menu "往来分析": the query window in a kind, with a preset and one
// condition line made from the business date (yyyy-mm-dd). A limit of 0 and
// an empty term mean none, so they never make a partner overdue.

#include "client/shell/window_registry.h"

namespace kalvo::client {

// Birthdays `daysAhead` days after the business date, matched on month and
// day only: "生日 [包含] '-01-02' [或者] 生日 [等于] '01-02'".
QString BirthdayCondition(const QString &workDate, int daysAhead);
QString ReexaminationCondition(const QString &workDate);
// Partners to remind today whose class lies under `classNode` ("批发客户", "供货商").
QString ReminderDateCondition(const QString &workDate, const QString &classNode);
QString OverdueCondition(const QString &workDate);
QString OverLimitCondition();

inline const QString kPartnerQuery = QStringLiteral("往来客商查询");
inline const QString kBirthdayPreset = QStringLiteral("查询今天生日的客户");
inline const QString kReexaminationPreset = QStringLiteral("查询今天需复查的客户");
inline const QString kWholesaleReminderPreset = QStringLiteral("查询需提醒的批发客户");
inline const QString kSupplierReminderPreset = QStringLiteral("查询需提醒的供货商");

} // namespace kalvo::client
