#include "server/exchange/imports.h"

#include "common/replies.h"

namespace kalvo::server {

QString Dralldata(Tglasses &, const QStringList &) { return reply::kFalse; }
QString Drfddata(Tglasses &, const QStringList &) { return reply::kFalse; }

} // namespace kalvo::server
