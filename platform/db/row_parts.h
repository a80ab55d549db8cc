#pragma once
// The rows of a statement as its stepper appends them, value by value,
// counted against the result's bound (result_bound.h) and handed to a
// RowSink in parts of about the sink's partBytes().

#include "platform/db/result_bound.h"
#include "platform/db/row_sink.h"

#include <optional>

namespace kalvo::db {

class RowParts
{
public:
    // 0 for `bound`: none.
    RowParts(RowSink &sink, qsizetype bound) : sink_(sink), size_(bound), partBytes_(sink.partBytes()) {}

    // Gives the sink the columns of `shape`, a set without rows; once, before the first row.
    void begin(const RowSet &shape);
    bool begun() const { return part_.has_value(); }
    // The part being filled, for the stepper to append to.
    RowSet &rows() { return *part_; }
    // Counts a value of `bytes`; throws ResultTooLarge once they pass the bound.
    void count(qsizetype bytes)
    {
        if (!size_.take(bytes))
            size_.fail();
    }
    // After each row: hands the part over once it holds partBytes.
    void endRow()
    {
        if (partBytes_ > 0 && size_.size() - handedAt_ >= partBytes_)
            handOver();
    }
    // Hands over what rows are left; no rows may follow.
    void finish();

private:
    void handOver();
    RowSet newPart(RowSet part, qsizetype rowsBefore) const;

    RowSink &sink_;
    ResultBound size_;
    qsizetype partBytes_;
    qsizetype handedAt_ = 0; // the size when the last part went
    std::optional<RowSet> part_;
};

} // namespace kalvo::db
