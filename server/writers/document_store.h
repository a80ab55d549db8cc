#pragma once
// writecheckinfo: stores one document as the client's document window sends
// it, the header in the entry window's main table and the lines in its line
// table; keeps a retail customer's card data or makes a new retail customer
// from the bill; deletes drafts, orders and templates.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments `wname`, `dotype`, `key`, `data1`, `data2`, `ifautonumber`, `ifkhautonumber`.
QString Writecheckinfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
