#pragma once

#include <cstdint>

namespace platform
{
// Spaces presents at least one display refresh apart: the caller asks how long to
// wait before each present, sleeps that long and presents. A present that comes late
// waits for nothing and starts a new slot. Times in nanoseconds of a monotonic clock.
class PresentPacer
{
public:
    // refreshHz of 0 or less counts as 60.
    explicit PresentPacer(int refreshHz);

    // Nanoseconds to wait before presenting at now.
    int64_t DelayBeforePresent(int64_t nowNs);
    int64_t PeriodNs() const { return m_periodNs; }

private:
    int64_t m_periodNs;
    int64_t m_nextSlotNs = 0;
    bool m_started = false;
};
} // namespace platform
