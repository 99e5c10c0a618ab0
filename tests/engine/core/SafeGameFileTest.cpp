/*
 * Checks the rule that a save either replaces its target completely or leaves the old file as it
 * was. A CSafeGameFile collects its writes in a temporary file beside the target; Commit renames
 * that over the target, with Finish as an optional step that completes the new file without yet
 * moving it. Failures are provoked at every stage, from opening through writing and flushing to
 * the rename. The tests then look at the folder listing as well as the old contents, because a
 * temporary file left behind counts as a failure too.
 */
#include "engine/core/SafeGameFile.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;

const std::string kOld = "the previous contents, which must survive";

// Names come in whatever order the file system gives, so callers compare a single name, a count or
// a sorted list.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A fixture folder holding one file with kOld in it.
class SafeGameFileTest : public ::testing::Test
{
protected:
    void SetUp() override { TempDir::WriteAll(m_path, kOld); }

    // Run after a save that must not take effect: the listing catches a temporary file left behind
    // even when the contents are right.
    void ExpectOldFileAlone()
    {
        EXPECT_EQ(TempDir::ReadAll(m_path), kOld);
        EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"target.dat"});
    }

    TempDir m_dir;
    std::string m_path = m_dir.File("target.dat");
};

TEST_F(SafeGameFileTest, CommitPutsTheNewFileInPlaceAndLeavesNothingBehind)
{
    CSafeGameFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    // Until the commit, the old file is what a reader sees.
    EXPECT_TRUE(file.WriteU32(0x04030201));
    EXPECT_EQ(TempDir::ReadAll(m_path), kOld);
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(file.IsOpen());
    // The value is stored low byte first. None of its bytes is zero, which would end the string
    // built from this literal early.
    EXPECT_EQ(TempDir::ReadAll(m_path), std::string("\x01\x02\x03\x04"));
    EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"target.dat"});
}

TEST_F(SafeGameFileTest, AFinishedFileWaitsBesideTheOldOneUntilItsCommitOrIsThrownAway)
{
    {
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteU32(7));
        ASSERT_TRUE(file.Finish());
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(TempDir::ReadAll(m_path), kOld);
        EXPECT_EQ(FolderEntries(m_dir.Path()).size(), 2u) << "the new file waits beside it";
        // Nothing is open any more, yet Close still has work here: it removes the finished file
        // that waits for its commit.
        file.Close();
    }
    ExpectOldFileAlone();
    {
        // Destroyed finished but not committed: thrown away too.
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        ASSERT_TRUE(file.Finish());
    }
    ExpectOldFileAlone();
    {
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        // False reports that the caller's own writing failed, which no later Commit can undo.
        EXPECT_FALSE(file.Finish(false));
        EXPECT_FALSE(file.Commit());
    }
    ExpectOldFileAlone();

    CSafeGameFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    EXPECT_TRUE(file.WriteU32(0x04030201));
    ASSERT_TRUE(file.Finish());
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(TempDir::ReadAll(m_path), std::string("\x01\x02\x03\x04"));
    EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"target.dat"});
}

TEST_F(SafeGameFileTest, BackslashPathsAndAMissingOldFileWork)
{
    // The backslash has to act as a folder separator; otherwise the file would not be found under
    // the folder's own path below.
    const std::string fresh = m_dir.Path() + "\\fresh.dat";
    CSafeGameFile file;
    ASSERT_TRUE(file.Open(fresh.c_str(), "wb"));
    EXPECT_TRUE(file.WriteI32(-1));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(TempDir::ReadAll(m_dir.File("fresh.dat")), std::string(4, '\xff'));
}

TEST_F(SafeGameFileTest, AnythingButACompleteCommittedWriteLeavesTheOldFile)
{
    {
        // The caller's write failed.
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteU32(7));
        EXPECT_FALSE(file.Commit(false));
    }
    ExpectOldFileAlone();
    {
        // Closed without a commit.
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteU32(7));
        file.Close();
        EXPECT_FALSE(file.Commit());
    }
    ExpectOldFileAlone();
    {
        // Destroyed while writing (the saver threw or returned early).
        CSafeGameFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
        EXPECT_TRUE(file.WriteU32(7));
    }
    ExpectOldFileAlone();
}

TEST_F(SafeGameFileTest, AWriteErrorOnTheDiskLeavesTheOldFileByteForByte)
{
    // Far more than the buffer holds, so the failure comes part-way through the writes
    // and again at the flush.
    const std::string big(64 * 1024, 'n');
    CSafeGameFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    bool written = true;
    {
        // The limit lasts only for this block. The loop stops at the first refused piece, and its
        // result goes on to Commit.
        testsupport::ScopedFileSizeLimit limit(100);
        for (size_t i = 0; i < big.size() && written; i += 1024)
            written = file.Write(big.data() + i, 1024);
        EXPECT_FALSE(file.Commit(written));
    }
    ExpectOldFileAlone();
}

