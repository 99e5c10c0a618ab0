/*
 * Holds the frame time's clock and a single pending request to leave time out, which a later
 * request overwrites and TakeLeftOutCounter hands over once.
 */
#include "engine/core/FrameClock.h"

#include "platform/system/Clock.h"

void CFrameClock::SetClock(platform::IClock* clock)
{
    m_pClock.store(clock, std::memory_order_release);
}

void CFrameClock::LeaveOutElapsed()
{
    platform::IClock* clock = m_pClock.load(std::memory_order_acquire);
    const int64_t counter = clock != nullptr ? clock->Counter() : platform::SystemClock().Counter();
    m_leftOutCounter.store(counter, std::memory_order_relaxed);
    // Raised after the counter is stored: the release here pairs with the acquire in
    // TakeLeftOutCounter, so a taker that sees the flag also sees the reading.
    m_leftOutPending.store(true, std::memory_order_release);
}

bool CFrameClock::TakeLeftOutCounter(int64_t& counter)
{
    if (!m_leftOutPending.exchange(false, std::memory_order_acquire))
        return false;
    counter = m_leftOutCounter.load(std::memory_order_relaxed);
    return true;
}

CFrameClock& FrameClock()
{
    static CFrameClock clock;
    return clock;
}
