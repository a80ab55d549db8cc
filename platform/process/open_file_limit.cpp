/*
 * Lifts the soft limit as far as a process without privileges may; on failure the old limit stays.
 */
#include "platform/process/open_file_limit.h"

#include <sys/resource.h>

namespace kalvo::process {

void RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace kalvo::process
