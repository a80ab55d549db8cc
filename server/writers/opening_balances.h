#pragma once
// writebegininfo: the opening balances of an account set. Setting an opening
// amount moves the current balance and the subject that carries it by the
// change, and then recomputes the opening capital; opening lending records
// are added and changed the same way.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments `wname`, `dotype`, `key`, `data1`, `pstring`.
QString Writebegininfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
