/*
 * Checks the pack's byte layout and its name rules: a count, then 300-byte directory entries in
 * case-blind name order, then the records in that same order. Numbers are read straight from the
 * built bytes.
 */
#include "tools/AudioPackWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    // Lowest byte first. The top byte is widened to unsigned before the shift, since 0x80 or more
    // moved up 24 bits does not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(AudioPackWriter, WritesSortedDirectoryAndRecordsBackToBack)
{
    tools::AudioPackWriter writer;
    ASSERT_TRUE(writer.Add("beta.ogg", tools::AudioPackWriter::kTypeOggVorbis, {1, 2, 3}));
    ASSERT_TRUE(writer.Add("Gamma.wav", tools::AudioPackWriter::kTypeWav, {4}));
    ASSERT_TRUE(writer.Add("Alpha.wav", tools::AudioPackWriter::kTypeWav, {}));
    const std::vector<uint8_t> pack = writer.Build();

    ASSERT_EQ(pack.size(), 4u + 3 * 300 + (8 + 0) + (8 + 3) + (8 + 1));
    EXPECT_EQ(U32At(pack, 0), 3u);
    const char* expected[] = {"Alpha.wav", "beta.ogg", "Gamma.wav"};
    const uint32_t sizes[] = {0, 3, 1};
    const uint32_t types[] = {0, 1, 0};
    // The first record follows the directory, at 904. Each takes 8 bytes of type and size plus its
    // data, so the next ones start at 912 and 923.
    uint32_t offset = 4 + 3 * 300;
    for (size_t i = 0; i < 3; ++i)
    {
        const size_t entry = 4 + 300 * i;
        EXPECT_STREQ(reinterpret_cast<const char*>(&pack[entry]), expected[i]);
        EXPECT_EQ(pack[entry + 291], 0);
        EXPECT_EQ(U32At(pack, entry + 292), offset);
        EXPECT_EQ(U32At(pack, entry + 296), 0u);
        EXPECT_EQ(U32At(pack, offset), types[i]);
        EXPECT_EQ(U32At(pack, offset + 4), sizes[i]);
        offset += 8 + sizes[i];
    }
}

TEST(AudioPackWriter, RefusesNamesThatDoNotFitOrRepeat)
{
    tools::AudioPackWriter writer;
    // The name field has 292 bytes and its last must stay zero, so 291 characters is the longest
    // name.
    EXPECT_TRUE(writer.Add(std::string(291, 'a'), 0, {}));
    EXPECT_FALSE(writer.Add(std::string(292, 'b'), 0, {}));
    EXPECT_TRUE(writer.Add("Click.wav", 0, {}));
    EXPECT_FALSE(writer.Add("CLICK.WAV", 0, {}));
    EXPECT_EQ(U32At(writer.Build(), 0), 2u);
}

TEST(AudioPackWriter, OrdersLikeTheRuntimeCaseBlindCompare)
{
    // Letters fold to lower case, so '_' (0x5F) sorts before 'a' (0x61), not after 'A' (0x41).
    EXPECT_LT(tools::CompareNoCase("A_b", "Aab"), 0);
    EXPECT_LT(tools::CompareNoCase("abc", "ABCD"), 0);
    EXPECT_EQ(tools::CompareNoCase("RICO3.wav", "rico3.WAV"), 0);
}
} // namespace
