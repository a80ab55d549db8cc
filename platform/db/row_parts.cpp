#include "platform/db/row_parts.h"

namespace kalvo::db {

void RowParts::begin(const RowSet &shape)
{
    part_.emplace(newPart(shape.emptyLike(), 0));
    sink_.begin(shape.columns());
}

void RowParts::handOver()
{
    handedAt_ = size_.size();
    if (part_->isEmpty())
        return;
    RowSet full = std::exchange(*part_, newPart(part_->emptyLike(), part_->size()));
    sink_.take(std::move(full));
}

void RowParts::finish()
{
    if (!part_->isEmpty())
        sink_.take(*std::exchange(part_, std::nullopt));
}

// A sink that takes parts passes each on and drops it: its texts are packed
// as they come, since pooling them would only cost lookups, and a part takes
// room for as many rows as the one before. One part of the whole result
// takes neither.
RowSet RowParts::newPart(RowSet part, qsizetype rowsBefore) const
{
    if (partBytes_ > 0) {
        part.packTexts();
        part.reserve(rowsBefore);
    }
    return part;
}

} // namespace kalvo::db
