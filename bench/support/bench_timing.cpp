#include "bench/support/bench_timing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

namespace kalvo::bench {

namespace {

qint64 Nanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

} // namespace

double Ratio(const std::function<void()> &ours, const std::function<void()> &baseline, int rounds)
{
    ours();
    baseline();
    qint64 best = std::numeric_limits<qint64>::max(), bestBaseline = best;
    for (int i = 0; i < rounds; ++i) {
        best = std::min(best, Nanoseconds(ours));
        bestBaseline = std::min(bestBaseline, Nanoseconds(baseline));
    }
    return double(bestBaseline) / double(best);
}

} // namespace kalvo::bench
