#include "frontend/app/IntroMovie.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace
{
using testsupport::TempDir;

// A stand-in player that records its arguments and the descriptors it inherited.
std::string WriteFakePlayer(const TempDir& dir)
{
    const std::string path = dir.File("MVNPlayer");
    TempDir::WriteAll(path, "#!/bin/sh\n"
                            "out=\"$(dirname \"$0\")\"\n"
                            "echo \"$0|$*\" > \"$out/args.txt\"\n"
                            "ls /proc/$$/fd > \"$out/fds.txt\"\n"
                            "sleep 0.2\n"
                            "exit 3\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(IntroMovie, StartsThePlayerWithTheFixedCommandLineAndWaitsForIt)
{
    struct Case
    {
        bool fullScreen;
        const char* arguments;
    };
    const Case cases[] = {{true, "morvanelogo.ogg 1 800 600 MorvaneLogo.mvk MorvaneLogos.ogg"},
                          {false, "morvanelogo.ogg 0 0 0 MorvaneLogo.mvk MorvaneLogos.ogg"}};
    for (const Case& c : cases)
    {
        TempDir dir;
        const std::string player = WriteFakePlayer(dir);
        // A descriptor of ours that the player must not inherit, as the game's open log.
        int ours = open(dir.File("ours.txt").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(ours, 3);

        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(LaunchIntroMovie(c.fullScreen, player));
        const auto waited = std::chrono::steady_clock::now() - start;
        close(ours);

        EXPECT_GE(waited, std::chrono::milliseconds(200)) << "the game waits for the player";
        EXPECT_EQ(TempDir::ReadAll(dir.File("args.txt")), player + "|" + c.arguments + "\n");
        // The shell's own descriptors are 0-2 (and the one ls reads /proc with).
        const std::string fds = TempDir::ReadAll(dir.File("fds.txt"));
        EXPECT_EQ(fds.find(std::to_string(ours) + "\n"), std::string::npos) << fds;
    }
}

TEST(IntroMovie, AMissingPlayerIsSkipped)
{
    TempDir dir;
    // No file there, and a folder, which is no program.
    EXPECT_FALSE(LaunchIntroMovie(true, dir.File("no-such-player")));
    EXPECT_FALSE(LaunchIntroMovie(false, dir.File(".")));
}
} // namespace
