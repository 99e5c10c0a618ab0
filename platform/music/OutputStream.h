#pragma once

#include <cstdint>
#include <memory>

namespace platform::music
{
class AudioDevice;
struct StreamCore;

// What the feeding thread has done with a stream so far, read in one piece.
struct StreamProgress
{
    int64_t framesQueued = 0; // frames decoded and handed to OpenAL since the stream opened
    int64_t framesPlayed = 0; // frames OpenAL has played since the stream opened
    int64_t position = 0;     // the decoder's frame within the sound
    int64_t loops = 0;        // times a repeating stream went back to its start
    float appliedGain = 1.0f; // the gain last set on the OpenAL source
    bool audible = false;     // the OpenAL source is playing right now
    bool failed = false;      // OpenAL refused the stream's source or buffers; it stays silent
};

// One playing sound on an AudioDevice (the counted reference keeps the device alive).
// Play and Stop only set the wanted state: the device's thread makes it heard within a
// few milliseconds. Stop pauses and keeps the position; Play resumes. A stream without
// repeat ends by itself, is then no longer playing and stands at its start again; with
// repeat it loops without a gap. Destroying the stream stops it at once and lets its
// sample source go before returning. Any thread; one at a time per stream.
class OutputStream
{
public:
    OutputStream(std::shared_ptr<AudioDevice> device, std::shared_ptr<StreamCore> core);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetRepeat(bool repeat);
    bool GetRepeat() const;
    // Linear gain, kept within 0.0-1.0; GetVolume returns the value at once.
    void SetVolume(float volume);
    float GetVolume() const;
    StreamProgress GetProgress() const;
    int Channels() const;
    int SampleRate() const;

private:
    std::shared_ptr<AudioDevice> m_device;
    std::shared_ptr<StreamCore> m_core;
};
} // namespace platform::music
