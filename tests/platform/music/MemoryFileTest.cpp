#include "platform/music/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace
{
using platform::music::MemoryFile;

TEST(MemoryFile, SeeksStayInsideTheBytes)
{
    const char bytes[10] = {};
    struct Case
    {
        int64_t start;
        int64_t offset;
        int origin;
        int result;
        int64_t position;
    } cases[] = {
        {0, 4, SEEK_SET, 0, 4},
        {0, 40, SEEK_SET, 0, 10},
        {5, -3, SEEK_SET, 0, 0},
        {5, 3, SEEK_CUR, 0, 8},
        {5, 30, SEEK_CUR, 0, 10},
        {5, -3, SEEK_CUR, 0, 2},
        {5, -30, SEEK_CUR, 0, 0},
        {5, INT64_MIN, SEEK_CUR, 0, 0},
        {5, INT64_MAX, SEEK_CUR, 0, 10},
        {2, -4, SEEK_END, 0, 10},
        {2, 0, 7, -1, 2},
    };
    for (const Case& c : cases)
    {
        MemoryFile file(bytes, sizeof bytes);
        file.Seek(c.start, SEEK_SET);
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
        EXPECT_EQ(file.Tell(), c.position) << c.offset << " from " << c.origin;
    }
}

TEST(MemoryFile, ReadsNoMoreThanIsLeft)
{
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    MemoryFile file(bytes, sizeof bytes);
    uint8_t out[8] = {};
    EXPECT_EQ(file.Read(out, 2, 1), 2u);
    EXPECT_EQ(file.Read(out, 1, 100), 3u);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(file.Read(out, 1, 1), 0u);
    file.Seek(0, SEEK_SET);
    EXPECT_EQ(file.Read(out, SIZE_MAX, 2), 5u) << "an overflowing size x count is cut to what is left";
}
} // namespace
