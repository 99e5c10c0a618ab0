/*
 * Plays an OpenAL buffer at a position in the world, on a source borrowed from the sound layer.
 * The object keeps the settings itself: setters store a value and pass it on only while a source
 * is held, and Play sends the whole set to whichever source it gets. Stop, ClearUnusedSource, the
 * destructor or a detach gives the source back. The buffer is referred to by name only;
 * CMVNAudioBuffer calls DetachBuffer before deleting it, so that no source is left on a dead
 * buffer.
 */
#include "engine/sound/MVNAudioSource.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/sound/SoundLayer.h"
#include "engine/sound/SoundLists.h"

#include <AL/al.h>

#include <cfloat>

namespace
{
using Sources = CSoundList<CMVNAudioSource>;

bool SoundAvailable()
{
    return g_pSoundLayer != nullptr && g_pSoundLayer->IsAvailable();
}
} // namespace

// The distances are copied from the layer once, so later changes to its defaults do not reach this
// source; with no layer they are 100 and practically unlimited.
CMVNAudioSource::CMVNAudioSource()
    : m_referenceDistance(g_pSoundLayer != nullptr ? g_pSoundLayer->m_referenceDistance : 100.0f),
      m_maxDistance(g_pSoundLayer != nullptr ? g_pSoundLayer->m_maxDistance : FLT_MAX)
{
    Sources::Add(this);
}

// Gives back only the source; the buffer belongs to its CMVNAudioBuffer, and other sources may be
// playing it.
CMVNAudioSource::~CMVNAudioSource()
{
    // Never throws: a destructor may run while an exception is on its way.
    if (SoundAvailable())
        CSoundLayer::GiveBackQuietly(m_pSlot);
    Sources::Remove(this);
}

void CMVNAudioSource::SetPosition(float x, float y, float z)
{
    m_position[0] = x, m_position[1] = y, m_position[2] = z;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSource3f(m_pSlot->m_source, AL_POSITION, x, y, z);
        g_pSoundLayer->CheckError();
    }
}

void CMVNAudioSource::SetVelocity(float x, float y, float z)
{
    m_velocity[0] = x, m_velocity[1] = y, m_velocity[2] = z;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSource3f(m_pSlot->m_source, AL_VELOCITY, x, y, z);
        g_pSoundLayer->CheckError();
    }
}

void CMVNAudioSource::SetPitch(float pitch)
{
    m_pitch = pitch;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcef(m_pSlot->m_source, AL_PITCH, pitch);
        g_pSoundLayer->CheckError();
    }
}

void CMVNAudioSource::SetLooping(bool looping)
{
    m_looping = looping;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcei(m_pSlot->m_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        g_pSoundLayer->CheckError();
    }
}

void CMVNAudioSource::SetDistances(float reference, float maximum)
{
    m_referenceDistance = reference;
    m_maxDistance = maximum;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcef(m_pSlot->m_source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(m_pSlot->m_source, AL_MAX_DISTANCE, maximum);
        g_pSoundLayer->CheckError();
    }
}

void CMVNAudioSource::SetRelative(bool relative)
{
    m_relative = relative;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcei(m_pSlot->m_source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
        CSoundLayer::DiscardError("setting a sound source relative");
    }
}

void CMVNAudioSource::UpdateGain()
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return;
    alSourcef(m_pSlot->m_source, AL_GAIN,
              g_pSoundLayer->GetFadeFactor() * g_pSoundLayer->GetSoundVolume() * m_volume);
    CSoundLayer::DiscardError("setting a sound source's gain");
}

