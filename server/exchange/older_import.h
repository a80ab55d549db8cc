#pragma once
// The import of an older version's data set (drbeforedata): the account
// set's tables are replaced by the older Paradox tables of a folder on the
// server, their changed columns converted, all in one transaction by the
// super user alone on the set. Every older file is read and checked before
// the first table is emptied, so a missing or damaged table changes nothing.
// Once it has committed, the set's statistics are gathered, still alone on it.
// An older InterBase database ("sql") is not read here and answers "false".

#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Arguments: the folder of the older data set, the kind of backup.
QString Drbeforedata(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
