#pragma once
// The exports of a head office and its branches into the out folder.

#include <QStringList>

namespace kalvo::server {

class Tglasses;

QString Dcalldata(Tglasses &session, const QStringList &args);
QString Fdtozb(Tglasses &session, const QStringList &args);
QString Dckqdata(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
