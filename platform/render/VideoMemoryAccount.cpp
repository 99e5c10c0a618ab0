/*
 * Tracks used bytes against a budget with atomics and no lock. Reserve and Return retry when
 * another thread changed the count, as a failed exchange reloads used.
 */
#include "platform/render/VideoMemoryAccount.h"

#include <cstdlib>

namespace platform
{
bool VideoMemoryAccount::Reserve(uint64_t bytes)
{
    uint64_t used = m_used.load();
    for (;;)
    {
        const uint64_t budget = m_budget.load();
        // The first test keeps budget - bytes from wrapping; comparing used + bytes instead could
        // overflow.
        if (bytes > budget || used > budget - bytes)
            return false;
        if (m_used.compare_exchange_weak(used, used + bytes))
            return true;
    }
}

void VideoMemoryAccount::Return(uint64_t bytes)
{
    uint64_t used = m_used.load();
    // Returning more than is used stops at 0 instead of wrapping.
    while (!m_used.compare_exchange_weak(used, used >= bytes ? used - bytes : 0))
    {
    }
}

uint32_t VideoMemoryAccount::Available() const
{
    const uint64_t budget = m_budget.load();
    const uint64_t used = m_used.load();
    // SetBudget can drop the budget below what is used; that counts as 0 left.
    const uint64_t left = used < budget ? budget - used : 0;
    return left > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(left);
}

uint64_t VideoMemoryAccount::DefaultBudget()
{
    const char* text = std::getenv("TARNIX_VIDEO_MEMORY_MB");
    if (text != nullptr && *text != '\0')
    {
        char* end = nullptr;
        const unsigned long long megabytes = std::strtoull(text, &end, 10);
        if (end != text && *end == '\0' && megabytes > 0 && megabytes <= 1000000)
            return megabytes * 1000000ull;
    }
    return 256000000ull;
}
} // namespace platform
