#pragma once
// xtpz: the system configuration of the account set, as settings rows of
// `systemset` (company data, numbering, start-up reminders, printing, query,
// behaviour and discount settings, member levels), all in one transaction. A
// numeric setting sent a text that is not a number (a current number or the
// birthday lead one that is not a whole number from 0) refuses the whole call
// naming the setting; an empty one stores "0", an empty current number keeps
// its row.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`: the configuration window's NameValueList. Needs "系统配置权限".
QString Xtpz(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
