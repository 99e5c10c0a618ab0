/*
 * Checks the byte layout in which CPlayerSettings stores itself and what its reader accepts and
 * refuses. Records are built by hand, one 32-bit word per number, so the expected bytes do not
 * come from the writer under test. The fixture takes both directions through a real file in a
 * temporary directory: one helper returns the bytes a record writes, the other feeds bytes to Read
 * and hands back its verdict. Three counted weapon lists stand between four leading and three
 * closing words, so a wrong count or a missing word shifts all that follows it.
 */
#include "game/player/PlayerSettings.h"

#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace
{
using testsupport::TempDir;

// Little-endian 32-bit words, as a hand-written record.
std::string Words(std::initializer_list<int64_t> words)
{
    std::string bytes;
    // The 64-bit parameter takes both 0xFFFFFFFF and -1 without a narrowing error, and both come
    // out as four FF bytes. The low byte goes first: 12345, which is 0x3039, becomes 39 30 00 00.
    for (int64_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((static_cast<uint64_t>(word) >> shift) & 0xFF));
    return bytes;
}

// lives 2, health 180, shield 40, total 12345; two primaries (current 1), one
// secondary, two items (current 1); level 1, difficulty 2, saves left 2.
const std::string kFixture = Words({2, 180, 40, 12345,              //
                                    2, 3,   2,  5000,  1,  0, 0, 1, // primaries, current primary
                                    1, 9,   12, 0,                  // secondaries
                                    2, 14,  3,  0,     16, 1, 0, 1, // items, current item
                                    1, 2,   2});

// Holds the same values as kFixture in object form, so the two must be changed together. A primary
// entry reads id, level, upgrade timer: {3, 2, 5000} is weapon 3 at level 2 with 5000 on its
// timer.
CPlayerSettings FixtureRecord()
{
    CPlayerSettings s;
    s.m_lives = 2;
    s.m_health = 180;
    s.m_shield = 40;
    s.m_totalScore = 12345;
    s.m_primaryWeapons = {{3, 2, 5000}, {1, 0, 0}};
    s.m_currentPrimary = 1;
    s.m_secondaryWeapons = {{9, 12, 0}};
    s.m_itemWeapons = {{14, 3, 0}, {16, 1, 0}};
    s.m_currentItem = 1;
    s.m_levelIndex = 1;
    s.m_difficulty = 2;
    s.m_savesLeft = 2;
    return s;
}

// Google Test builds a new fixture object for each test, so the fixed file names below are reused
// only within one test.
class PlayerSettingsTest : public ::testing::Test
{
protected:
    std::string WriteRecord(CPlayerSettings& record)
    {
        const std::string path = m_dir.File("out.dat");
        {
            // The inner block destroys the file object before the path is read back; bytes still
            // waiting in a buffer would otherwise be missing from the result.
            CGameFile file(path.c_str(), "wb");
            // EXPECT, not ASSERT: the fatal macros return without a value and so do not compile in
            // a function that returns one.
            EXPECT_TRUE(record.Write(&file));
        }
        return TempDir::ReadAll(path);
    }

    // Returns Read's own verdict and leaves in the record whatever was read before a failure,
    // which the truncation test looks at.
    bool ReadBytes(const std::string& bytes, CPlayerSettings& record)
    {
        const std::string path = m_dir.File("in.dat");
        TempDir::WriteAll(path, bytes);
        CGameFile file(path.c_str(), "rb");
        return record.Read(&file);
    }

    TempDir m_dir;
};

TEST_F(PlayerSettingsTest, DefaultsAndSavesLeftByDifficulty)
{
    CPlayerSettings s;
    EXPECT_EQ(s.m_lives, 3);
    EXPECT_EQ(s.m_health, 250);
    EXPECT_EQ(s.m_difficulty, 1);
    EXPECT_EQ(s.m_savesLeft, 0);
    ASSERT_EQ(s.m_primaryWeapons.size(), 1u);
    EXPECT_EQ(s.m_primaryWeapons[0], (CWeaponEntry{1, 0, 0}));
    EXPECT_TRUE(s.m_secondaryWeapons.empty());
    EXPECT_TRUE(s.m_itemWeapons.empty());
    // Difficulties 0 and 1 both give -1, difficulty 2 gives 2. The 0 checked above is neither: a
    // new record has it until ResetSavesLeft is called.
    for (auto [difficulty, saves] : {std::pair{0, -1}, std::pair{1, -1}, std::pair{2, 2}})
    {
        s.m_difficulty = difficulty;
        s.ResetSavesLeft();
        EXPECT_EQ(s.m_savesLeft, saves) << difficulty;
    }
}

TEST_F(PlayerSettingsTest, WritesTheHandWrittenRecordAndReadsItBack)
{
    CPlayerSettings record = FixtureRecord();
    EXPECT_EQ(WriteRecord(record), kFixture);

    CPlayerSettings read;
    // The target starts with the default basic gun in its primary list, so equality also shows
    // that reading replaces that list instead of adding to it.
    ASSERT_TRUE(ReadBytes(kFixture, read));
    EXPECT_EQ(read, record);

    // No items: I = 0 and no current-item word.
    record.m_itemWeapons.clear();
    record.m_currentItem = 0;
    // After the secondary entry 9, 12, 0 come the item count 0 and at once level 1, difficulty 2,
    // saves 2. Writer and reader must agree on the left-out index, or the reader would take it for
    // the level.
    EXPECT_EQ(WriteRecord(record),
              Words({2, 180, 40, 12345, 2, 3, 2, 5000, 1, 0, 0, 1, 1, 9, 12, 0, 0, 1, 2, 2}));
}

TEST_F(PlayerSettingsTest, EmptyPrimaryListReadsBackAsTheBasicGun)
{
    CPlayerSettings record = FixtureRecord();
    record.m_primaryWeapons.clear();
    const std::string bytes = WriteRecord(record);
    // Offset 16 is the end of the four leading words. The fixture's current primary, 1, is not
    // written for an empty list, so the secondary count follows the zero directly.
    EXPECT_EQ(bytes.substr(16, 8), Words({0, 1})); // P = 0, then S = 1 at once
    CPlayerSettings read;
    ASSERT_TRUE(ReadBytes(bytes, read));
    ASSERT_EQ(read.m_primaryWeapons.size(), 1u);
    EXPECT_EQ(read.m_primaryWeapons[0], (CWeaponEntry{1, 0, 0}));
    EXPECT_EQ(read.m_currentPrimary, 0);
    // The items lie behind the missing index word, so their equality shows that the reader skipped
    // it too and stayed in step.
    EXPECT_EQ(read.m_itemWeapons, record.m_itemWeapons);
}

TEST_F(PlayerSettingsTest, EveryTruncationFailsKeepingWhatWasRead)
{
    // The fixture has 27 words, 108 bytes, so the cuts run from 0 to 107 and fall inside words as
    // well as between them.
    for (size_t cut = 0; cut < kFixture.size(); ++cut)
    {
        CPlayerSettings read;
        EXPECT_FALSE(ReadBytes(kFixture.substr(0, cut), read)) << cut;
        if (cut >= 4)
        {
            // A new record has 3 lives, so the 2 can only come from the file. Below four bytes the
            // first word is incomplete and nothing is claimed about it.
            EXPECT_EQ(read.m_lives, 2) << cut;
        }
    }
}

TEST_F(PlayerSettingsTest, HostileRecordsFail)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string head = Words({3, 250, 0, 0});
    const std::string tail = Words({0, 0, 0, 1, 0}); // S = 0, I = 0, level 0, difficulty 1, saves 0
    // Behind the head come the primary count, then id, level and timer of each entry, then the
    // current index. An entry takes 12 bytes, so a count of 0x7FFFFFFF stands for more than 25 GB
    // in a file of a few dozen bytes.
    const Case cases[] = {
        {"primary count beyond the file", head + Words({0x7FFFFFFF, 1, 0, 0, 0}) + tail},
        {"primary count of 4 G entries", head + Words({0xFFFFFFFF, 1, 0, 0, 0}) + tail},
        {"secondary count beyond the file",
         head + Words({1, 1, 0, 0, 0, 1000, 8, 1, 0}) + Words({0, 0, 1, 0})},
        {"weapon id 0", head + Words({1, 0, 0, 0, 0}) + tail},
        {"secondary id as a primary", head + Words({1, 8, 0, 0, 0}) + tail},
        {"primary id as a secondary", head + Words({1, 1, 0, 0, 0, 1, 7, 5, 0}) + Words({0, 0, 1, 0})},
        {"item id 19 (enemies only)", head + Words({1, 1, 0, 0, 0, 0, 1, 19, 1, 0, 0}) + Words({0, 1, 0})},
        {"primary level 5", head + Words({1, 1, 5, 0, 0}) + tail},
        {"primary level -1", head + Words({1, 1, -1, 0, 0}) + tail},
        {"current primary past the list", head + Words({1, 1, 0, 0, 1}) + tail},
        {"current primary negative", head + Words({1, 1, 0, 0, -1}) + tail},
        {"current item past the list", head + Words({1, 1, 0, 0, 0, 0, 1, 14, 1, 0, 1}) + Words({0, 1, 0})},
        {"level index 3", head + Words({1, 1, 0, 0, 0, 0, 0, 3, 1, 0})},
        {"difficulty 3", head + Words({1, 1, 0, 0, 0, 0, 0, 0, 3, 0})},
        {"difficulty -1", head + Words({1, 1, 0, 0, 0, 0, 0, 0, -1, 0})},
    };
    for (const Case& c : cases)
    {
        CPlayerSettings read;
        EXPECT_FALSE(ReadBytes(c.bytes, read)) << c.what;
    }
    // The same frame with sound values reads: the cases fail for their one bad word.
    CPlayerSettings read;
    // The accepted values sit on the limits the rows above overstep: primary 7 at level 4 here,
    // then secondary 13, items 14 and 18, level index 2 and difficulty 2. Saves left may be -1.
    EXPECT_TRUE(ReadBytes(head + Words({1, 7, 4, 0, 0}) + tail, read));
    EXPECT_TRUE(
        ReadBytes(head + Words({1, 1, 0, 0, 0, 1, 13, 5, 0, 2, 14, 1, 0, 18, 1, 0, 1, 2, 2, -1}), read));
    EXPECT_EQ(read.m_itemWeapons.size(), 2u);
    EXPECT_EQ(read.m_savesLeft, -1);
}
} // namespace
