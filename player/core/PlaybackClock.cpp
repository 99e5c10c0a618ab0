/*
 * Turns a raw counter into pausable movie time, printing the status line as a side effect of
 * reading.
 */
#include "player/core/PlaybackClock.h"

int64_t CPlaybackClock::NowMs()
{
    const int64_t counter = m_clock.Counter();
    const int64_t frequency = m_clock.Frequency();
    // Whole seconds and remainder are scaled apart, so that a large counter is not multiplied by
    // 1000.
    return counter / frequency * 1000 + counter % frequency * 1000 / frequency;
}

double CPlaybackClock::Read()
{
    const int64_t now = NowMs();
    if (m_start == -1)
    {
        m_start = now;
        m_previous = now;
    }
    // Moving the start by the whole gap repeats the last reading: start 0, previous 5000 and now
    // 9000 give start 4000, still 5 seconds.
    if (now - m_previous > 1000)
        m_start += now - m_previous;
    m_previous = now;

    if (!m_statusWritten || now - m_lastStatus > 200)
    {
        const double t = static_cast<double>(now - m_start) * 0.001;
        const int s = static_cast<int>(t);
        std::fprintf(m_status, "   Playing: %d:%02d:%02d.%02d                       \r", s / 3600,
                     (s / 60) % 60, s % 60, static_cast<int>(t * 100 - s * 100));
        m_lastStatus = now;
        m_statusWritten = true;
    }
    return static_cast<double>(now - m_start) * 0.001;
}
