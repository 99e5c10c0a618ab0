/*
 * Checks the byte layout of a single slot file against bytes put together by hand, independently
 * of the code that writes slots. Words and Text build the pieces, kFixture joins them into a valid
 * file, and ExpectFixtureValues states what it must read as. The fixture class passes bytes
 * through a real file in both directions. Damaged input is made by changing counts or cutting
 * kFixture short, and a failed read must leave the slot unchanged.
 */
#include "frontend/persist/SaveSlot.h"

#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace
{
using testsupport::TempDir;

// Writes each value as four bytes, lowest first: 180 becomes B4 00 00 00 and -5 becomes FB FF FF
// FF. The cast to unsigned comes before the shift, so negative values keep their two's complement
// bits.
std::string Words(std::initializer_list<int64_t> words)
{
    std::string bytes;
    for (int64_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((static_cast<uint64_t>(word) >> shift) & 0xFF));
    return bytes;
}

// A count followed by that many bytes. The count includes a zero only if the string holds one: 10
// for kName, 9 for a plain "game3.dat".
std::string Text(const std::string& text)
{
    return Words({static_cast<int64_t>(text.size())}) + text;
}

const std::string kName = std::string("game3.dat", 10);                  // with its zero
const std::string kDate = std::string("Mon Jan  1 10:00:00 2024\n", 26); // asctime form + zero
// Each weapon list is a count followed by three words per entry. The primaries and the items are
// followed by their current index, the secondaries are not. That makes 27 words, or 108 bytes.
const std::string kRecord = Words({2, 180, 40, 12345,                    // lives ... total
                                   2, 3,   2,  5000,  1,  0, 0, 1,       // primaries, current
                                   1, 9,   12, 0,                        // secondaries
                                   2, 14,  3,  0,     16, 1, 0, 1,       // items, current
                                   1, 2,   2});                          // level, difficulty, saves
// 14 + 30 + 108 = 152 bytes. The pieces must be defined above this line, as they are initialised
// in that order.
const std::string kFixture = Text(kName) + Text(kDate) + kRecord;

void ExpectFixtureValues(const CSaveSlot& slot)
{
    EXPECT_FALSE(slot.m_empty);
    EXPECT_STREQ(slot.m_gameFile.Get(), "game3.dat");
    EXPECT_STREQ(slot.m_date.Get(), "Mon Jan  1 10:00:00 2024\n");
    const CPlayerSettings& p = slot.m_playerSettings;
    EXPECT_EQ(p.m_lives, 2);
    EXPECT_EQ(p.m_health, 180);
    EXPECT_EQ(p.m_shield, 40);
    EXPECT_EQ(p.m_totalScore, 12345);
    EXPECT_EQ(p.m_primaryWeapons, (std::vector<CWeaponEntry>{{3, 2, 5000}, {1, 0, 0}}));
    EXPECT_EQ(p.m_currentPrimary, 1);
    EXPECT_EQ(p.m_secondaryWeapons, (std::vector<CWeaponEntry>{{9, 12, 0}}));
    EXPECT_EQ(p.m_itemWeapons, (std::vector<CWeaponEntry>{{14, 3, 0}, {16, 1, 0}}));
    EXPECT_EQ(p.m_currentItem, 1);
    EXPECT_EQ(p.m_levelIndex, 1);
    EXPECT_EQ(p.m_difficulty, 2);
    EXPECT_EQ(p.m_savesLeft, 2);
}

class SaveSlotTest : public ::testing::Test
{
protected:
    // False means that the file did not open or that the slot refused its contents.
    bool ReadBytes(const std::string& bytes, CSaveSlot& slot)
    {
        TempDir::WriteAll(path, bytes);
        CGameFile file(path.c_str(), "rb");
        return file.IsOpen() && slot.Read(file);
    }

    // The inner block destroys the file object before the bytes are read back, so nothing is still
    // waiting in a buffer.
    std::string WriteSlot(CSaveSlot& slot)
    {
        {
            CGameFile file(path.c_str(), "wb");
            EXPECT_TRUE(slot.Write(file));
        }
        return TempDir::ReadAll(path);
    }

    // Must stay above path, whose initialiser uses it; members are initialised in the order of
    // declaration.
    TempDir dir;
    std::string path = dir.File("slot3.dat");
};

TEST_F(SaveSlotTest, ReadsTheHandMadeSlotFileAndWritesTheSameBytesFromFreshTexts)
{
    CSaveSlot read;
    ASSERT_TRUE(ReadBytes(kFixture, read));
    ExpectFixtureValues(read);

    // Texts set by the save menu carry their zero, as in the fixture.
    CSaveSlot fresh;
    fresh.m_empty = false;
    fresh.m_gameFile = "game3.dat";
    fresh.m_date = "Mon Jan  1 10:00:00 2024\n";
    fresh.m_playerSettings = read.m_playerSettings;
    EXPECT_EQ(WriteSlot(fresh), kFixture);

    // Texts read back are written without their zero; the values stay the same.
    const std::string again = WriteSlot(read);
    // Name and date each lose their zero byte, so 152 bytes become 150.
    EXPECT_EQ(again.size(), kFixture.size() - 2);
    CSaveSlot reread;
    ASSERT_TRUE(ReadBytes(again, reread));
    ExpectFixtureValues(reread);
}

TEST_F(SaveSlotTest, NamesWithoutTheirZeroAndEmptyTextsReadAsText)
{
    CSaveSlot slot;
    // The date is only a negative count with no bytes after it. It reads as no text, and the
    // record must be found directly behind it.
    ASSERT_TRUE(ReadBytes(Text("game3.dat") + Words({-5}) + kRecord, slot));
    EXPECT_STREQ(slot.m_gameFile.Get(), "game3.dat");
    EXPECT_EQ(slot.m_gameFile.Length(), 9);
    EXPECT_EQ(slot.m_date.Get(), nullptr);
    EXPECT_FALSE(slot.m_empty);
}

TEST_F(SaveSlotTest, DamagedFilesFailAndLeaveTheSlotAsItWas)
{
    const std::string withoutRecord = Text(kName) + Text(kDate);
    // Counts come from the file and must be checked against what is left of it. In the primary
    // count case, 0x10000000 entries of 12 bytes would be 3221225472 bytes, more than a signed
    // 32-bit size can hold.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"name count past the end", Words({1000}) + "game3.dat"},
        {"huge name count", Words({0x7FFFFFFF}) + kName},
        {"huge date count", Text(kName) + Words({0x7FFFFFFF}) + kDate},
        {"primary count past the end", withoutRecord + Words({3, 250, 0, 0, 0x10000000, 1, 0, 0})},
        {"item count past the end", withoutRecord + Words({3, 250, 0, 0, 0, 0, 0x7FFFFFFF, 14, 1, 0})},
        {"weapon id outside its list", withoutRecord + Words({3, 250, 0, 0, 1, 14, 0, 0, 0, 0, 0, 0, 1, 0})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSaveSlot slot;
        // A marker in an otherwise default slot: a read that stored the name before it failed
        // would replace it.
        slot.m_gameFile = "keep.dat";
        EXPECT_FALSE(ReadBytes(c.bytes, slot));
        EXPECT_TRUE(slot.m_empty);
        EXPECT_STREQ(slot.m_gameFile.Get(), "keep.dat");
        EXPECT_EQ(slot.m_playerSettings, CPlayerSettings());
    }
    // Cut anywhere before its last byte, the file fails and a full slot keeps its values.
    CSaveSlot full;
    ASSERT_TRUE(ReadBytes(kFixture, full));
    // Tries every length from 0, the empty file, to 151. The same slot is used throughout, so a
    // value spoiled by one cut would be noticed at once.
    for (size_t cut = 0; cut < kFixture.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(ReadBytes(kFixture.substr(0, cut), full));
        ExpectFixtureValues(full);
    }
}

TEST_F(SaveSlotTest, MakeEmptyRestoresTheDefaults)
{
    CSaveSlot slot;
    ASSERT_TRUE(ReadBytes(kFixture, slot));
    slot.MakeEmpty();
    EXPECT_TRUE(slot.m_empty);
    EXPECT_EQ(slot.m_gameFile.Get(), nullptr);
    EXPECT_EQ(slot.m_date.Get(), nullptr);
    EXPECT_EQ(slot.m_playerSettings, CPlayerSettings());
    // Here the slot has no picture at all; the "EmptySave" picture is there only after the
    // manager's LoadAll.
    EXPECT_EQ(slot.m_thumbnail.m_pFirstFrame, nullptr);
}
} // namespace
