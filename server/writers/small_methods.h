#pragma once
// Three small writers: the purge of retail customers without balances
// (khclear), the copy of a month's payroll into another month (copygz), and
// a staff member's sign-in with the server's time of day (zyqd).

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// No argument. Needs "客户清理权限".
QString Khclear(Tglasses &session, const QStringList &args);
// `pstring`: source year | source month | target year | target month; a
// month outside the calendar is refused as an error. Needs "工资管理权限".
QString Copygz(Tglasses &session, const QStringList &args);
// `pstring`: date | the staff member's userinfo id | his password; a date
// that is no day of the calendar is refused as an error.
QString Zyqd(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
