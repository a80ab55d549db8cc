#pragma once
// Timing ours against a baseline in one process: the best round of each, run
// in turns after a warm-up of each, so that both see the same caches; at
// least `rounds` rounds, and more (up to 60) until each side has run for two
// seconds in all, so that short work is judged on enough rounds. With
// KALVO_BENCH_TIMES set, each ratio's best round of each side goes to
// standard error.

#include <functional>

namespace kalvo::bench {

// Baseline time over ours (higher is better).
double Ratio(const std::function<void()> &ours, const std::function<void()> &baseline, int rounds = 5);

} // namespace kalvo::bench
