#pragma once
// Timing ours against a baseline in one process: the best of several rounds
// of each, run in turns after a warm-up, so that both see the same caches.

#include <functional>

namespace kalvo::bench {

// Baseline time over ours (higher is better).
double Ratio(const std::function<void()> &ours, const std::function<void()> &baseline, int rounds = 5);

} // namespace kalvo::bench
