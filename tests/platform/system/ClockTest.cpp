/*
 * Checks that the clocks move on by the time slept and agree on their frequency.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace
{
TEST(Clock, MonotonicAndSleepsAtLeastAsLongAsAsked)
{
    EXPECT_EQ(platform::HighResFrequency(), 1'000'000'000);
    const int64_t before = platform::HighResCounter();
    const uint64_t ticksBefore = platform::TickCount64();
    platform::SleepMs(5);
    // At 10^9 counts a second, 5 ms are 5,000,000 counts.
    EXPECT_GE(platform::HighResCounter() - before, 5'000'000);
    EXPECT_GE(platform::TickCount64() - ticksBefore, 4u);
    EXPECT_EQ(platform::SystemClock().Frequency(), platform::HighResFrequency());
}
} // namespace
