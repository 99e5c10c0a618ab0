#pragma once

#include "engine/core/FrameClock.h"

#include <cstdint>
#include <vector>

class CGameFile;

// A recording of play: key events (a key index pressed or released) and samples (three
// raw 32-bit values, in the game the ship's x, y and heading), each stamped with the
// recorder's own clock in whole milliseconds; and its playback, which replays the keys
// into the key states and hands out the samples as the clock reaches them.
//
// The recording's layout (little-endian): u32 duration; u32 n; n key events of 8 bytes
// (u32 time, u8 key, u8 down, 2 bytes of padding); u32 m; m samples of 16 bytes (u32
// time, three 32-bit values).
//
// Read may run on the loading thread while the main thread leaves the recorder alone;
// everything else is main thread only.
class CInputRecorder
{
public:
    enum State : int32_t
    {
        kIdle = 0,
        kPlay = 1,
        kRecord = 2,
    };

    struct KeyEvent
    {
        uint32_t time = 0;
        uint8_t key = 0;
        uint8_t down = 0;
    };

    // In the game's recordings a, b and c are the ship's x and y (level pixels) and
    // heading (radians); they are kept and written as the same 32-bit words.
    struct Sample
    {
        uint32_t time = 0;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
    };

    CInputRecorder();

    // Reads a recording at the file's position, replacing both lists. False, with both
    // lists empty, when the recording is cut short or a count does not fit in what is
    // left of the file. Leaves the state, the clock and the indices alone.
    bool Read(CGameFile& file);
    // Writes the duration and the lists in the layout Read takes; false at the first
    // block that cannot be written.
    bool Write(CGameFile& file) const;

    // Playback from the start of the lists: all keys up, clock 0.
    void StartPlayback();
    // Recording from scratch: both lists emptied, all keys up, clock 0.
    void StartRecording();
    // Ends recording: the duration becomes the clock, the state idle.
    void StopRecording();
    // Once per frame: the clock advances by the application's frame time of the
    // previous pass (frameTimeMs in the second form); in play, the key events and
    // samples now due are applied, and playback ends once the clock passes the duration.
    void UpdatePlayback() { UpdatePlayback(FrameClock().FrameTimeMs()); }
    void UpdatePlayback(double frameTimeMs);

    // The state byte of a key index (non-zero: down).
    uint8_t IsKeyDown(uint8_t key) const { return m_keyStates[key]; }
    // True once the clock is past the duration, whatever the state.
    bool IsPlaybackFinished() const;
    // The time of the last sample minus the clock, in milliseconds (negative once the
    // clock has passed it); 0 for a recording without samples.
    float GetRemainingTime() const;
    void Clear();

    // Recording (the owner calls these while the state is kRecord): a key event when the
    // key changes, and a sample once more than the sample interval has passed since the
    // previous one (only in kRecord).
    void RecordKeyDown(uint8_t key);
    void RecordKeyUp(uint8_t key);
    void RecordSample(float a, float b, float c);

    std::vector<KeyEvent> m_keyEvents;
    std::vector<Sample> m_samples;
    uint32_t m_duration = 0;
    uint32_t m_sampleInterval = 50;
    uint8_t m_keyStates[256] = {};
    float m_clock = 0.0f;
    uint32_t m_nextKeyEvent = 0;
    uint32_t m_nextSample = 0;
    uint32_t m_lastSampleTime = 0;
    // Set by a playback update that reached at least one sample.
    bool m_samplePending = false;
    int32_t m_state = kIdle;
    // The last sample reached by playback.
    Sample m_currentSample;

private:
    bool ReadLists(CGameFile& file);
    uint32_t ClockMs() const;
};
