#pragma once
// The import of an older version's tables.

#include <QStringList>

namespace kalvo::server {

class Tglasses;

QString Drbeforedata(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
