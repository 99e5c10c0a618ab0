#include "platform/render/PresentPacer.h"

namespace platform
{
PresentPacer::PresentPacer(int refreshHz) : m_periodNs(1000000000LL / (refreshHz > 0 ? refreshHz : 60)) {}

int64_t PresentPacer::DelayBeforePresent(int64_t nowNs)
{
    if (!m_started || nowNs >= m_nextSlotNs)
    {
        m_started = true;
        m_nextSlotNs = nowNs + m_periodNs;
        return 0;
    }
    const int64_t delay = m_nextSlotNs - nowNs;
    m_nextSlotNs += m_periodNs;
    return delay;
}
} // namespace platform
