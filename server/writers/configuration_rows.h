#pragma once
// xtpz: the system configuration of the account set, as settings rows of
// `systemset` (company data, numbering, start-up reminders, printing, query,
// behaviour and discount settings, member levels), all in one transaction.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`: the configuration window's NameValueList. Needs "系统配置权限".
QString Xtpz(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
