#pragma once

#include <cstdint>

class CMVNAudioSource;
struct SSoundSourceSlot;

// One sound effect: an audio-pack record (WAV or Ogg Vorbis) decoded once into an
// OpenAL buffer, played not positioned (at the listener) on a source from the sound
// layer's pool, one instance at a time: playing again restarts it. Every buffer is in
// a process-wide list so that volume and fade changes reach it, and gives its source
// back once the sound has stopped. Fatal errors name "MVNAudioBuffer". Loaded on the
// main or the loading thread, played on the main thread. Without sound nothing is
// loaded or played.
class CMVNAudioBuffer
{
public:
    CMVNAudioBuffer();
    ~CMVNAudioBuffer();
    CMVNAudioBuffer(const CMVNAudioBuffer&) = delete;
    CMVNAudioBuffer& operator=(const CMVNAudioBuffer&) = delete;

    // The named record of the sound layer's audio pack, decoded into a new buffer; a
    // missing name is fatal.
    void Load(const char* name);
    // Plays once (or looping when set) at volume (0.0-1.0) times the sound volume and fade.
    void Play(float volume);
    void SetPitch(float pitch);
    void SetLooping(bool looping);
    void UpdateGain();
    // Gives the source back to the pool when it no longer plays.
    void ClearUnusedSource();
    // Stops and gives back its source, stops every positional source playing this
    // buffer (they keep no buffer afterwards), deletes the buffer, clears looping.
    void Release();
    // A new positional source on this buffer, owned by the caller.
    CMVNAudioSource* CreateSource();

    static void UpdateAllGains();
    static void ClearAllUnusedSources();
    // The sound layer is closing its device: every buffer lets its source and buffer go
    // without a fatal error, so that nothing refers to the old device afterwards.
    static void DetachAllFromLayer();

    // The OpenAL buffer name, 0 when none is loaded.
    uint32_t GetBuffer() const { return m_buffer; }
    bool HasSource() const { return m_pSlot != nullptr; }
    // The pooled OpenAL source it plays on, 0 when it holds none.
    uint32_t GetSourceName() const;
    uint32_t GetSize() const { return m_size; }
    uint32_t GetFrequency() const { return m_frequency; }
    // The OpenAL format enumerator the samples were given in.
    int32_t GetFormat() const { return static_cast<int32_t>(m_format); }

private:
    void LoadWav(const uint8_t* data, uint32_t size);
    void LoadOgg(const char* name, const uint8_t* data, uint32_t size);
    // Lets source and buffer go without a fatal error.
    void ReleaseQuietly();

    uint32_t m_buffer = 0;
    SSoundSourceSlot* m_pSlot = nullptr;
    uint32_t m_size = 0;
    uint32_t m_frequency = 0;
    uint32_t m_format = 0;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    bool m_looping = false;
};
