/*
 * Adjusts glibc's allocator for the whole process, not for one thread.
 */
#include "platform/process/memory_tuning.h"

#include <malloc.h>

namespace kalvo::process {

void RetainFreedMemory()
{
    // Setting a threshold also stops glibc from adjusting them by itself, so both are set.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

void RetainLittleFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
}

void GiveBackFreedMemory()
{
    malloc_trim(0);
}

} // namespace kalvo::process
