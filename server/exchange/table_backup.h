#pragma once
// The table backup and the restore of a whole account set.

#include <QStringList>

namespace kalvo::server {

class Tglasses;

QString Backup(Tglasses &session, const QStringList &args);
QString Restore(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
