#pragma once
// What writeBaseinfo writes and for whom: the fixed master-data entries and
// the pick lists, each record only for an operator who holds the entry's
// right; a partner also needs the right of the kind its class names, so that
// the right of one kind never writes a partner of another. Operators,
// documents and opening balances have writers of their own.

#include <QString>

namespace kalvo::db {
class Record;
}

namespace kalvo::server {

class ServerSettings;
class Tglasses;

// The table of an entry that writeBaseinfo serves, or empty: a fixed
// master-data entry, or a pick list (an entry whose table is `systemparam`).
QString MasterDataTable(const ServerSettings &settings, const QString &entryName);

// Whether the logged-in operator may write the records of a served entry: one
// of its rights; a pick list needs the login only.
bool MayWriteEntry(Tglasses &session, const QString &entryName);

// Whether he may write this record of the entry as it stands: a partner needs
// the right of the partner entry its class names as well ("/供货商…" the
// supplier's); other records, and classes of no kind, need nothing more.
bool MayWriteRecord(Tglasses &session, const QString &entryName, const db::Record &record);

} // namespace kalvo::server
