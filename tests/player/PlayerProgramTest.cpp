// The MVNPlayer program end to end, headless, in a fresh working folder.
#include "tests/player/MovieFixtures.h"
#include "tests/player/PlayerProcess.h"
#include "tests/support/TempDir.h"
#include "tools/AudioPackWriter.h"
#include "tools/OggVorbisWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using playertest::RunPlayer;
using testsupport::TempDir;

// The player first blanks its status line, which was written over itself with carriage returns,
// and then reports the end.
const char kDone[] = "\r                                                              \nDone.\n";

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size is compared first because the subtraction would wrap round for a text shorter than
    // the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The movie time of the last status line, in seconds; -1 without one.
double LastPlayedSeconds(const std::string& err)
{
    // Each status line overwrites the one before on a terminal but is appended in the captured
    // file, so the search runs from the end.
    const size_t at = err.rfind("   Playing: ");
    if (at == std::string::npos)
        return -1.0;
    int h = 0, m = 0, s = 0, hundredths = 0;
    // All four numbers have to be read: "0:00:00.90" gives 0 + 0 + 0 + 90 / 100 = 0.9, while a
    // line cut short counts as none.
    if (std::sscanf(err.c_str() + at, "   Playing: %d:%d:%d.%d", &h, &m, &s, &hundredths) != 4)
        return -1.0;
    return h * 3600.0 + m * 60.0 + s + hundredths / 100.0;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

TEST(PlayerProgram, PlaysAMovieInAWindowHoldsTheLastFrameAndEnds)
{
    TempDir dir;
    // Ten frames at 10 fps are one second of movie.
    playertest::WriteFile(dir.File("movie.ogg"), playertest::MakeMovie(10));
    const playertest::PlayerRun run = RunPlayer(dir.Path(), {"movie.ogg", "0", "0", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With a start position of 0, rfind tests for a prefix. The text after "Encoded by" names the
    // encoder library and is left open. The frame is the picture rounded up to multiples of 16,
    // with the spare 12 x 4 pixels split evenly into the offset (6,2).
    EXPECT_EQ(run.out.rfind("Ogg logical stream 1234 is Theora 112x64 10.00 fps 4:2:0 video\n"
                            "  Frame content is 100x60 with offset (6,2).\n"
                            "Encoded by ",
                            0),
              0u)
        << run.out;
    EXPECT_TRUE(EndsWith(run.out, "theora comment header:\n\tTITLE=test movie\n")) << run.out;
    // The sound layer's log lines, then the status lines from the first frame on.
    EXPECT_NE(run.err.find("\n   Playing: 0:00:00.00                       \r"), std::string::npos)
        << run.err;
    // The last of the ten frames starts at 0.9 s; the lower bound allows for a frame or so dropped
    // on a busy machine.
    EXPECT_GE(LastPlayedSeconds(run.err), 0.75) << run.err;
    EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
    // One second of movie and a hold of two to three seconds; no pause in a window.
    EXPECT_GE(run.seconds, 2.9);
    // Counted from the first error output, so a slow process start does not matter. One second of
    // movie and at most three of hold make 4 s, half the limit.
    EXPECT_LT(run.afterFirstError, 8.0);
    EXPECT_FALSE(Exists(dir.File("GameLog.txt"))) << "the player writes no log of the game's";
}

TEST(PlayerProgram, PlaysFullScreenAfterTheBlackPauseAndLeavesTheGamesLogAlone)
{
    TempDir dir;
    playertest::WriteFile(dir.File("movie.ogg"), playertest::MakeMovie(5));
    // A log that is already there has to come through unchanged, neither emptied nor appended to.
    TempDir::WriteAll(dir.File("GameLog.txt"), "the game's banner\n");
    const playertest::PlayerRun run = RunPlayer(dir.Path(), {"movie.ogg", "1", "800", "600"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
    // A pause of one to two seconds, half a second of movie, a hold of two to three.
    EXPECT_GE(run.seconds, 3.4);
    // The longest regular run is 2 + 0.5 + 3 = 5.5 s, which leaves 3.5 s for a busy machine.
    EXPECT_LT(run.afterFirstError, 9.0);
    EXPECT_EQ(TempDir::ReadAll(dir.File("GameLog.txt")), "the game's banner\n");
}

TEST(PlayerProgram, TheInterruptTerminationAndHangUpSignalsEndPlaybackWithTheEndHold)
{
    TempDir dir;
    // 300 frames at 10 fps last 30 s, so a run of a few seconds can end with "Done." just because
    // the signal stopped it.
    playertest::WriteFile(dir.File("movie.ogg"), playertest::MakeMovie(300));
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        const playertest::PlayerRun run = RunPlayer(dir.Path(), {"movie.ogg", "0"}, {}, 1500, 30.0, signal);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
        // The signal is sent no sooner than 1.5 s after the start and the hold takes at least 2 s,
        // together 3.5 s less a small margin.
        EXPECT_GE(run.seconds, 3.4);
        EXPECT_LT(run.afterFirstError, 10.0) << "a 30 s movie was stopped";
    }
}

TEST(PlayerProgram, AFileWithoutAVideoStreamIsReadToItsEndAndEndsNormally)
{
    TempDir dir;
    // Plain text holds no Ogg page, and a folder can be opened but not read. Both have to count as
    // an input that simply ends, not as an error.
    TempDir::WriteAll(dir.File("notes.txt"), std::string(20000, 'n'));
    mkdir(dir.File("folder.ogg").c_str(), 0700);
    for (const char* name : {"notes.txt", "folder.ogg"})
    {
        SCOPED_TRACE(name);
        const playertest::PlayerRun run = RunPlayer(dir.Path(), {name, "0"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
        EXPECT_EQ(run.err.find("Playing"), std::string::npos) << "no display, no clock, only the end hold";
        // The end hold of at least two seconds, less a small margin, still takes place.
        EXPECT_GE(run.seconds, 1.9);
    }
}

TEST(PlayerProgram, FailuresEndWithTheirMessageAndExitCodeOne)
{
    TempDir dir;
    const std::vector<tools::OggPageData> pages = playertest::MakeMoviePages(5);
    playertest::WriteFile(dir.File("movie.ogg"), tools::JoinPages(pages));
    // With nothing but the first page, the search for the remaining headers runs into the end of
    // the file.
    playertest::WriteFile(dir.File("cut.ogg"), tools::JoinPages({pages.front()}));
    tools::TheoraMovieOptions broken = playertest::FixtureOptions();
    // Headers are counted from 0, so index 2 is the third. The first two stay whole and the stream
    // is still recognised as Theora before parsing fails.
    broken.editTheoraHeader = [](int index, std::vector<uint8_t>& packet)
    {
        if (index == 2)
            packet.resize(20); // the setup header cut short
    };
    playertest::WriteFile(dir.File("broken.ogg"), playertest::MakeMovie(3, broken));

    const std::string usage = "Usage: MVNPlayer <file.ogg> [fullscreen width height audiopack soundname]\n\n";
    // Failures after the sound set-up follow the sound layer's own log lines.
    struct Case
    {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        // A star means that the streams were described before the failure; then just the start of
        // the output is compared.
        std::string out;
        std::string err;
        bool afterSound = false;
    };
    // An empty file name counts as none and gives the usage text. The corrupt stream is the one
    // failure reported on the output stream. In the -5x60 row the zero height is replaced by the
    // movie's own 60, while the negative width is passed on and refused. An empty value in the
    // environment removes the variable.
    const Case cases[] = {
        {{}, {}, "", usage},
        {{""}, {}, "", usage},
        {{"missing.ogg", "0"}, {}, "", "Unable to open 'missing.ogg' for playback.\n"},
        {{"cut.ogg", "0"}, {}, "", "End of file while searching for codec headers.\n"},
        {{"broken.ogg", "0"}, {}, "Error parsing Theora stream headers; corrupt stream?\n", ""},
        {{"movie.ogg", "0", "-5", "0"},
         {},
         "*",
         "Unable to set -5x60 video: Invalid width or height\n",
         true},
        {{"movie.ogg", "0"},
         {{"SDL_VIDEODRIVER", "nosuchdriver"}},
         "*",
         "Unable to init SDL: No available video device\n",
         true},
        // The terminal is no display, even when asked for; with no display at all, SDL's
        // terminal and headless drivers are not fallen back on.
        {{"movie.ogg", "0"},
         {{"SDL_VIDEODRIVER", "caca"}},
         "*",
         "Unable to init SDL: the 'caca' driver draws on the terminal, not a display\n",
         true},
        {{"movie.ogg", "0"},
         {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}},
         "*",
         "Unable to init SDL: No available video device\n",
         true},
    };
    for (const Case& c : cases)
    {
        // The first row has no arguments, so there is no file name to show.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        const playertest::PlayerRun run = RunPlayer(dir.Path(), c.args, c.env);
        EXPECT_EQ(run.exitCode, 1);
        if (c.out != "*")
        {
            EXPECT_EQ(run.out, c.out);
        }
        else
        {
            EXPECT_EQ(run.out.rfind("Ogg logical stream 1234 is Theora", 0), 0u) << run.out;
        }
        if (c.afterSound)
        {
            EXPECT_TRUE(EndsWith(run.err, c.err)) << run.err;
        }
        else
        {
            EXPECT_EQ(run.err, c.err);
        }
        // The limit lies below the shortest end hold of two seconds, so a failure that still held
        // would be caught.
        EXPECT_LT(run.afterLastError, 1.9) << "failures end at once, without the end hold";
    }
}

// The game's own command line, with the sound from the audio pack.
class PlayerWithSound : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, which gets a new folder of its own, so no file is
    // carried over from one test to the next. The tone is stored under the name that GameLine
    // passes as the sound, and the movie under the name it passes first.
    void SetUp() override
    {
        playertest::WriteFile(dir.File("morvanelogo.ogg"), playertest::MakeMovie(10));
        tools::AudioPackWriter pack;
        const tools::VorbisTrack tone = playertest::FixtureTone();
        ASSERT_TRUE(pack.Add("MorvaneLogos.ogg", tools::AudioPackWriter::kTypeOggVorbis,
                             tools::EncodeOggVorbis(tone.samples, tone.channels, tone.sampleRate)));
        ASSERT_TRUE(pack.Write(dir.File("MorvaneLogo.mvk")));
    }

    // The three zeros ask for a window in the movie's own size; the pack and the sound name
    // follow, in the order of the usage text.
    static std::vector<std::string> GameLine(const char* pack, const char* sound)
    {
        return {"morvanelogo.ogg", "0", "0", "0", pack, sound};
    }

    TempDir dir;
};

TEST_F(PlayerWithSound, PlaysTheMovieWithTheSoundOfThePack)
{
    const playertest::PlayerRun run = RunPlayer(dir.Path(), GameLine("MorvaneLogo.mvk", "MorvaneLogos.ogg"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The clock has to come close to the last frame at 0.9 s with the sound in use too.
    EXPECT_GE(LastPlayedSeconds(run.err), 0.75) << run.err;
    EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
    EXPECT_FALSE(Exists(dir.File("GameLog.txt")));
}

TEST_F(PlayerWithSound, APackThatCannotBeOpenedEndsThePlayerQuietly)
{
    const playertest::PlayerRun run = RunPlayer(dir.Path(), GameLine("Missing.mvk", "MorvaneLogos.ogg"));
    // The exit code is 0 although nothing was played, so the missing "Playing" and "Done." texts
    // are what tell this run from a normal one.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LT(run.afterLastError, 1.9) << "no window, no movie, no hold";
    EXPECT_EQ(run.err.find("Playing"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Done."), std::string::npos) << run.err;
    EXPECT_EQ(run.out.rfind("Ogg logical stream 1234 is Theora", 0), 0u)
        << "the streams were described first";
}

TEST_F(PlayerWithSound, ASoundThePackLacksIsAFatalErrorWithItsText)
{
    const playertest::PlayerRun run = RunPlayer(dir.Path(), GameLine("MorvaneLogo.mvk", "Nothing.ogg"));
    EXPECT_EQ(run.exitCode, 1);
    // The sound layer's log lines come first, so just the end of the error text is compared.
    EXPECT_TRUE(EndsWith(run.err,
                         "Exception Occured!\nFile: MVNAudioBuffer\nLine: 64\n"
                         "Description: 'CMVNAudioBuffer:: Unable to find audio file 'Nothing.ogg' in "
                         "library!'\n"))
        << run.err;
    EXPECT_EQ(run.err.find("Playing"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(dir.File("GameLog.txt")));
}

TEST_F(PlayerWithSound, WithoutASoundDeviceOrASoundNameTheMoviePlaysSilently)
{
    // The first row names a sound but has no device to play it on; the second has the null device
    // but names no sound.
    struct Case
    {
        std::vector<std::string> args;
        const char* drivers;
    };
    // Neither run opens the pack, which is missing: each would end at once otherwise.
    const Case cases[] = {
        {GameLine("Missing.mvk", "MorvaneLogos.ogg"), "nosuchdriver"},
        {{"morvanelogo.ogg", "0", "0", "0", "Missing.mvk"}, "null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drivers);
        // RunPlayer applies these values after its own defaults, so the driver given here replaces
        // the null output.
        const playertest::PlayerRun run = RunPlayer(dir.Path(), c.args, {{"ALSOFT_DRIVERS", c.drivers}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The movie's clock has to run on without any sound to follow.
        EXPECT_GE(LastPlayedSeconds(run.err), 0.75) << run.err;
        EXPECT_TRUE(EndsWith(run.err, kDone)) << run.err;
        // The message is expected just where the device is missing; with the null driver a sound
        // card is found.
        if (std::string(c.drivers) != "null")
        {
            EXPECT_NE(run.err.find("CSoundLayer:: Sound Card is not Available!\n"), std::string::npos)
                << run.err;
        }
    }
}

TEST(PlayerProgram, LinksSdl12AndNeverSdl2)
{
    // Both export the same names: one program can only ever hold one of them.
    FILE* pipe = popen("ldd '" MVNPLAYER_PATH "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::string libraries;
    char buffer[512];
    // fgets returns at most 511 characters at a time; joining the pieces restores longer lines
    // before the search.
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        libraries += buffer;
    pclose(pipe);
    // Finding SDL 1.2 also proves that ldd gave a usable list, without which the missing libSDL2
    // below would mean nothing.
    EXPECT_NE(libraries.find("libSDL-1.2.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libSDL2"), std::string::npos) << libraries;
}
} // namespace
