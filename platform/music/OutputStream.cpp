/*
 * The caller's handle to a stream: its methods write the wanted state or read the reported one
 * under the stream's mutex and make no OpenAL calls. Changes that should be heard at once end with
 * a Wake, sent after the stream's lock is released so that the thread can take it straight away.
 */
#include "platform/music/OutputStream.h"

#include "platform/music/AudioDevice.h"
#include "platform/music/StreamCore.h"

namespace platform::music
{
OutputStream::OutputStream(std::shared_ptr<AudioDevice> device, std::shared_ptr<StreamCore> core)
    : m_device(std::move(device)), m_core(std::move(core))
{
}

OutputStream::~OutputStream()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->released = true;
        m_core->playing = false;
        // Holding the lock means the feeding thread is not inside the decoder when it is
        // destroyed.
        m_core->source.reset();
    }
    m_device->Wake();
}

void OutputStream::Play()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->playing = true;
    }
    m_device->Wake();
}

void OutputStream::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->playing = false;
    }
    m_device->Wake();
}

bool OutputStream::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->playing;
}

void OutputStream::SetRepeat(bool repeat)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    // Needs no wake: the decoder looks at this only when it meets the end of the sound.
    m_core->repeat = repeat;
}

bool OutputStream::GetRepeat() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->repeat;
}

void OutputStream::SetVolume(float volume)
{
    // NaN compares false both ways and becomes silence.
    const float kept = volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f;
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->volume = kept;
    }
    m_device->Wake();
}

float OutputStream::GetVolume() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->volume;
}

StreamProgress OutputStream::GetProgress() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->progress;
}

// Takes no lock, as the layout is set before the stream is shared and stays the same.
int OutputStream::Channels() const
{
    return m_core->channels;
}

int OutputStream::SampleRate() const
{
    return m_core->sampleRate;
}
} // namespace platform::music
