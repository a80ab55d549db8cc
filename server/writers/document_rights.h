#pragma once
// Who may store a document: the entry right of its kind, and for sales lines
// the discount right with its lowest rate. The server checks them for the
// logged-in operator whatever the client checked.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::db {
class Record;
}

namespace kalvo::server {

class Tglasses;

// The kind of an entry name: the name less its ending "录入".
QString KindOfEntry(const QString &entryName);

// Whether the logged-in operator may enter, change and delete documents of that
// kind: kind + "录入权限" ("销售单录入权限" for retail and wholesale bills), an
// order right for orders, "业务模板管理权限" for templates.
bool MayEnter(Tglasses &session, const QString &kind);

// The refusal of the lines' discounts for the logged-in operator, or empty.
// A line gives the rate `je` ÷ (`number` × `price`), or `zk` when that product
// is 0 (a layout without a discount column sends `zk` 0: no discount).
QString DiscountRefusal(Tglasses &session, const QList<db::Record> &lines);

} // namespace kalvo::server
