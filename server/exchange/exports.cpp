#include "server/exchange/exports.h"

#include "common/replies.h"

namespace kalvo::server {

QString Dcalldata(Tglasses &, const QStringList &) { return reply::kFalse; }
QString Fdtozb(Tglasses &, const QStringList &) { return reply::kFalse; }
QString Dckqdata(Tglasses &, const QStringList &) { return reply::kFalse; }

} // namespace kalvo::server
