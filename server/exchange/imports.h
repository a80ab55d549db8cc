#pragma once
// The imports of a head office's and a branch's package from the in folder.

#include <QStringList>

namespace kalvo::server {

class Tglasses;

QString Dralldata(Tglasses &session, const QStringList &args);
QString Drfddata(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
