/*
 * Builds small packs, writes them to files and checks that CAudioLibrary finds, reads and keeps
 * their records, and refuses damaged ones. The fixture fills one pack; a test opens it as written,
 * or takes its bytes, changes a few and writes those. The offsets used for that rest on the
 * layout: a 4-byte count, then 300-byte directory entries sorted without regard to case, each
 * starting with a 292-byte name and a 4-byte offset, then the records. Several tests run both
 * kinds of library, one reading on demand and one reading everything at open.
 */
#include "SoundTestSupport.h"

#include <cstring>

namespace
{
using soundtest::PackFile;

// Stores v lowest byte first, so 0x7FFFFFF0 becomes F0 FF FF 7F. The vector must already hold four
// bytes from `at`, as the index is not checked.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class AudioLibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Added out of order and in mixed case on purpose: the directory must come out as Alpha,
        // beta, Gamma, Z-Korvath. The damage cases below count on Alpha being entry 0 and beta
        // entry 1.
        pack.writer.Add("beta.ogg", SAudioRecord::kTypeOggVorbis, {1, 2, 3});
        pack.writer.Add("Gamma.wav", SAudioRecord::kTypeWav, {4, 5});
        pack.writer.Add("Alpha.wav", SAudioRecord::kTypeWav, {6});
        pack.writer.Add("Z-Korvath Menu.ogg", SAudioRecord::kTypeOggVorbis, {7, 8, 9, 10});
    }
    PackFile pack;
};

TEST_F(AudioLibraryTest, FindsEveryNameInAnyCaseAndReadsItsRecord)
{
    for (bool onDemand : {true, false})
    {
        CAudioLibrary library(onDemand);
        ASSERT_TRUE(library.Open(pack.Write().c_str()));
        EXPECT_EQ(library.GetEntryCount(), 4u);
        EXPECT_EQ(library.IsOpen(), onDemand) << "only a pack read on demand stays open";
        struct Case
        {
            const char* name;
            uint32_t type;
            std::vector<uint8_t> bytes;
        } cases[] = {
            {"Alpha.wav", 0, {6}},
            {"ALPHA.WAV", 0, {6}},
            {"BETA.ogg", 1, {1, 2, 3}},
            {"gamma.WAV", 0, {4, 5}},
            {"z-korvath menu.OGG", 1, {7, 8, 9, 10}},
        };
        for (const Case& c : cases)
        {
            SAudioRecord* record = library.GetRecord(c.name);
            ASSERT_NE(record, nullptr) << c.name;
            EXPECT_EQ(record->m_type, c.type) << c.name;
            ASSERT_EQ(record->m_size, c.bytes.size()) << c.name;
            EXPECT_EQ(0, std::memcmp(record->m_data.get(), c.bytes.data(), c.bytes.size())) << c.name;
            EXPECT_EQ(library.GetRecord(c.name), record) << "a record is read once and kept";
        }
    }
}

TEST_F(AudioLibraryTest, AnAbsentNameReadsNothing)
{
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(pack.Write().c_str()));
    // The file position is noted after opening; if it is unchanged at the end, no lookup went to
    // the file.
    const int32_t before = library.Tell();
    // Near misses on both sides of a real name: a search that compared only a prefix would accept
    // "Alpha.wa" or "Alpha.wavx".
    for (const char* name : {"Delta.wav", "", "Alpha.wa", "Alpha.wavx", "A"})
    {
        EXPECT_EQ(library.Find(name), nullptr) << name;
        EXPECT_EQ(library.GetRecord(name), nullptr) << name;
    }
    EXPECT_EQ(library.GetRecord(nullptr), nullptr);
    EXPECT_EQ(library.Find(std::string(5000, 'A').c_str()), nullptr)
        << "an over-long key is cut, not overflowed";
    EXPECT_EQ(library.Tell(), before);
}

TEST_F(AudioLibraryTest, AnEmptyPackOpensAndFindsNothing)
{
    // No entries is a valid pack, not a fault, so the search has to cope with an empty directory.
    PackFile empty;
    for (bool onDemand : {true, false})
    {
        CAudioLibrary library(onDemand);
        ASSERT_TRUE(library.Open(empty.Write().c_str()));
        EXPECT_EQ(library.GetEntryCount(), 0u);
        EXPECT_EQ(library.GetRecord("Alpha.wav"), nullptr);
    }
}

