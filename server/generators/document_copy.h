#pragma once
// Copies of stored documents for templates and for documents made from
// orders: a header or a line copied column by column into a new row of the
// same table, which the caller then changes and stores.

#include "platform/db/row_set.h"
#include "server/writers/record_primitives.h"

namespace kalvo::server {

// A new row of `table` holding every column of `source` (a Record or a db::Row of that table).
template <class Source>
Record CopyOf(db::Connection &db, const QString &table, const Source &source)
{
    Record copy = Record::New(db, table);
    for (const db::Column &column : copy.columns())
        copy.set(column.name, source.value(QStringView(column.name)));
    return copy;
}

// The lines of a document in their entry order.
db::RowSet LinesOf(db::Connection &db, qint64 documentId);

// A copy of the line `source` with a new id, as a line of `documentId`; not stored yet.
Record LineCopy(db::Connection &db, const db::Row &source, qint64 documentId);

} // namespace kalvo::server
