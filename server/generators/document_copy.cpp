/*
 * Reads a document's lines and prepares copies of them under another document; the caller adjusts
 * each copy and stores it.
 */
#include "server/generators/document_copy.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

db::RowSet LinesOf(db::Connection &db, qint64 documentId)
{
    return db.query(u"SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id"_s, {documentId});
}

Record LineCopy(db::Connection &db, const db::Row &source, qint64 documentId)
{
    // The copy starts with the source's id and checkid, so both must be replaced before it is
    // stored.
    Record copy = CopyOf(db, u"detailcheck"_s, source);
    copy.set(u"id", db::NextTableId(db, u"detailcheck"_s));
    copy.set(u"checkid", documentId);
    return copy;
}

} // namespace kalvo::server
