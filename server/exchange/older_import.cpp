#include "server/exchange/older_import.h"

#include "common/replies.h"

namespace kalvo::server {

QString Drbeforedata(Tglasses &, const QStringList &) { return reply::kFalse; }

} // namespace kalvo::server
