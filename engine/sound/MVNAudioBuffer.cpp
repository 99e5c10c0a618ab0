/*
 * Decodes a pack record into an OpenAL buffer and plays it through a source borrowed from the
 * sound layer. Load releases what was held before and hands the bytes to the WAV or Ogg path; Play
 * borrows a source when none is held and keeps it until ClearUnusedSource, Release or a detach
 * gives it back. Pitch, looping and volume live in the object, so they survive while no source is
 * held. The constructor and destructor maintain the process-wide list that the static passes walk.
 */
#include "engine/sound/MVNAudioBuffer.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/OggMemoryDecoder.h"
#include "engine/sound/SoundLayer.h"
#include "engine/sound/SoundLists.h"
#include "platform/music/WavParser.h"

#include <AL/al.h>

namespace
{
using Buffers = CSoundList<CMVNAudioBuffer>;

bool SoundAvailable()
{
    return g_pSoundLayer != nullptr && g_pSoundLayer->IsAvailable();
}
} // namespace

CMVNAudioBuffer::CMVNAudioBuffer()
{
    Buffers::Add(this);
}

CMVNAudioBuffer::~CMVNAudioBuffer()
{
    // Never throws: a destructor may run while an exception is on its way.
    if (SoundAvailable())
        ReleaseQuietly();
    // Removed with or without sound, or the static passes would reach a destroyed object.
    Buffers::Remove(this);
}

void CMVNAudioBuffer::Load(const char* name)
{
    if (!SoundAvailable())
        return;
    // Release also clears looping, so SetLooping has to follow Load to take effect; the pitch
    // carries over.
    Release();
    SAudioRecord* record =
        g_pSoundLayer->GetRecordOrFatal(name, "MVNAudioBuffer", 64, "CMVNAudioBuffer:: ", "");
    // Empties the pending error, so that the check after alGenBuffers sees only that call's own.
    alGetError();
    alGenBuffers(1, &m_buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        // Zero means no buffer, so a later release does not try to delete a name that was never
        // made.
        m_buffer = 0;
        GAME_FATAL("MVNAudioBuffer", 69, "CMVNAudioBuffer:: Unable to create Audio Buffers!");
    }
    if (record->m_type == SAudioRecord::kTypeWav)
        LoadWav(record->m_data.get(), record->m_size);
    else if (record->m_type == SAudioRecord::kTypeOggVorbis)
        LoadOgg(name, record->m_data.get(), record->m_size);
    // Records of any other type leave the buffer empty.
}

void CMVNAudioBuffer::LoadWav(const uint8_t* data, uint32_t size)
{
    platform::music::WavPcm pcm;
    if (!platform::music::ParseWav(data, size, pcm))
        GAME_FATAL("MVNAudioBuffer", 83, "CMVNAudioBuffer:: Failed to load audio file in library!");
    // Only 8 bits and one channel are told apart; other values count as 16 bits and stereo.
    if (pcm.bitsPerSample == 8)
        m_format = pcm.channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    else
        m_format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    m_size = static_cast<uint32_t>(pcm.dataBytes);
    m_frequency = static_cast<uint32_t>(pcm.sampleRate);
    // OpenAL copies the samples during this call, so playback does not depend on the pack's bytes
    // afterwards.
    alBufferData(m_buffer, static_cast<ALenum>(m_format), pcm.data, static_cast<ALsizei>(m_size),
                 static_cast<ALsizei>(m_frequency));
    CSoundLayer::FatalOnError("MVNAudioBuffer", 88,
                              "CMVNAudioBuffer:: Failed copying audio data to AudioLibrary Buffer");
}

void CMVNAudioBuffer::LoadOgg(const char* name, const uint8_t* data, uint32_t size)
{
    COggMemoryDecoder decoder;
    // Two results are fatal; a decoding error, too many channels or too long a sound just leave an
    // empty buffer that plays silence.
    switch (decoder.Decode(data, size))
    {
    case COggMemoryDecoder::Result::Decoded:
        break;
    case COggMemoryDecoder::Result::NotOgg:
        GAME_FATAL("MVNAudioBuffer", 118, "CMVNAudioBuffer:: Could not read Ogg file from memory");
    case COggMemoryDecoder::Result::UnknownSeek:
        GAME_FATAL("MVNAudioBuffer", 386,
                   "MVNAudioBuffer: *** ERROR *** Unknown seek command in VorbisSeek.");
    case COggMemoryDecoder::Result::DecodingError:
        return; // the buffer stays empty and the sound silent
    case COggMemoryDecoder::Result::TooManyChannels:
        LogLinef("CMVNAudioBuffer:: '%s' has more than two channels and is not loaded\n", name);
        return;
    case COggMemoryDecoder::Result::TooLong:
        LogLinef("CMVNAudioBuffer:: '%s' decodes to more than 64 MB and is not loaded\n", name);
        return;
    }
    // Ogg samples are handed over as 16 bits; with more than two channels ruled out above, not
    // mono means stereo.
    m_format = decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    m_frequency = static_cast<uint32_t>(decoder.SampleRate());
    m_size = static_cast<uint32_t>(decoder.SampleBytes());
    alBufferData(m_buffer, static_cast<ALenum>(m_format), decoder.Samples(), static_cast<ALsizei>(m_size),
                 static_cast<ALsizei>(m_frequency));
    CSoundLayer::FatalOnError("MVNAudioBuffer", 178,
                              "CMVNAudioBuffer:: Failed copying audio data to AudioLibrary Buffer");
}

