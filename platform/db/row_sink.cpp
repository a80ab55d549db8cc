/*
 * Gathers the parts of a result into one RowSet, or passes a finished RowSet to a sink through the
 * same begin() and take().
 */
#include "platform/db/row_sink.h"

namespace kalvo::db {

void RowCollector::take(RowSet rows)
{
    if (rows_)
        rows_->append(std::move(rows));
    else
        rows_ = std::move(rows);
}

RowSet RowCollector::takeRows()
{
    if (!rows_)
        return RowSet(columns_);
    return *std::exchange(rows_, std::nullopt);
}

void SendRows(RowSet rows, RowSink &sink)
{
    sink.begin(rows.columns());
    if (!rows.isEmpty())
        sink.take(std::move(rows));
}

} // namespace kalvo::db
