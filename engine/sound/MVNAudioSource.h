#pragma once

#include <cstdint>

class CMVNAudioBuffer;
struct SSoundSourceSlot;

// A positional emitter on a sound effect's buffer, with its own position, velocity,
// pitch, looping and distances. It takes a pooled source only when it plays within
// its maximum distance of the listener and gives it back once the sound stops. Every
// source is in a process-wide list so that volume and fade changes reach it. Fatal
// errors name "MVNAudioSource" (or the sound layer's check). Main thread. A source
// must not play after its buffer was released (it then has no buffer and logs).
class CMVNAudioSource
{
public:
    CMVNAudioSource();
    ~CMVNAudioSource();
    CMVNAudioSource(const CMVNAudioSource&) = delete;
    CMVNAudioSource& operator=(const CMVNAudioSource&) = delete;

    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    void SetPitch(float pitch);
    void SetLooping(bool looping);
    void SetDistances(float reference, float maximum);
    void SetRelative(bool relative);
    // Volume 0.0-1.0 of the gain product; applied by UpdateGain and Play.
    void SetVolume(float volume) { m_volume = volume; }
    void UpdateGain();

    void Play();
    void Stop();
    bool IsPlaying() const;
    float GetListenerDistanceSquared() const;

    void ClearUnusedSource();
    static void UpdateAllGains();
    static void ClearAllUnusedSources();
    // See CMVNAudioBuffer::DetachAllFromLayer.
    static void DetachAllFromLayer();
    // Every source playing buffer stops, gives back its source and forgets the buffer.
    static void DetachBuffer(uint32_t buffer);

    // The OpenAL buffer name it plays, 0 when it has none.
    uint32_t GetBuffer() const { return m_buffer; }
    bool HasSource() const { return m_pSlot != nullptr; }
    // The pooled OpenAL source it plays on, 0 when it holds none.
    uint32_t GetSourceName() const;

private:
    friend class CMVNAudioBuffer;

    float m_volume = 1.0f;
    uint32_t m_buffer = 0;
    float m_position[3] = {};
    float m_velocity[3] = {};
    float m_pitch = 1.0f;
    float m_referenceDistance;
    float m_maxDistance;
    bool m_relative = false;
    bool m_looping = false;
    SSoundSourceSlot* m_pSlot = nullptr;
};