void CMVNAudioBuffer::Play(float volume)
{
    m_volume = volume;
    if (!SoundAvailable())
        return;
    // A source still held from an earlier play already has its position and buffer set, and
    // alSourcePlay below restarts it from the beginning.
    if (m_pSlot == nullptr)
    {
        m_pSlot = g_pSoundLayer->AllocSource();
        if (m_pSlot == nullptr)
            return;
        // With AL_SOURCE_RELATIVE, position 0, 0, 0 is the listener itself, so the sound stays
        // unpositioned wherever the listener moves.
        alSource3f(m_pSlot->m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        CSoundLayer::FatalOnError("MVNAudioBuffer", 200,
                                  "CMVNAudioBuffer:: Failed Setting Audio source Position!");
        alSourcei(m_pSlot->m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
        CSoundLayer::FatalOnError("MVNAudioBuffer", 204, "CMVNAudioBuffer:: Failed Selecting Audio Buffer!");
        alSourcei(m_pSlot->m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        CSoundLayer::FatalOnError("MVNAudioBuffer", 208,
                                  "CMVNAudioBuffer:: Failed Setting Audio Source Relative!");
    }
    // Sent on each play, because SetPitch and SetLooping only store their value while no source is
    // held.
    alSourcef(m_pSlot->m_source, AL_PITCH, m_pitch);
    alSourcei(m_pSlot->m_source, AL_LOOPING, m_looping ? AL_TRUE : AL_FALSE);
    CSoundLayer::DiscardError("setting a sound effect's pitch and looping");
    UpdateGain();
    alSourcePlay(m_pSlot->m_source);
    CSoundLayer::FatalOnError("MVNAudioBuffer", 216, "CMVNAudioBuffer:: Failed Playing Audio Sound!");
    m_pSlot->m_started = true;
}

void CMVNAudioBuffer::SetPitch(float pitch)
{
    m_pitch = pitch;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcef(m_pSlot->m_source, AL_PITCH, m_pitch);
        CSoundLayer::DiscardError("setting a sound effect's pitch");
    }
}

void CMVNAudioBuffer::SetLooping(bool looping)
{
    m_looping = looping;
    if (m_pSlot != nullptr && SoundAvailable())
    {
        alSourcei(m_pSlot->m_source, AL_LOOPING, m_looping ? AL_TRUE : AL_FALSE);
        CSoundLayer::DiscardError("setting a sound effect's looping");
    }
}

void CMVNAudioBuffer::UpdateGain()
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return;
    // With fade 0.5, sound volume 0.8 and own volume 0.5 the gain is 0.2.
    const float gain = g_pSoundLayer->GetFadeFactor() * g_pSoundLayer->GetSoundVolume() * m_volume;
    alSourcef(m_pSlot->m_source, AL_GAIN, gain);
    CSoundLayer::DiscardError("setting a sound effect's gain");
}

void CMVNAudioBuffer::ClearUnusedSource()
{
    if (m_pSlot == nullptr || !SoundAvailable())
        return;
    CSoundLayer::GiveBackIfStopped(
        m_pSlot, "MVNAudioBuffer", 290,
        "CMVNAudioBuffer::_ClearUnusedSource Unable to check if the source is playing!", 297,
        "CMVNAudioBuffer::_ClearUnusedSource Unable to Delete sound Source!");
}

void CMVNAudioBuffer::ReleaseQuietly()
{
    // The source goes first, as OpenAL refuses to delete a buffer that a source still uses.
    CSoundLayer::GiveBackQuietly(m_pSlot);
    CMVNAudioSource::DetachBuffer(m_buffer);
    if (m_buffer != 0)
    {
        alDeleteBuffers(1, &m_buffer);
        CSoundLayer::DiscardError("deleting a sound buffer");
    }
    m_buffer = 0;
    m_size = 0;
}

void CMVNAudioBuffer::Release()
{
    if (SoundAvailable())
    {
        if (m_pSlot != nullptr)
        {
            // Stopped first, so that ClearUnusedSource finds a source that no longer plays, even a
            // looping one.
            alSourceStop(m_pSlot->m_source);
            g_pSoundLayer->CheckError();
            ClearUnusedSource();
        }
        // Positional sources on this buffer hold it on their sources; OpenAL would
        // refuse to delete it (an error every later check would report).
        ReleaseQuietly();
    }
    m_buffer = 0;
    m_size = 0;
    m_looping = false;
}

CMVNAudioSource* CMVNAudioBuffer::CreateSource()
{
    CMVNAudioSource* source = new CMVNAudioSource();
    // Only the buffer's name is copied: a source made before Load has 0 and cannot play, and a
    // later Release with sound available sets the name back to 0 through DetachBuffer.
    source->m_buffer = m_buffer;
    return source;
}

void CMVNAudioBuffer::UpdateAllGains()
{
    for (CMVNAudioBuffer* buffer : Buffers::Items())
        buffer->UpdateGain();
}

void CMVNAudioBuffer::ClearAllUnusedSources()
{
    for (CMVNAudioBuffer* buffer : Buffers::Items())
        buffer->ClearUnusedSource();
}

void CMVNAudioBuffer::DetachAllFromLayer()
{
    // ReleaseQuietly does not ask SoundAvailable itself, so this must run while the OpenAL context
    // still exists.
    for (CMVNAudioBuffer* buffer : Buffers::Items())
        buffer->ReleaseQuietly();
}

uint32_t CMVNAudioBuffer::GetSourceName() const
{
    return m_pSlot != nullptr ? m_pSlot->m_source : 0;
}
