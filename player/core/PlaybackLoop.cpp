/*
 * Paces decoded frames against the movie clock, dropping late ones, and also provides the timed
 * pauses around playback. One frame at most is pending, and frameReady guards it: no further
 * packet is decoded until it has been shown.
 */
#include "player/core/PlaybackLoop.h"

#include <algorithm>

namespace
{
// The longest single wait for a frame's time, so that Escape and the stop flag are
// still seen within a few milliseconds.
constexpr double kLongestWaitMs = 10.0;
} // namespace

SPlaybackResult RunPlaybackLoop(IMovieFrames& movie, IPlaybackHost& host, CPlaybackClock& clock)
{
    SPlaybackResult result;
    result.end = EPlaybackEnd::Stopped;
    if (host.StopRequested())
        return result;

    bool begun = false;
    bool frameReady = false;
    SDecodedFrame frame;
    for (;;)
    {
        // Acts on the previous round's poll, so the round in which Escape is seen still runs to
        // its end.
        if (result.escapeSeen)
        {
            result.end = EPlaybackEnd::Escape;
            return result;
        }
        result.escapeSeen = host.EscapeKeyPressed();

        while (movie.HasVideo() && !frameReady)
        {
            if (!movie.DecodeNextFrame(frame))
                break;
            // The clock is read after decoding, so its first reading, 0, falls after the first
            // packet and start-up time makes no frame late.
            if (frame.time >= clock.Read())
                frameReady = true;
        }

        // A pending frame holds off the end, so the last one is still shown.
        if (!frameReady && movie.AtEndOfFile())
        {
            result.end = EPlaybackEnd::EndOfMovie;
            return result;
        }

        movie.ReadAhead();

        if (begun && frameReady && clock.Read() >= frame.time)
        {
            host.ShowFrame();
            frameReady = false;
        }
        // Set after the show step, which keeps the first frame for a later round.
        if (frameReady || !movie.HasVideo() || movie.AtEndOfFile())
            begun = true;

        if (host.StopRequested())
        {
            result.end = EPlaybackEnd::Stopped;
            return result;
        }

        // Nothing is left to do until the ready frame's time: sleep instead of polling.
        if (begun && frameReady)
        {
            // A frame 40 ms away sleeps 10 ms and is checked again; under 1 ms the loop polls
            // instead.
            const double waitMs = std::min((frame.time - clock.Read()) * 1000.0, kLongestWaitMs);
            if (waitMs >= 1.0)
                host.Sleep(static_cast<uint32_t>(waitMs));
        }
    }
}

bool HoldScreen(IPlaybackHost& host, int seconds)
{
    const int64_t start = host.CalendarSeconds();
    while (host.CalendarSeconds() - start < seconds)
    {
        if (host.EscapeKeyPressed())
            return true;
        host.Sleep(100);
    }
    return false;
}