TEST_F(SafeGameFileTest, AFailureOnlyAtTheFlushIsCaughtToo)
{
    // A small file sits in the stream's buffer, so every Write succeeds; the disk
    // refuses it only when it is flushed.
    CSafeGameFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    testsupport::ScopedFileSizeLimit limit(10);
    const std::string record(821, 's');
    ASSERT_TRUE(file.Write(record.data(), record.size()));
    // The caller reports success in good faith, so Commit has to notice the failed flush by
    // itself.
    EXPECT_FALSE(file.Commit(true));
    ExpectOldFileAlone();
}

TEST_F(SafeGameFileTest, ATargetThatCannotBeReplacedStaysAsItWas)
{
    // A folder in the way of the rename.
    const std::string folder = m_dir.File("in the way");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + "/child");
    CSafeGameFile file;
    // Opening succeeds, as the temporary file is made beside the folder; the clash shows only at
    // the rename.
    ASSERT_TRUE(file.Open(folder.c_str(), "wb"));
    EXPECT_TRUE(file.WriteU32(1));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/child"));
    EXPECT_EQ(FolderEntries(m_dir.Path()).size(), 2u);
}

TEST_F(SafeGameFileTest, OpenFailsWithoutCreatingAnything)
{
    CSafeGameFile file;
    EXPECT_FALSE(file.Open(m_dir.File("missing folder/target.dat").c_str(), "wb"));
    // The target exists and could be read, but this reading mode is refused.
    EXPECT_FALSE(file.Open(m_path.c_str(), "rb"));
    EXPECT_FALSE(file.Open(nullptr, "wb"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Commit());
    ExpectOldFileAlone();
}

TEST_F(SafeGameFileTest, TheNextSaveRemovesWhatSavesKilledBeforeTheirRenameLeft)
{
    // A process that has ended, for the id of a killed save.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    // Until it is waited for, an ended child keeps its process id in use and could pass for a
    // running save.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Temporary names are the target's name, a process id, a number and .tmp; the id is what tells
    // a dead save from a live one.
    const std::string dead = "target.dat." + std::to_string(ended) + ".3.tmp";
    // A save still running elsewhere, and names that only look alike.
    const std::vector<std::string> kept = {
        "target.dat." + std::to_string(getppid()) + ".1.tmp", "target.dat.x.1.tmp",
        "target.dat." + std::to_string(ended) + ".tmp", "other.dat." + std::to_string(ended) + ".1.tmp"};
    for (const std::string& name : kept)
        TempDir::WriteAll(m_dir.File(name), "x");
    TempDir::WriteAll(m_dir.File(dead), "half a file");

    CSafeGameFile file;
    // The clearing up belongs to Open, as the check before any write or commit shows.
    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File(dead)));
    ASSERT_TRUE(file.WriteU32(7));
    ASSERT_TRUE(file.Commit());
    std::vector<std::string> expected = kept;
    expected.push_back("target.dat");
    std::vector<std::string> entries = FolderEntries(m_dir.Path());
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
}

TEST_F(SafeGameFileTest, EachFailureSaysWhatFailed)
{
    CSafeGameFile file;
    EXPECT_FALSE(file.Open(m_dir.File("missing folder/target.dat").c_str(), "wb"));
    EXPECT_EQ(file.FailureText(), "no temporary file could be made beside it");

    ASSERT_TRUE(file.Open(m_path.c_str(), "wb"));
    // A successful Open clears the text of the failure before it.
    EXPECT_EQ(file.FailureText(), "");
    EXPECT_FALSE(file.Commit(false));
    EXPECT_EQ(file.FailureText(), "it could not be written whole (a full disk?)");

    std::filesystem::create_directories(m_dir.File("in the way/child"));
    ASSERT_TRUE(file.Open(m_dir.File("in the way").c_str(), "wb"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.FailureText(), "the old file could not be replaced");
}

TEST_F(SafeGameFileTest, AFolderWithoutWritePermissionKeepsTheOldFile)
{
    if (testsupport::RunningAsRoot())
        GTEST_SKIP() << "the super-user writes regardless of permissions";
    std::filesystem::permissions(m_dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CSafeGameFile file;
    EXPECT_FALSE(file.Open(m_path.c_str(), "wb"));
    // Restored whatever the outcome, since nothing in the folder can be deleted without write
    // permission.
    std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::owner_all);
    ExpectOldFileAlone();
}
} // namespace
