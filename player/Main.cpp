// MVNPlayer: plays the intro movie before the game's window opens. The game starts it
// with a fixed command line from its working folder and waits for it; it reads nothing
// back but the process's end, so every failure here only ends the player (exit code 1)
// and the game goes on. The player has no application object and writes no log file:
// the waiting game holds "GameLog.txt" open in the same folder, so log lines of the
// shared classes go to the standard error stream only.
#include "engine/core/FormatCut.h"
#include "engine/core/GameException.h"
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/SoundLayer.h"
#include "platform/system/Clock.h"
#include "platform/system/Process.h"
#include "player/core/CommandLine.h"
#include "player/core/PlaybackClock.h"
#include "player/core/PlaybackLoop.h"
#include "player/core/TheoraMovie.h"
#include "player/display/MovieDisplay.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
// The stop flag: set by the interrupt, termination and hang-up signals, read by the
// playback loop.
volatile std::sig_atomic_t g_stopFlag = 0;

void OnInterruptSignal(int)
{
    g_stopFlag = 1;
}

void PrintUsage()
{
    std::fputs("Usage: MVNPlayer <file.ogg> [fullscreen width height audiopack soundname]\n\n", stderr);
}

// The playback loop's view of this program: SDL's keys, the display, the stop flag
// and the calendar clock.
class CPlayerHost final : public IPlaybackHost
{
public:
    CPlayerHost(CTheoraMovie& movie, CMovieDisplay& display) : m_movie(movie), m_display(display) {}

    bool EscapeKeyPressed() override { return CMovieDisplay::EscapeKeyPressed(); }
    void ShowFrame() override
    {
        yuv_buffer frame;
        if (m_display.IsOpen() && m_movie.GetPicture(frame))
            m_display.ShowFrame(frame, static_cast<int>(m_movie.TheoraInfo().offset_x),
                                static_cast<int>(m_movie.TheoraInfo().offset_y));
    }
    bool StopRequested() override { return g_stopFlag != 0; }
    int64_t CalendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    void Sleep(uint32_t ms) override { platform::SleepMs(ms); }

private:
    CTheoraMovie& m_movie;
    CMovieDisplay& m_display;
};

int RunPlayer(const CPlayerCommandLine& line)
{
    if (line.IsEmpty())
    {
        PrintUsage();
        return 1;
    }
    CMovieFileInput input;
    if (!input.Open(line.Word(CPlayerCommandLine::kMovieWord)))
    {
        std::fprintf(stderr, "Unable to open '%s' for playback.\n",
                     line.Word(CPlayerCommandLine::kMovieWord));
        return 1;
    }
    const bool fullScreen = line.FullScreenFlag() == 1;

    auto movie = std::make_unique<CTheoraMovie>(input, stdout, stderr);
    if (!movie->ReadHeaders() || !movie->StartDecoding())
        return 1;

    // The sound: one effect from the audio pack, through the game's own sound classes.
    // They live to the end of the run and go in the reverse order, after "Done.".
    CAudioLibrary library(true);
    CSoundLayer soundLayer;
    CMVNAudioBuffer sound;
    bool soundLoaded = false;
    if (line.HasSound() && soundLayer.IsAvailable())
    {
        soundLayer.SetSoundVolume(1.0f);
        // A pack that cannot be opened ends the player at once, quietly: the game goes on.
        if (!library.Open(line.Word(CPlayerCommandLine::kAudioPackWord)))
            return 0;
        soundLayer.m_pAudioLibrary = &library;
        sound.Load(line.Word(CPlayerCommandLine::kSoundNameWord));
        soundLoaded = true;
    }

    CMovieDisplay display(stderr);
    if (movie->HasTheora())
    {
        const theora_info& info = movie->TheoraInfo();
        if (!display.Open(fullScreen, line.Width(), line.Height(), static_cast<int>(info.frame_width),
                          static_cast<int>(info.frame_height)))
            return 1;
        display.ClearToBlack();
    }

    CPlayerHost host(*movie, display);
    if (fullScreen)
    {
        CMovieDisplay::HideCursor();
        HoldScreen(host, 2);
    }
    // The game passes a close request on as SIGTERM; a closed terminal sends SIGHUP.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, OnInterruptSignal);
    // The sound runs on by itself from here; nothing ties it to the frames.
    if (soundLoaded)
        sound.Play(1.0f);

    CPlaybackClock clock(platform::SystemClock(), stderr);
    const SPlaybackResult result = RunPlaybackLoop(*movie, host, clock);
    if (!result.escapeSeen)
        HoldScreen(host, 3);

    display.Close();
    movie.reset();
    input.Close();
    // Blanks over the last status line.
    std::fprintf(stderr, "\r%62s\nDone.\n", "");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Whatever ends the game, the movie never plays on alone.
    platform::EndWithParent();
    // The game starts the player from its own folder with names relative to it; run by
    // hand from elsewhere, the player still finds them beside itself.
    platform::EnterExecutableFolder();
    CPlayerCommandLine line;
    line.Parse(CPlayerCommandLine::JoinArguments(argc, argv).c_str());
    try
    {
        return RunPlayer(line);
    }
    catch (const QTRGameException& error)
    {
        // A fatal error of the sound classes. Without an application object no release
        // step ran (none is registered): the text goes out as it is.
        char text[kFormatBufferSize];
        error.GetText(text);
        std::fputs(text, stderr);
        return 1;
    }
}
