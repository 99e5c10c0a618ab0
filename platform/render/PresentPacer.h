#pragma once

#include <cstdint>

namespace platform
{
// Spaces presents one display refresh apart: the caller asks how long to wait before
// each present, sleeps that long and presents. A present that comes late waits for
// nothing; late by less than a refresh, the following slot keeps the rhythm, so the
// rate stays the display's; later than that, it starts a new rhythm and never catches
// up with a burst. Times in nanoseconds of a monotonic clock.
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
