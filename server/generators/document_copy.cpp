#include "server/generators/document_copy.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"

namespace kalvo::server {

db::RowSet LinesOf(db::Connection &db, qint64 documentId)
{
    return db.query(QStringLiteral("SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id"), {documentId});
}

Record LineCopy(db::Connection &db, const db::Row &source, qint64 documentId)
{
    Record copy = CopyOf(db, QStringLiteral("detailcheck"), source);
    copy.set(u"id", db::NextTableId(db, QStringLiteral("detailcheck")));
    copy.set(u"checkid", documentId);
    return copy;
}

} // namespace kalvo::server
