#include "platform/render/PresentPacer.h"

namespace platform
{
PresentPacer::PresentPacer(int refreshHz) : m_periodNs(1000000000LL / (refreshHz > 0 ? refreshHz : 60)) {}

int64_t PresentPacer::DelayBeforePresent(int64_t nowNs)
{
    if (!m_started || nowNs >= m_nextSlotNs + m_periodNs)
    {
        m_started = true;
        m_nextSlotNs = nowNs + m_periodNs;
        return 0;
    }
    if (nowNs >= m_nextSlotNs)
    {
        // Late by less than a refresh (a slow frame, a sleep that woke late): at once,
        // and the next slot stays on the rhythm, so that such delays do not add up and
        // lower the rate below the display's.
        m_nextSlotNs += m_periodNs;
        return 0;
    }
    const int64_t delay = m_nextSlotNs - nowNs;
    m_nextSlotNs += m_periodNs;
    return delay;
}
} // namespace platform
