#pragma once

#include <cstdint>

namespace platform
{
// The high-resolution counter: the monotonic clock in nanoseconds. Never wraps.
int64_t HighResCounter();
// Counts of HighResCounter per second (1,000,000,000).
int64_t HighResFrequency();
// Milliseconds since an arbitrary start, 64-bit so that it never wraps.
uint64_t TickCount64();
// Sleeps the calling thread for at least ms milliseconds.
void SleepMs(uint32_t ms);

// The clock the main loop reads and sleeps on; tests inject their own.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// The real clock over the functions above. Any thread may use it.
IClock& SystemClock();
} // namespace platform
