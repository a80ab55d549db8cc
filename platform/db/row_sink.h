#pragma once
// Where a statement puts its rows as it steps: the columns once, then the
// rows in parts, so that its caller may pass them on (a server sends them to
// its client) while the statement still runs. A statement that fails after
// some parts throws as it would have without them.

#include "platform/db/row_set.h"

#include <optional>

namespace kalvo::db {

class RowSink
{
public:
    virtual ~RowSink() = default;
    // The result's columns, before any rows.
    virtual void begin(const QList<Column> &columns) = 0;
    // The next rows, with the columns begin() gave; never empty.
    virtual void take(RowSet rows) = 0;
    // About how many bytes of values (counted as result_bound.h counts them)
    // a part should hold; 0: all rows in one part. A sink that takes parts
    // passes each on and keeps none: their texts come packed, not pooled.
    virtual qsizetype partBytes() const { return 0; }
};

// Keeps every part in one RowSet: for callers that want the whole result.
// The first part becomes it; a result without rows gets one of the columns.
class RowCollector : public RowSink
{
public:
    void begin(const QList<Column> &columns) override { columns_ = columns; }
    void take(RowSet rows) override;
    RowSet takeRows();

private:
    QList<Column> columns_;
    std::optional<RowSet> rows_;
};

// Hands `rows` to `sink` as the columns and one part.
void SendRows(RowSet rows, RowSink &sink);

} // namespace kalvo::db
