/*
 * Measures two sides of a memory ratio: the bytes of the values a client read, and the peak growth
 * of the heap during some work. MeasuringData adds up the first as result sets pass through it.
 * PeakHeapGrowth finds the second by sampling the whole process, so whatever other threads
 * allocate meanwhile counts too.
 */
#include "bench/reports/report_memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <malloc.h>
#include <thread>

namespace kalvo::bench {
namespace {

qint64 HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd); // small blocks and mapped ones
}

// Counts without building a converted copy: "A其" gives 1 + 3 = 4.
qint64 Utf8Size(QStringView text)
{
    qint64 bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3; // a pair makes 4
    return bytes;
}

qint64 ValueBytes(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return Utf8Size(*static_cast<const QString *>(value.constData()));
    if (value.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(value.constData())->size();
    return 8;
}

} // namespace

db::RowSet MeasuringData::open(int provider, const QString &sql)
{
    db::RowSet rows = RecordingData::open(provider, sql);
    if (!counting)
        return rows;
    for (qsizetype row = 0; row < rows.size(); ++row)
        for (const QVariant &value : rows.values(row))
            valueBytes += ValueBytes(value);
    return rows;
}

qint64 PeakHeapGrowth(const std::function<void()> &work)
{
    const qint64 before = HeapInUse();
    std::atomic<qint64> peak = before;
    std::atomic<bool> done = false;
    const auto note = [&peak] {
        const qint64 now = HeapInUse();
        // A failed exchange reloads seen, so the loop ends once the peak is stored or another
        // thread has noted a higher one.
        for (qint64 seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
    };
    std::thread sampler([&] {
        while (!done) {
            note();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    work();
    // Catches what is still held at the end, even if the work was shorter than one sampling pause.
    note();
    // Must come before the join, as the sampler loops until it is set.
    done = true;
    sampler.join();
    return peak - before;
}

} // namespace kalvo::bench
