/*
 * Checks the parsers for the kernel's memory figures and the distribution's name on fixed texts,
 * then asks the running machine through the same interface. The fixed texts give exact results; on
 * the real machine just the relations between the figures can be tested.
 */
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using platform::MemoryStatus;

constexpr const char* kMemInfo = "MemTotal:       24680236 kB\n"
                                 "MemFree:        19442284 kB\n"
                                 "MemAvailable:   23333948 kB\n"
                                 "Buffers:          123456 kB\n"
                                 "SwapCached:            0 kB\n"
                                 "SwapTotal:       1000000 kB\n"
                                 "SwapFree:         900000 kB\n";

TEST(SystemInfo, MemoryFiguresFromMemInfo)
{
    MemoryStatus status;
    ASSERT_TRUE(platform::ParseMemInfo(kMemInfo, status));
    EXPECT_EQ(status.totalPhysical, 24680236ull * 1024);
    // MemAvailable is taken over MemFree; the sample gives them different values so that a mix-up
    // shows.
    EXPECT_EQ(status.freePhysical, 23333948ull * 1024);
    // Virtual memory is main memory plus swap: 24680236 + 1000000 = 25680236 kB, turned into
    // bytes. The free figure adds MemAvailable and SwapFree in the same way.
    EXPECT_EQ(status.totalVirtual, (24680236ull + 1000000ull) * 1024);
    EXPECT_EQ(status.freeVirtual, (23333948ull + 900000ull) * 1024);
}

TEST(SystemInfo, MemInfoVariants)
{
    struct Case
    {
        const char* name;
        const char* text;
        // When false, the text has no usable MemTotal and the figures are expected to be zero.
        bool ok;
        uint64_t total;
        uint64_t free;
        uint64_t totalVirtual;
    };
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // Sizes are in kB, so 100 kB gives 102400 bytes. A number too large is held at the greatest
    // whole count of kB that fits in 64 bits, and adding 5 kB of swap to it stops at kMax instead
    // of wrapping round to a small sum.
    const Case cases[] = {
        {"an old kernel without MemAvailable", "MemTotal: 100 kB\nMemFree: 40 kB\n", true, 102400, 40960,
         102400},
        {"no swap lines", "MemTotal: 8 kB\nMemAvailable: 2 kB\n", true, 8192, 2048, 8192},
        {"a line that only starts like the key", "MemTotalX: 5 kB\nMemTotal: 6 kB\n", true, 6144, 0, 6144},
        {"no MemTotal", "MemFree: 40 kB\n", false, 0, 0, 0},
        {"MemTotal without a number", "MemTotal: kB\n", false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
        {"a number too large for bytes", "MemTotal: 99999999999999999999999999 kB\nSwapTotal: 5 kB\n", true,
         kMax / 1024 * 1024, 0, kMax},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that no figure is left over from the one before.
        MemoryStatus status;
        EXPECT_EQ(platform::ParseMemInfo(c.text, status), c.ok);
        EXPECT_EQ(status.totalPhysical, c.total);
        EXPECT_EQ(status.freePhysical, c.free);
        EXPECT_EQ(status.totalVirtual, c.totalVirtual);
    }
}

TEST(SystemInfo, DistributionNameFromOsRelease)
{
    struct Case
    {
        const char* text;
        const char* name;
    };
    // PRETTY_NAME wins over NAME, which is the fallback. Either kind of quote is removed,
    // backslash escapes are resolved, and a missing closing quote still gives the text.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single quoted'\n", "Single quoted"},
        {"PRETTY_NAME=Bare\n", "Bare"},
        {"PRETTY_NAME=\"Escaped \\\"quote\\\" and \\\\ back\"\n", "Escaped \"quote\" and \\ back"},
        {"NAME=Fallback\nVERSION=1\n", "Fallback"},
        {"ID=none\n", ""},
        {"PRETTY_NAME=\"unterminated", "unterminated"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ParseOsReleaseName(c.text), c.name) << c.text;
}

TEST(SystemInfo, TheRunningMachineAnswers)
{
    const platform::ISystemInfo& info = platform::LocalSystemInfo();
    EXPECT_FALSE(info.KernelRelease().empty());
    MemoryStatus status;
    ASSERT_TRUE(info.ReadMemoryStatus(status));
    EXPECT_GT(status.totalPhysical, 0u);
    EXPECT_LE(status.freePhysical, status.totalPhysical);
    EXPECT_GE(status.totalVirtual, status.totalPhysical);
}
} // namespace
