#include "platform/freememory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    // Fixed thresholds: the C library would otherwise raise them after the first large block is
    // freed and keep every later one of that size.
    constexpr int Threshold = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, Threshold);
    mallopt(M_TRIM_THRESHOLD, Threshold);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