void CMVNAudioSource::Play()
{
    if (!SoundAvailable())
        return;
    if (m_buffer == 0)
    {
        LogLine("CMVNAudioSource:: Trying to play a sound source without setting a buffer!\n");
        return;
    }
    // Acts only on a source already held; a new one gets its gain further down.
    UpdateGain();
    // The distance test applies only when a source must be borrowed; one already held restarts at
    // any distance. At maximum 50, an offset of 30, 40, 10 gives 2600 against 2500 and is not
    // played. With FLT_MAX the square overflows to infinity, and nothing is too far.
    if (m_pSlot == nullptr)
    {
        // A listener-relative source moves with the listener, so its distance from the
        // listener's world position says nothing about whether it can be heard.
        if (!m_relative && GetListenerDistanceSquared() > m_maxDistance * m_maxDistance)
            return;
        m_pSlot = g_pSoundLayer->AllocSource();
        // An exhausted pool is no fatal error: the sound is dropped and a later Play tries again.
        if (m_pSlot == nullptr)
        {
            LogLine("CMVNAudioSource::Play Failed to create new Audio Source!\n");
            return;
        }
        alSourcei(m_pSlot->m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
        CSoundLayer::FatalOnError("MVNAudioSource", 114, "CMVNAudioSource:: Failed Selecting Audio Buffer!");
    }
    const ALuint source = m_pSlot->m_source;
    // The full state is sent on each play, since setters called without a source only stored their
    // values.
    alSource3f(source, AL_POSITION, m_position[0], m_position[1], m_position[2]);
    alSource3f(source, AL_VELOCITY, m_velocity[0], m_velocity[1], m_velocity[2]);
    alSourcei(source, AL_LOOPING, m_looping ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, g_pSoundLayer->GetFadeFactor() * g_pSoundLayer->GetSoundVolume() * m_volume);
    alSourcef(source, AL_PITCH, m_pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, m_referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, m_maxDistance);
    alSourcei(source, AL_SOURCE_RELATIVE, m_relative ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    g_pSoundLayer->CheckError();
    m_pSlot->m_started = true;
}

void CMVNAudioSource::Stop()
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return;
    // Stopped before ClearUnusedSource, which gives back only a source that no longer plays; the
    // stored settings stay for the next Play.
    alSourceStop(m_pSlot->m_source);
    g_pSoundLayer->CheckError();
    ClearUnusedSource();
}

bool CMVNAudioSource::IsPlaying() const
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return false;
    // The answer should the query fail and leave the variable untouched. A paused source also
    // counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(m_pSlot->m_source, AL_SOURCE_STATE, &state);
    CSoundLayer::DiscardError("asking a sound source's state");
    return state == AL_PLAYING;
}

float CMVNAudioSource::GetListenerDistanceSquared() const
{
    ALfloat listener[3] = {0.0f, 0.0f, 0.0f};
    if (SoundAvailable())
    {
        alGetListener3f(AL_POSITION, &listener[0], &listener[1], &listener[2]);
        CSoundLayer::DiscardError("reading the listener position");
    }
    const float dx = m_position[0] - listener[0];
    const float dy = m_position[1] - listener[1];
    const float dz = m_position[2] - listener[2];
    return dx * dx + dy * dy + dz * dz;
}

void CMVNAudioSource::ClearUnusedSource()
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return;
    CSoundLayer::GiveBackIfStopped(
        m_pSlot, "MVNAudioSource", 205,
        "CMVNAudioSource::_ClearUnusedSource Unable to check if the source is playing!", 212,
        "CMVNAudioSource::_ClearUnusedSource Unable to Delete sound Source!");
}

void CMVNAudioSource::UpdateAllGains()
{
    for (CMVNAudioSource* source : Sources::Items())
        source->UpdateGain();
}

// A sound that ends by itself keeps its source until a pass like this gives it back to the pool.
void CMVNAudioSource::ClearAllUnusedSources()
{
    for (CMVNAudioSource* source : Sources::Items())
        source->ClearUnusedSource();
}

void CMVNAudioSource::DetachAllFromLayer()
{
    for (CMVNAudioSource* source : Sources::Items())
    {
        CSoundLayer::GiveBackQuietly(source->m_pSlot);
        // Buffer names belong to the device being closed; with 0, Play refuses instead of using a
        // stale name.
        source->m_buffer = 0;
    }
}

void CMVNAudioSource::DetachBuffer(uint32_t buffer)
{
    // 0 means no buffer; without this test it would match sources that merely have none.
    if (buffer == 0)
        return;
    for (CMVNAudioSource* source : Sources::Items())
    {
        if (source->m_buffer != buffer)
            continue;
        // Given back first, so that OpenAL no longer holds the buffer when the caller deletes it.
        CSoundLayer::GiveBackQuietly(source->m_pSlot);
        source->m_buffer = 0;
    }
}

uint32_t CMVNAudioSource::GetSourceName() const
{
    return m_pSlot != nullptr ? m_pSlot->m_source : 0;
}
