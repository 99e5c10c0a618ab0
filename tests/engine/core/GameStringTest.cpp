/*
 * Covers CGameString in files and in memory, above all what its length counts. A string set from
 * text includes the closing zero, while one read from a file does not. In a file it is a 32-bit
 * count, lowest byte first, followed by that many bytes. The tests also keep two kinds of empty
 * apart: no buffer, where Get returns null, and a buffer that holds just the zero.
 */
#include "engine/core/GameString.h"
#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using testsupport::TempDir;

// Takes numbers so that zeros and bytes above 127 can be listed directly; a plain literal would
// end at its first zero.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

TEST(GameStringFileForm, SetFromTextWritesItsZeroAndReadBackDoesNot)
{
    TempDir dir;
    const std::string first = dir.File("first.bin");
    const std::string second = dir.File("second.bin");
    {
        CGameFile file(first.c_str(), "wb");
        CGameString abc("abc");
        ASSERT_TRUE(abc.Write(file));
    }
    // Count 4: three letters and the zero.
    EXPECT_EQ(TempDir::ReadAll(first), Bytes({4, 0, 0, 0, 'a', 'b', 'c', 0}));

    CGameString read;
    {
        CGameFile file(first.c_str(), "rb");
        ASSERT_TRUE(read.Read(file));
    }
    // The stored zero is dropped on reading, so the length goes from 4 to 3 while Get still
    // returns terminated text.
    EXPECT_EQ(read.Length(), 3);
    EXPECT_STREQ(read.Get(), "abc");
    {
        CGameFile file(second.c_str(), "wb");
        ASSERT_TRUE(read.Write(file));
    }
    // Writing what was read does not reproduce the file: the count is now 3 and no zero follows, 7
    // bytes instead of 8.
    EXPECT_EQ(TempDir::ReadAll(second), Bytes({3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST(GameStringFileForm, ReadCases)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ok;
        const char* text; // nullptr: no buffer
        // The number expected right after the string, which shows that Read consumed exactly its
        // own bytes; -1 skips the check.
        int32_t nextField;
    };
    // A count of zero or below is a valid empty string and uses up only its four bytes: FB FF FF
    // FF is -5, and the 9 behind it is read next. A count beyond the remaining bytes fails, even
    // 0x7FFFFFFF with 8 bytes left, and leaves no buffer.
    const Case cases[] = {
        {"zero count", Bytes({0, 0, 0, 0, 7, 0, 0, 0}), true, nullptr, 7},
        {"negative count", Bytes({0xFB, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}), true, nullptr, 9},
        {"count larger than the rest", Bytes({10, 0, 0, 0, 'a', 'b', 'c'}), false, nullptr, -1},
        {"hostile count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8}), false, nullptr, -1},
        {"truncated count", Bytes({3, 0}), false, nullptr, -1},
        {"without zero", Bytes({2, 0, 0, 0, 'h', 'i', 5, 0, 0, 0}), true, "hi", 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir::WriteAll(dir.File("s.bin"), c.bytes);
        CGameFile file(dir.File("s.bin").c_str(), "rb");
        // Starts with text, so the cases without a buffer also show that the old contents are
        // dropped, on failure as well.
        CGameString s("previous");
        EXPECT_EQ(s.Read(file), c.ok);
        if (c.text == nullptr)
            EXPECT_EQ(s.Get(), nullptr);
        else
            EXPECT_STREQ(s.Get(), c.text);
        if (c.nextField >= 0)
        {
            int32_t next = 0;
            ASSERT_TRUE(file.ReadI32(next));
            EXPECT_EQ(next, c.nextField);
        }
    }
}

TEST(GameString, SizesOfTheOperations)
{
    CGameString empty;
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.Get(), nullptr);

    CGameString abc("abc");
    EXPECT_EQ(abc.Length(), 4) << "a string set from text counts its zero";
    // Five letters and the zero make 6. Concat returns a new string and leaves abc as it was,
    // which the next line depends on.
    EXPECT_EQ(abc.Concat("de").Length(), 6);
    EXPECT_STREQ(abc.Concat(CGameString("de")).Get(), "abcde");
    EXPECT_STREQ(empty.ConcatChar('x').Get(), "x");
    EXPECT_EQ(empty.ConcatChar('x').Length(), 2);

    CGameString reserved;
    reserved.Reserve(5);
    EXPECT_EQ(reserved.Length(), 0) << "measured: no text yet";

    CGameString alloc;
    alloc.Alloc(3);
    // Alloc takes the requested size as the length, whereas Reserve above leaves it to the text
    // that is there.
    EXPECT_EQ(alloc.Length(), 3);
    alloc.Alloc(0);
    EXPECT_EQ(alloc.Get(), nullptr);

    CGameString self("self");
    // The source is the string's own buffer, so its text would be lost if the old buffer were
    // freed before the copy.
    self.Assign(self.Get());
    EXPECT_STREQ(self.Get(), "self");
    self.Assign(static_cast<const char*>(nullptr));
    EXPECT_EQ(self.Get(), nullptr);
    EXPECT_EQ(self.Length(), 0);
}

TEST(GameString, RemovingTheLastCharacterAsEditorsDo)
{
    // The length is 3 with the zero. Mid(0, 1) keeps "a" with length 2, then Mid(0, 0) keeps ""
    // with length 1, where an editor stops.
    CGameString name("ab");
    // Editors keep [0, Length - 2) while the length is above 1.
    name.Mid(0, name.Length() - 2);
    EXPECT_STREQ(name.Get(), "a");
    name.Mid(0, name.Length() - 2);
    EXPECT_STREQ(name.Get(), "");
    EXPECT_EQ(name.Length(), 1);
}

TEST(GameString, Mid)
{
    struct Case
    {
        int32_t from, to;
        const char* expected;
    };
    // The end is exclusive and -1 stands for the end of the text. Values outside are pulled in:
    // 100 becomes the end and -3 the start. A range that is reversed or begins at the end gives
    // empty text, still with a buffer and length 1.
    const Case cases[] = {{2, -1, "cdef"},   {4, 2, ""},    {0, 3, "abc"},
                          {1, 100, "bcdef"}, {-3, 2, "ab"}, {6, -1, ""}};
    for (const Case& c : cases)
    {
        CGameString s("abcdef");
        s.Mid(c.from, c.to);
        EXPECT_STREQ(s.Get(), c.expected) << c.from << ".." << c.to;
        EXPECT_EQ(s.Length(), static_cast<int32_t>(std::string(c.expected).size() + 1));
    }
    CGameString none;
    // Without a buffer there is nothing to cut, and none is created.
    none.Mid(0, 2);
    EXPECT_EQ(none.Get(), nullptr);
}

TEST(GameString, Comparisons)
{
    struct Case
    {
        const char* mine; // nullptr: no buffer
        const char* other;
        bool equals, equalsNoCase;
    };
    // No buffer, a null pointer and "" all count as equal, from either side. A shared beginning is
    // not enough: "abc" differs from both "AB" and "abcd", with or without regard to case.
    const Case cases[] = {
        {nullptr, nullptr, true, true}, {nullptr, "", true, true},   {nullptr, "a", false, false},
        {"abc", "abc", true, true},     {"abc", "ABC", false, true}, {"abc", "AB", false, false},
        {"abc", "abcd", false, false},  {"", nullptr, true, true},
    };
    for (const Case& c : cases)
    {
        CGameString s(c.mine);
        EXPECT_EQ(s.Equals(c.other), c.equals)
            << (c.mine ? c.mine : "(none)") << " vs " << (c.other ? c.other : "(null)");
        EXPECT_EQ(s.NotEquals(c.other), !c.equals);
        EXPECT_EQ(s.EqualsNoCase(c.other), c.equalsNoCase);
    }
}

TEST(GameString, FileNames)
{
    struct Case
    {
        const char* path;
        const char* fileName; // nullptr: empty string without buffer
    };
    // The name starts after the last separator of either kind, also when both are mixed in one
    // path. A path ending in a separator gives "" with a buffer, a string without a buffer gives
    // one without.
    const Case cases[] = {{"Data\\Levels\\Level0.MVL", "Level0.MVL"},
                          {"Data/Levels/Level1.MVL", "Level1.MVL"},
                          {"Data\\Mixed/Sprite.bmp", "Sprite.bmp"},
                          {"Data/Mixed\\Sprite.bmp", "Sprite.bmp"},
                          {"Plain.txt", "Plain.txt"},
                          {"Trailing\\", ""},
                          {nullptr, nullptr}};
    for (const Case& c : cases)
    {
        CGameString name = CGameString(c.path).FileName();
        if (c.fileName == nullptr)
            EXPECT_EQ(name.Get(), nullptr);
        else
            EXPECT_STREQ(name.Get(), c.fileName) << c.path;
    }
    // Folders and the kind of separator are ignored and case does not matter, but the whole name
    // has to agree, so a further ending makes it a different file.
    EXPECT_TRUE(CGameString("Data\\Ships\\PLAYER.bmp").SameFileName("other/place/player.BMP"));
    EXPECT_FALSE(CGameString("Data\\Ships\\PLAYER.bmp").SameFileName("player.bmp.bak"));
}
} // namespace
