#include "platform/db/row_parts.h"

namespace kalvo::db {

void RowParts::begin(const QList<Column> &columns)
{
    part_.emplace(columns);
    sink_.begin(columns);
}

void RowParts::handOver()
{
    handedAt_ = size_.size();
    if (part_->isEmpty())
        return;
    RowSet full = std::exchange(*part_, RowSet(part_->columns()));
    sink_.take(std::move(full));
}

} // namespace kalvo::db