TEST_F(AudioLibraryTest, RefusesHostilePacksCleanly)
{
    const std::vector<uint8_t> good = pack.writer.Build();
    // 4 + 4 * 300 = 1204, where the records begin, Alpha's first. Its size field lies 4 bytes in.
    const size_t firstRecord = 4 + 4 * 300;
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"no count", [](std::vector<uint8_t>& b) { b.resize(3); }},
        {"count past the file", [](std::vector<uint8_t>& b) { Put32(b, 0, 5); }},
        {"huge count", [](std::vector<uint8_t>& b) { Put32(b, 0, 0xFFFFFFFFu); }},
        {"directory cut short", [&](std::vector<uint8_t>& b) { b.resize(4 + 300 * 3 + 10); }},
        {"names out of order", [](std::vector<uint8_t>& b) { b[4] = 'z'; }},
        {"the same name twice", [](std::vector<uint8_t>& b) { std::memcpy(&b[304], "ALPHA.wav", 10); }},
        {"offset past the end", [](std::vector<uint8_t>& b) { Put32(b, 4 + 292, 0x7FFFFFF0u); }},
        {"offset at the last byte",
         [](std::vector<uint8_t>& b) { Put32(b, 4 + 292, static_cast<uint32_t>(b.size() - 1)); }},
        {"size past the end", [&](std::vector<uint8_t>& b) { Put32(b, firstRecord + 4, 0xFFFFFFF0u); }},
    };
    for (const Case& c : cases)
    {
        // Each case damages a fresh copy, so one fault never hides another.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        PackFile file;
        const std::string path = file.WriteBytes(bytes);
        CAudioLibrary whole(false);
        EXPECT_FALSE(whole.Open(path.c_str())) << c.what;
        EXPECT_EQ(whole.GetEntryCount(), 0u) << c.what;
        EXPECT_EQ(whole.GetRecord("Alpha.wav"), nullptr) << c.what;
        // Read on demand, the directory's faults are found at open, a record's at its request.
        CAudioLibrary onDemand(true);
        // An open that fails here is a fair result too. When it succeeds, only Alpha may be
        // unreadable, and asking twice shows that a failed read is not kept as a record.
        if (onDemand.Open(path.c_str()))
        {
            EXPECT_EQ(onDemand.GetRecord("Alpha.wav"), nullptr) << c.what;
            EXPECT_EQ(onDemand.GetRecord("Alpha.wav"), nullptr) << c.what << " (and again)";
            EXPECT_NE(onDemand.GetRecord("beta.ogg"), nullptr) << c.what << ": the other records still read";
        }
    }
}

TEST_F(AudioLibraryTest, ANameWithoutItsZeroIsCutAtTheFieldsEnd)
{
    std::vector<uint8_t> bytes = pack.writer.Build();
    // The last entry ("Z-Korvath Menu.ogg") filled to all 292 bytes with 'z'.
    std::memset(&bytes[4 + 3 * 300], 'z', 292);
    PackFile file;
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(file.WriteBytes(bytes).c_str()));
    // The last byte of the field is given up for the terminator, so the stored name is 291 letters
    // long. Being all 'z', it still sorts last and the directory stays in order.
    EXPECT_NE(library.GetRecord(std::string(291, 'Z').c_str()), nullptr);
    EXPECT_NE(library.GetRecord("Alpha.wav"), nullptr);
}

TEST_F(AudioLibraryTest, OpeningAgainForgetsThePreviousPack)
{
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(pack.Write().c_str()));
    ASSERT_NE(library.GetRecord("Alpha.wav"), nullptr);
    PackFile other;
    other.writer.Add("Other.wav", 0, {1});
    ASSERT_TRUE(library.Open(other.Write().c_str()));
    EXPECT_EQ(library.GetRecord("Alpha.wav"), nullptr);
    EXPECT_NE(library.GetRecord("other.wav"), nullptr);
    // A failed open also empties the library: the pack from the open before it is gone, not kept
    // as a fallback.
    EXPECT_FALSE(library.Open("/nonexistent/pack.mvk"));
    EXPECT_EQ(library.GetRecord("other.wav"), nullptr);
}
} // namespace
