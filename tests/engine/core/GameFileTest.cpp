/*
 * Runs CGameFile on real files in a temporary directory: what may be opened, when reads and writes
 * succeed, how the position moves and how numbers are laid out. Starting contents come from
 * TempDir, and written bytes are checked through TempDir too, so an error shared by the reading
 * and writing side would not cancel itself out. A file is closed, by call or by the end of its
 * scope, before its bytes are checked.
 */
#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace
{
using testsupport::TempDir;

TEST(GameFile, OnlyRegularFilesOpenAndNothingElseHoldsTheOpenUp)
{
    TempDir dir;
    // Opened the plain way, a FIFO without a writer (or reader) would wait for ever.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    TempDir::WriteAll(dir.File("plain"), "bytes");
    struct Case
    {
        const char* name;
        const char* mode;
        bool opens;
        const char* error;
    };
    // The rows share one directory and run in order. "wbx" creates a file and refuses an existing
    // one, so it succeeds for "new" and fails for "plain". No row truncates "plain": it still
    // holds "bytes" when the loop is over, which the check after it relies on.
    const Case cases[] = {
        {"fifo", "rb", false, "Not a regular File "},
        {"fifo", "wb", false, "Not a regular File "},
        {"fifo", "ab", false, "Not a regular File "},
        {"folder", "rb", false, "Not a regular File "},
        {"folder", "wb", false, "Not a regular File "},
        {"missing", "rb", false, "Could not open File "},
        {"plain", "rb", true, ""},
        {"plain", "r+b", true, ""},
        {"plain", "ab", true, ""},
        {"new", "wbx", true, ""},
        {"plain", "wbx", false, "Could not open File "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        const std::string path = dir.File(c.name);
        CGameFile file;
        EXPECT_EQ(file.Open(path.c_str(), c.mode), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        // The error text is a fixed beginning followed by the path as it was given, and empty
        // after a successful open.
        EXPECT_EQ(std::string(file.GetErrorText()), c.opens ? "" : c.error + path);
    }
    // The modes keep their meaning: "ab" appended, "r+b" can write.
    CGameFile append(dir.File("plain").c_str(), "r+b");
    // "r+b" starts at position 0 and keeps the contents, so only the first letter of "bytes" is
    // replaced.
    ASSERT_TRUE(append.Write("B", 1));
    append.Close();
    EXPECT_EQ(TempDir::ReadAll(dir.File("plain")), "Bytes");
}

TEST(GameFile, WholeBlocksOnly)
{
    TempDir dir;
    TempDir::WriteAll(dir.File("five.bin"), "12345");
    CGameFile file(dir.File("five.bin").c_str(), "rb");
    ASSERT_TRUE(file.IsOpen());

    char buffer[8] = {};
    EXPECT_FALSE(file.Read(buffer, 0)) << "a block of 0 bytes never moves";
    EXPECT_TRUE(file.Read(buffer, 2));
    EXPECT_EQ(std::string(buffer, 2), "12");
    // Two of the five bytes are used up. Asking for 4 with 3 left counts as a failure, not as a
    // short read.
    EXPECT_FALSE(file.Read(buffer, 4)) << "only 3 bytes are left";

    CGameFile out(dir.File("out.bin").c_str(), "wb");
    EXPECT_FALSE(out.Write("x", 0));
    EXPECT_TRUE(out.Write("xy", 2));
}

TEST(GameFile, SizeKeepsThePositionAndBytesLeftFollowsIt)
{
    TempDir dir;
    TempDir::WriteAll(dir.File("ten.bin"), "0123456789");
    CGameFile file(dir.File("ten.bin").c_str(), "rb");
    // From position 3 the size is still 10 and 10 - 3 = 7 bytes are left; skipping 2 leads to 5.
    // One byte before the end is position 9, and reading it leaves nothing.
    file.Seek(3);
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.BytesLeft(), 7);
    file.Skip(2);
    EXPECT_EQ(file.Tell(), 5);
    file.SeekFromEnd(-1);
    char last = 0;
    EXPECT_TRUE(file.Read(&last, 1));
    EXPECT_EQ(last, '9');
    EXPECT_EQ(file.BytesLeft(), 0);
}

TEST(GameFile, ReopenClosesTheFirstAndAFailedOpenLeavesItClosed)
{
    TempDir dir;
    TempDir::WriteAll(dir.File("a.bin"), "A");
    TempDir::WriteAll(dir.File("b.bin"), "B");
    CGameFile file(dir.File("a.bin").c_str(), "rb");
    // Opened without a Close in between; the letter read next tells which of the two files is in
    // use.
    ASSERT_TRUE(file.Open(dir.File("b.bin").c_str(), "rb"));
    char c = 0;
    ASSERT_TRUE(file.Read(&c, 1));
    EXPECT_EQ(c, 'B');

    const std::string missing = dir.File("missing.bin");
    EXPECT_FALSE(file.Open(missing.c_str(), "rb"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(std::string(file.GetErrorText()), "Could not open File " + missing);
    // A closed file answers calmly: reads return false, size and remaining bytes are 0.
    EXPECT_FALSE(file.Read(&c, 1));
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.BytesLeft(), 0);

    file.Close();
    // Close also clears the error text of the failed open, although no file was open.
    EXPECT_STREQ(file.GetErrorText(), "");
}

TEST(GameFile, BackslashPathsAreMapped)
{
    TempDir dir;
    std::filesystem::create_directories(dir.File("Data/Levels"));
    TempDir::WriteAll(dir.File("Data/Levels/Level0.MVL"), "L");
    // On a POSIX system a backslash is an ordinary character in a file name, so unmapped this path
    // would name a file that does not exist.
    const std::string windowsPath = dir.Path() + "\\Data\\Levels\\Level0.MVL";
    CGameFile file;
    EXPECT_TRUE(file.Open(windowsPath.c_str(), "rb"));
}

TEST(GameFile, LittleEndianFields)
{
    TempDir dir;
    const std::string path = dir.File("fields.bin");
    {
        CGameFile out(path.c_str(), "wb");
        ASSERT_TRUE(out.WriteU32(0x11223344u));
        ASSERT_TRUE(out.WriteI32(-2));
        ASSERT_TRUE(out.WriteF32(1.5f));
    }
    // The lowest byte comes first: 0x11223344 becomes 44 33 22 11, -2 becomes FE FF FF FF and 1.5,
    // whose bits are 0x3FC00000, becomes 00 00 C0 3F. The length of 12 is given because the
    // literal contains zero bytes, at which the string would otherwise end.
    EXPECT_EQ(TempDir::ReadAll(path), std::string("\x44\x33\x22\x11\xFE\xFF\xFF\xFF\x00\x00\xC0\x3F", 12));
    CGameFile in(path.c_str(), "rb");
    uint32_t u = 0;
    int32_t i = 0;
    float f = 0;
    EXPECT_TRUE(in.ReadU32(u));
    EXPECT_TRUE(in.ReadI32(i));
    EXPECT_TRUE(in.ReadF32(f));
    EXPECT_EQ(u, 0x11223344u);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(f, 1.5f);
    // The three fields used up all 12 bytes, so a fourth finds nothing.
    EXPECT_FALSE(in.ReadU32(u));
}
} // namespace
