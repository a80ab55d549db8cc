#include "platform/db/row_sink.h"

namespace kalvo::db {

void RowCollector::take(RowSet rows)
{
    if (rows_.isEmpty())
        rows_ = std::move(rows);
    else
        rows_.append(std::move(rows));
}

void SendRows(RowSet rows, RowSink &sink)
{
    sink.begin(rows.columns());
    if (!rows.isEmpty())
        sink.take(std::move(rows));
}

} // namespace kalvo::db
