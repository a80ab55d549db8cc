#pragma once
// The client's memory for a report against the size of what it read: the
// peak growth of the heap in use while the report runs (mallinfo2, sampled
// on a thread of its own) over the bytes of the values the server answered
// (a text's UTF-8 bytes, 8 per number; NULL counts nothing).

#include "bench/support/client_side.h"

#include <functional>

namespace kalvo::bench {

// RecordingData that also adds up the bytes of the values each open answers while `counting`.
class MeasuringData : public RecordingData
{
public:
    using RecordingData::RecordingData;
    db::RowSet open(int provider, const QString &sql) override;
    bool counting = false;
    qint64 valueBytes = 0;
};

// The most the heap in use grew over its size before while `work` ran.
qint64 PeakHeapGrowth(const std::function<void()> &work);

} // namespace kalvo::bench
