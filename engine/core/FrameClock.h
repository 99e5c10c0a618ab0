#pragma once

#include <atomic>
#include <cstdint>

namespace platform
{
class IClock;
}

// The time of the main loop's previous pass, which everything that moves with time
// advances by: sprites, fades, sounds, effects, weapons, menus, the recorder. The
// application writes it once a pass; tests and replays set it themselves, so that a
// run can be driven frame by frame without a main loop.
//
// A long step (a pack load on the loading thread, a resumed pause) asks for the time
// spent so far to be left out of the next frame time; the application takes that
// request when it measures the pass. Any thread may read the frame time or make the
// request; the application's main thread writes the frame time and takes requests.
class CFrameClock
{
public:
    // Milliseconds; 0 until the first pass has been measured.
    double FrameTimeMs() const { return m_frameTimeMs.load(std::memory_order_relaxed); }
    void SetFrameTimeMs(double frameTimeMs) { m_frameTimeMs.store(frameTimeMs, std::memory_order_relaxed); }

    // The clock whose counter marks where a left-out step ends: the main loop's own
    // (the system clock when none is set).
    void SetClock(platform::IClock* clock);

    // Leaves the time up to now out of the next frame time.
    void LeaveOutElapsed();
    // The counter reading of the latest request since the last call, and true; false
    // when nothing was asked.
    bool TakeLeftOutCounter(int64_t& counter);

private:
    std::atomic<double> m_frameTimeMs{0.0};
    std::atomic<platform::IClock*> m_pClock{nullptr};
    std::atomic<int64_t> m_leftOutCounter{0};
    std::atomic<bool> m_leftOutPending{false};
};

// The process's one frame clock.
CFrameClock& FrameClock();
