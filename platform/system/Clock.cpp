/*
 * Takes its readings from one monotonic clock, so changes to the wall clock do not move them, and
 * offers the same functions through IClock.
 */
#include "platform/system/Clock.h"

#include <cerrno>
#include <ctime>

namespace platform
{
namespace
{
int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

class SystemClockImpl final : public IClock
{
public:
    int64_t Counter() override { return HighResCounter(); }
    int64_t Frequency() override { return HighResFrequency(); }
    void Sleep(uint32_t ms) override { SleepMs(ms); }
};
} // namespace

int64_t HighResCounter()
{
    return MonotonicNs();
}

int64_t HighResFrequency()
{
    return 1'000'000'000;
}

uint64_t TickCount64()
{
    return static_cast<uint64_t>(MonotonicNs() / 1'000'000);
}

void SleepMs(uint32_t ms)
{
    // 1500 ms becomes 1 s and 500,000,000 ns, since tv_nsec must stay below one second.
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
    // A signal ends nanosleep early with the unslept time in left, so each retry sleeps only the
    // rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR)
    {
    }
}

IClock& SystemClock()
{
    static SystemClockImpl clock;
    return clock;
}
} // namespace platform
