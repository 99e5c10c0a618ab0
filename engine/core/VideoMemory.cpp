/*
 * Counts bytes in use and their peak in two atomics, with compare-exchange loops in place of a
 * lock.
 */
#include "engine/core/VideoMemory.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> g_used{0};
std::atomic<uint32_t> g_peak{0};
} // namespace

void VideoMemoryAdd(uint32_t bytes)
{
    uint32_t now = g_used.fetch_add(bytes) + bytes;
    uint32_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a peak at
    // least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now))
    {
    }
}

void VideoMemoryRemove(uint32_t bytes)
{
    // Never below zero: a release counted twice must not wrap the count.
    uint32_t used = g_used.load();
    while (!g_used.compare_exchange_weak(used, used > bytes ? used - bytes : 0))
    {
    }
}

uint32_t VideoMemoryUsed()
{
    return g_used.load();
}

uint32_t VideoMemoryPeak()
{
    return g_peak.load();
}

void VideoMemoryReset()
{
    g_used.store(0);
    g_peak.store(0);
}
