#pragma once
// How long a test waits for something that must happen (a reply, a close,
// a log line, a process's end) before it counts it as missing. The wait
// ends as soon as the thing happens, so only a failing test waits this
// long; it is long enough for a machine whose every core is busy with other
// work (load average 40).

namespace kalvo::test {

inline constexpr int kPatienceMs = 60000;

} // namespace kalvo::test
