/*
 * Checks a set of cooperative-level flags, refusing unknown bits first and then testing the two
 * pairs.
 */
#include "platform/input/InputTypes.h"

namespace platform
{
bool IsValidCooperativeLevel(uint32_t flags)
{
    constexpr uint32_t known =
        kCoopExclusive | kCoopNonExclusive | kCoopForeground | kCoopBackground | kCoopNoWinKey;
    if ((flags & ~known) != 0)
        return false;
    // The outer != acts as exclusive or: 0x06 passes both tests, while 0x07 names both shares and
    // fails.
    const bool oneShare = ((flags & kCoopExclusive) != 0) != ((flags & kCoopNonExclusive) != 0);
    const bool oneFocus = ((flags & kCoopForeground) != 0) != ((flags & kCoopBackground) != 0);
    return oneShare && oneFocus;
}
} // namespace platform
