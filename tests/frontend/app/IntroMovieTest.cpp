#include "frontend/app/IntroMovie.h"
#include "platform/system/QuitSignals.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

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

// A stand-in player that says when it runs and then plays for 30 s; on SIGTERM it notes
// the signal and ends, unless it ignores the signal.
std::string WriteLongPlayer(const TempDir& dir, bool ignoresTerm)
{
    const std::string path = dir.File("MVNPlayer");
    const std::string onTerm =
        ignoresTerm ? "trap '' TERM\n" : "trap 'echo term > \"$out/term.txt\"; kill $pid; exit 0' TERM\n";
    TempDir::WriteAll(path, "#!/bin/sh\n"
                            "out=\"$(dirname \"$0\")\"\n" +
                                onTerm +
                                "sleep 30 </dev/null >/dev/null 2>&1 &\n"
                                "pid=$!\n"
                                "echo $pid > \"$out/sleep.txt\"\n"
                                "echo $$ > \"$out/running.txt\"\n"
                                "wait $pid\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(IntroMovie, ACloseRequestDuringTheMovieEndsThePlayerFirst)
{
    struct Case
    {
        int signal;
        bool ignoresTerm;
    };
    for (const Case& c :
         {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false}, Case{SIGTERM, true}})
    {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoresTerm ? ", player ignores SIGTERM" : ""));
        TempDir dir;
        const std::string player = WriteLongPlayer(dir, c.ignoresTerm);
        platform::InstallQuitSignals();
        std::thread sender(
            [&]
            {
                // The signal must reach the waiting thread, not this one.
                sigset_t all;
                sigfillset(&all);
                pthread_sigmask(SIG_BLOCK, &all, nullptr);
                for (int i = 0; i < 1000 && access(dir.File("running.txt").c_str(), F_OK) != 0; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                kill(getpid(), c.signal);
            });
        EXPECT_TRUE(LaunchIntroMovie(false, player));
        sender.join();
        EXPECT_TRUE(platform::QuitSignalled());
        // The player is gone: the wait ended with it.
        const std::string pid = TempDir::ReadAll(dir.File("running.txt"));
        ASSERT_FALSE(pid.empty());
        EXPECT_NE(kill(std::stoi(pid), 0), 0);
        EXPECT_EQ(access(dir.File("term.txt").c_str(), F_OK) == 0, !c.ignoresTerm);
        // What the player left playing, when it was ended outright.
        kill(std::stoi(TempDir::ReadAll(dir.File("sleep.txt"))), SIGKILL);
        platform::ClearQuitSignal();
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, SIG_DFL);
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
