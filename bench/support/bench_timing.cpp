#include "bench/support/bench_timing.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace kalvo::bench {

namespace {

// Short work runs more rounds: on a shared machine one side's round now and
// then runs half again as long, and a few rounds may catch no quiet one.
constexpr qint64 kLeastTimedPerSide = 2'000'000'000; // nanoseconds
constexpr int kMostRounds = 60;

qint64 Nanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// A side's best round and the time of all its rounds.
struct SideTimes {
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 total = 0;

    void add(qint64 nanoseconds)
    {
        best = std::min(best, nanoseconds);
        total += nanoseconds;
    }
};

} // namespace

double Ratio(const std::function<void()> &ours, const std::function<void()> &baseline, int rounds)
{
    ours();
    baseline();
    SideTimes our, base;
    for (int i = 0; i < rounds || (i < kMostRounds && std::min(our.total, base.total) < kLeastTimedPerSide); ++i) {
        our.add(Nanoseconds(ours));
        base.add(Nanoseconds(baseline));
    }
    if (qEnvironmentVariableIsSet("KALVO_BENCH_TIMES"))
        std::fprintf(stderr, "best round: ours %.2f ms, baseline %.2f ms\n", double(our.best) / 1e6,
                     double(base.best) / 1e6);
    return double(base.best) / double(our.best);
}

} // namespace kalvo::bench
