#pragma once

#include "platform/system/Clock.h"

#include <cstdint>
#include <cstdio>

// The movie clock: seconds since its first reading, on the clock's milliseconds. A gap
// of more than a second between two readings (the process held or suspended) does not
// advance it, so playback goes on where it stopped. Every reading more than 200 ms
// after the last status line (and the first) writes the status line
// "   Playing: h:mm:ss.hh" to the status stream, ended by blanks and a carriage return
// so that the next one overwrites it. One thread.
class CPlaybackClock
{
public:
    CPlaybackClock(platform::IClock& clock, std::FILE* status) : m_clock(clock), m_status(status) {}

    // Seconds of movie time; 0 at the first reading.
    double Read();

private:
    int64_t NowMs();

    platform::IClock& m_clock;
    std::FILE* m_status;
    int64_t m_start = -1;
    int64_t m_previous = 0;
    int64_t m_lastStatus = 0;
    bool m_statusWritten = false;
};
