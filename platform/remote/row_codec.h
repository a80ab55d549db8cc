#pragma once
// The columns and rows of a data packet on the wire. Columns: an array of
// [name, type] pairs in select order (duplicate names kept; type one of
// "integer", "float", "text", "date", "blob"). Rows: an array of rows, each an
// array of exactly one value per column (value_codec.h).

#include "platform/db/row_set.h"
#include "platform/remote/cbor_reader.h"
#include "platform/remote/cbor_writer.h"

#include <utility>

namespace kalvo::remote {

void WriteColumns(CborWriter &writer, const QList<db::Column> &columns);
QList<db::Column> ReadColumns(CborReader &reader);

// Writes rows `first` to `end` (excluded) of `rows`, stopping early after the
// row that brings the written part to `maxBytes` or more; answers the row to
// go on from.
qsizetype WriteRows(CborWriter &writer, const db::RowSet &rows, qsizetype first, qsizetype end, qsizetype maxBytes);

// Reads the rows of a packet's rows messages. A NULL reads as a typed NULL
// of its column; texts that repeat in a column are shared (column_values.h).
class RowsReader
{
public:
    // Into rows of its own, which takeRows() hands over.
    explicit RowsReader(const QList<db::Column> &columns);
    // Into `rows` (the packet's columns), which grow as messages come.
    explicit RowsReader(db::RowSet &rows);
    RowsReader(const RowsReader &) = delete;
    RowsReader &operator=(const RowsReader &) = delete;

    // Reads the rows that follow; answers how many were read.
    qsizetype read(CborReader &reader);
    // Hands over the rows read so far.
    db::RowSet takeRows() { return std::exchange(*rows_, rows_->emptyLike()); }

private:
    db::RowSet own_;
    db::RowSet *rows_;
    QVariantList nulls_;
};

} // namespace kalvo::remote
