#pragma once
// writebegininfo: the opening balances of an account set. Setting an opening
// amount moves the current balance and the subject that carries it by the
// change, and then recomputes the opening capital; opening lending records
// are added and changed the same way. Each of the eight opening entries needs
// its own right ("期初库存商品录入权限" …); no other entry is written.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments `wname`, `dotype`, `key`, `data1`, `pstring`.
QString Writebegininfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
