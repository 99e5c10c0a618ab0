/*
 * Checks that text sent through the log functions, the trace macro and the game exceptions comes
 * out byte for byte in two places: the log file and standard error, where the debugger output
 * goes. LogFixture opens a fresh log for each of its tests, and the static CGameLog::Write and the
 * line functions reach it without being handed the object. The exception tests go on to the
 * message box and the fatal release hook; both settings outlive a test, so the tests that set them
 * clear them again.
 */
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/core/GameTrace.h"
#include "platform/system/MessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using testsupport::TempDir;

class LogFixture : public ::testing::Test
{
protected:
    std::string LogText() { return TempDir::ReadAll(m_logPath); }

    // The order of these members matters: the path is built from the folder and the log opens that
    // path. Destruction runs backwards, so the log goes before the folder does.
    TempDir m_dir;
    std::string m_logPath = m_dir.File("GameLog.txt");
    CGameLog m_log{m_logPath.c_str()};
};

TEST_F(LogFixture, WritesBytesAsGivenAndFlushesAtOnce)
{
    // The %d has no argument, so this would come out garbled if Write treated its text as a
    // format.
    CGameLog::Write("50%d\r\n");
    CGameLog::Write("x");
    // No close: every write is on disk as soon as it returns.
    EXPECT_EQ(LogText(), "50%d\r\nx");
}

TEST_F(LogFixture, LogLineGoesToDebugOutputAndLogAlike)
{
    ::testing::internal::CaptureStderr();
    LogLine("Loading Settings File!\n");
    LogLinef("- Usable AGP Video Memory: %d MB (%d Bytes)\n\n", 64, 64000000);
    const std::string debugOutput = ::testing::internal::GetCapturedStderr();
    const std::string expected =
        "Loading Settings File!\n- Usable AGP Video Memory: 64 MB (64000000 Bytes)\n\n";
    EXPECT_EQ(debugOutput, expected);
    EXPECT_EQ(LogText(), expected);
}

TEST_F(LogFixture, TraceLine)
{
    ::testing::internal::CaptureStderr();
    GAME_TRACE("GraphicsLayer", 146, "Device is Lost!");
    const std::string line = "GAME_TRACE -- FILE:'GraphicsLayer' LINE:146 -- Device is Lost!\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(LogText(), line);
}

TEST_F(LogFixture, OverlongTraceIsCutAndKeepsItsLineEnd)
{
    // The heading up to the text takes 46 characters, so only 208 of the 400 fit before the line
    // end that completes the 255.
    const std::string text(400, 'n');
    ::testing::internal::CaptureStderr();
    GAME_TRACE("MVNISpritePack", 1, text.c_str());
    ::testing::internal::GetCapturedStderr();
    const std::string logged = LogText();
    EXPECT_EQ(logged.size(), 255u);
    EXPECT_EQ(logged.rfind("GAME_TRACE -- FILE:'MVNISpritePack' LINE:1 -- nnn", 0), 0u);
    EXPECT_EQ(logged.back(), '\n');
}

TEST_F(LogFixture, OutsideTextIsNeverAFormat)
{
    ::testing::internal::CaptureStderr();
    // Used as a format, these would read arguments that were not passed, and %n would write
    // through one.
    GAME_TRACE("X", 2, "%s%s%n");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogText(), "GAME_TRACE -- FILE:'X' LINE:2 -- %s%s%n\n");
}

TEST(GameLog, WithoutAnOpenFileWritesAreSkipped)
{
    TempDir dir;
    CGameLog log(dir.File("no/such/folder/GameLog.txt").c_str());
    CGameLog::Write("nothing happens");
    // A log line still reaches the debugger output; only the file part is skipped.
    ::testing::internal::CaptureStderr();
    LogLine("Loading Settings File!\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Loading Settings File!\n");
    // Nothing was made on the way: neither the file nor a folder of its path.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

TEST(GameException, Texts)
{
    char text[256];
    QTRGameException("GameWindow", 325, "Creating window failed!").GetText(text);
    EXPECT_STREQ(text,
                 "Exception Occured!\nFile: GameWindow\nLine: 325\nDescription: 'Creating window failed!'\n");

    QTRGameException unspecified("ApplicationManager", 1, nullptr);
    EXPECT_EQ(unspecified.GetDescription(), "Unspecified Error!");

    const std::string longText(500, 'd');
    // 57 characters come before the description and two after it, so 196 of the 500 fit into the
    // 255 that the array holds beside its terminator.
    QTRGameException("CMVSprite", 7, longText.c_str()).GetText(text);
    EXPECT_EQ(std::string(text).size(), 255u);
    EXPECT_EQ(std::string(text).substr(253), "'\n");
}

std::string g_boxTitle;
std::string g_boxText;
void CaptureBox(const char* title, const char* text)
{
    g_boxTitle = title;
    g_boxText = text;
}

TEST_F(LogFixture, ReportGoesToDebugOutputLogAndBox)
{
    platform::SetMessageBoxHandler(&CaptureBox);
    ::testing::internal::CaptureStderr();
    QTRGameException("TarnixApplicationManager", 77, "File 2DArtd.mvt Not Found!").Report(kMessageBoxOk);
    const std::string debugOutput = ::testing::internal::GetCapturedStderr();
    platform::SetMessageBoxHandler(nullptr);

    const std::string report = "Exception Occured!\nFile: TarnixApplicationManager\nLine: 77\nDescription: "
                               "'File 2DArtd.mvt Not Found!'\n";
    // Only the debugger output gets the extra line break; the log and the box take the bare
    // report.
    EXPECT_EQ(debugOutput, report + "\r\n");
    EXPECT_EQ(LogText(), report);
    EXPECT_EQ(g_boxTitle, "Game Exception");
    EXPECT_EQ(g_boxText, report);
}

int g_releases = 0;
void CountRelease()
{
    ++g_releases;
}

TEST(GameFatal, RunsTheReleaseStepOnceThenThrows)
{
    g_releases = 0;
    SetFatalReleaseHook(&CountRelease);
    try
    {
        GAME_FATAL("GameWindow", 361, "Registering window class failed!");
    }
    catch (const QTRGameException& exception)
    {
        // Already counted on arrival here, so the hook ran before the exception was thrown.
        EXPECT_EQ(g_releases, 1);
        EXPECT_EQ(exception.GetFile(), "GameWindow");
        EXPECT_EQ(exception.GetLine(), 361);
        EXPECT_EQ(exception.GetDescription(), "Registering window class failed!");
    }
    SetFatalReleaseHook(nullptr);
    EXPECT_THROW(GAME_FATAL("X", 1, std::string("formatted 1")), QTRGameException);
    EXPECT_EQ(g_releases, 1) << "no application object, no release step";
}
} // namespace
