#pragma once
// yjc: the month-end close. The open month ("本月") ends on the business date
// under the name given, every subject's amount of the month goes into the
// month history ("利润" takes the month's income less its expenses), the
// next month opens on the following day and the month amounts start again
// from 0, all in one transaction. The server makes the month-end window's
// checks itself, since a script can call it too.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the name the closed month keeps; a name of the form
// year-month that is no month of the calendar ("2026-13") is refused as an
// error. Needs "月结存权限"; "false" without an open month.
QString Yjc(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
