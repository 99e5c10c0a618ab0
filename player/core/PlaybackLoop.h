#pragma once

#include "player/core/PlaybackClock.h"

#include <cstdint>

// A frame decoded from the movie: its granule position and its presentation time in
// seconds of movie time.
struct SDecodedFrame
{
    int64_t granulePos = -1;
    double time = 0.0;
};

// The movie as the playback loop drives it.
class IMovieFrames
{
public:
    virtual ~IMovieFrames() = default;
    // Whether the movie has a video stream at all.
    virtual bool HasVideo() const = 0;
    // Decodes the next waiting video packet; false when none is waiting.
    virtual bool DecodeNextFrame(SDecodedFrame& frame) = 0;
    // True once the file has been read to its end.
    virtual bool AtEndOfFile() const = 0;
    // Reads the next chunk of the file and hands its pages to the streams.
    virtual void ReadAhead() = 0;
};

// What the loop needs of the program around it: keys, the screen, the stop request
// and the calendar clock of the pauses.
class IPlaybackHost
{
public:
    virtual ~IPlaybackHost() = default;
    // Empties the event queue; true when Escape was pressed among the events taken.
    virtual bool EscapeKeyPressed() = 0;
    // Shows the frame decoded last.
    virtual void ShowFrame() = 0;
    // The interrupt signal's stop flag.
    virtual bool StopRequested() = 0;
    // Calendar time in whole seconds.
    virtual int64_t CalendarSeconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

enum class EPlaybackEnd
{
    Escape,     // Escape seen by the previous round's poll
    EndOfMovie, // end of file with no frame pending
    Stopped     // the stop flag
};

struct SPlaybackResult
{
    EPlaybackEnd end = EPlaybackEnd::EndOfMovie;
    // Whether the loop's last poll saw Escape: the end hold is skipped then.
    bool escapeSeen = false;
};

// Plays the movie: each round polls the keys, decodes packets until a frame whose time
// has not passed is ready (late frames are decoded, so that later ones can be, and
// never shown), reads one chunk ahead, and shows the ready frame once the clock has
// reached its time. The clock starts with the first decoded packet, and the first
// frame is never shown in the round it became ready. While a ready frame waits for its
// time the loop sleeps towards it, at most 10 ms a round, so that it burns no core and
// still sees Escape and the stop flag at once.
SPlaybackResult RunPlaybackLoop(IMovieFrames& movie, IPlaybackHost& host, CPlaybackClock& clock);

// Waits until the calendar clock has advanced by seconds (so between seconds - 1 and
// seconds), polling the keys every 100 ms. True when Escape ended the wait early.
bool HoldScreen(IPlaybackHost& host, int seconds);
