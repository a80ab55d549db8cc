#include "server/exchange/table_backup.h"

#include "common/replies.h"

namespace kalvo::server {

QString Backup(Tglasses &, const QStringList &) { return reply::kFalse; }
QString Restore(Tglasses &, const QStringList &) { return reply::kFalse; }

} // namespace kalvo::server
