#include "platform/db/row_parts.h"

namespace kalvo::db {

void RowParts::begin(const QList<Column> &columns)
{
    part_.emplace(newPart(columns));
    sink_.begin(columns);
}

void RowParts::handOver()
{
    handedAt_ = size_.size();
    if (part_->isEmpty())
        return;
    RowSet full = std::exchange(*part_, newPart(part_->columns()));
    part_->reserve(full.size()); // parts of a result hold about as many rows
    sink_.take(std::move(full));
}

// A sink that takes parts passes each on and drops it: its texts are packed
// as they come, since pooling them would only cost lookups.
RowSet RowParts::newPart(const QList<Column> &columns) const
{
    RowSet part(columns);
    if (partBytes_ > 0)
        part.packTexts();
    return part;
}

} // namespace kalvo::db
