/*
 * Owns the OpenAL device and context, hands out sources from a fixed pool and drives the gains of
 * effects, positional sources and music streams. The constructor registers the layer in
 * g_pSoundLayer, opens OpenAL and then the music output, and the destructor undoes this in an
 * order that keeps the context current while sounds let go of it. Sound objects take a slot
 * through AllocSource and return it through one of the two give-back functions. Update, called
 * once per pass, collects stopped sources and moves the fade, whose factor the sound objects read
 * back when their gains are re-applied.
 */
#include "engine/sound/SoundLayer.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/MVNAudioStream.h"
#include "platform/music/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <type_traits>

// The sound headers hand OpenAL's names and enumerators out as fixed-width integers,
// which works only while they are the same types.
static_assert(std::is_same_v<ALuint, uint32_t>);
static_assert(std::is_same_v<ALenum, int32_t>);

struct CSoundLayer::SOutput
{
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    SSoundSourceSlot m_sources[kSourcePoolSize];
};

CSoundLayer* g_pSoundLayer = nullptr;

namespace
{
CSoundLayer::MinimizeWindowHook g_minimizeWindow = nullptr;
} // namespace

void CSoundLayer::SetMinimizeWindowHook(MinimizeWindowHook hook)
{
    g_minimizeWindow = hook;
}

CSoundLayer::CSoundLayer() : m_pOutput(std::make_unique<SOutput>())
{
    // Checked before the pointer is overwritten, so the first layer stays registered when a second
    // one is refused.
    if (g_pSoundLayer != nullptr)
        GAME_FATAL("SoundLayer", 37, "CSoundLayer already initialized!");
    g_pSoundLayer = this;

    ALCdevice*& device = m_pOutput->m_pDevice;
    ALCcontext*& context = m_pOutput->m_pContext;
    device = alcOpenDevice(nullptr);
    if (device == nullptr)
    {
        // A missing device is not an error: the layer exists but stays silent, and the music
        // output is not opened either.
        m_soundAvailable = false;
        LogLine("CSoundLayer:: Sound Card is not Available!\n");
        return;
    }
    // The list is made of key and value pairs closed by a 0; this one asks for 100 mono sources.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 100, 0};
    context = alcCreateContext(device, attributes);
    if (context == nullptr)
    {
        // A constructor that fails never gets its destructor run, so the device is closed and the
        // global cleared by hand before the fatal error.
        alcCloseDevice(device);
        device = nullptr;
        m_soundAvailable = false;
        g_pSoundLayer = nullptr;
        GAME_FATAL("SoundLayer", 57, "CSoundLayer:: Failed to initialize Open AL\n");
    }
    alcGetError(device);
    // OpenAL calls act on the current context, so this must precede SetUpContext.
    alcMakeContextCurrent(context);
    try
    {
        SetUpContext();
    }
    catch (...)
    {
        // The layer does not come to exist: nothing of it may stay behind.
        CloseDevice();
        g_pSoundLayer = nullptr;
        throw;
    }
    OpenMusicDevice();
}

void CSoundLayer::SetUpContext()
{
    CheckError();
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckError();
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    CheckError();
    // The first three numbers are the direction faced (+Z), the last three the up direction (+Y).
    const ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    CheckError();
    // Gain falls in a straight line between a source's reference and maximum distance. With the
    // default rolloff of 1, distances of 100 and 300 give half gain at 200; nearer than 100 it
    // stays full.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    CheckError();
}

// Tries the named output first and the default one second. Failing both is only logged:
// m_audioDevice stays empty, and streams then remain not loaded while effects still work.
void CSoundLayer::OpenMusicDevice()
{
    LogLine("Initializing Audiere Sound Device...\n");
    m_audioDevice = platform::music::AudioDevice::Open("directsound");
    if (!m_audioDevice)
    {
        LogLine("Audiere (Error):: Unable to attach to directsound trying default...\n");
        m_audioDevice = platform::music::AudioDevice::Open("");
    }
    if (!m_audioDevice)
        LogLine("Audiere (Error):: Unable to attach to default device!\n");
    else
        LogLine("Audiere:: Sound Device Initilized!\n");
}

CSoundLayer::~CSoundLayer()
{
    // Never throws: an error found here is logged and cleared, since a fatal error
    // would run the release step that is deleting this layer.
    if (m_soundAvailable && m_pOutput->m_pContext != nullptr)
    {
        // Buffers and sources are detached while the context is still current, since OpenAL
        // objects cannot be deleted without one.
        CMVNAudioBuffer::DetachAllFromLayer();
        CMVNAudioSource::DetachAllFromLayer();
        DiscardError("shutting the sound layer down");
        CloseDevice();
    }
    g_pSoundLayer = nullptr;
    m_audioDevice.reset();
}

void CSoundLayer::CloseDevice()
{
    // A current context cannot be destroyed, and a device cannot be closed while it has contexts,
    // which fixes the order of these three calls.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_pOutput->m_pContext);
    alcCloseDevice(m_pOutput->m_pDevice);
    m_pOutput->m_pContext = nullptr;
    m_pOutput->m_pDevice = nullptr;
}

void CSoundLayer::CheckError()
{
    // Reading the error also clears it, so one failure is reported once. It may stem from an
    // earlier OpenAL call that nobody checked.
    if (alGetError() != AL_NO_ERROR)
    {
        if (g_minimizeWindow != nullptr)
            g_minimizeWindow();
        GAME_FATAL("SoundLayer", 13, "CMVNOggStream:: OpenAL error was raised.");
    }
}

void CSoundLayer::FatalOnError(const char* file, int line, const char* text)
{
    if (alGetError() != AL_NO_ERROR)
        GAME_FATAL(file, line, text);
}

bool CSoundLayer::DiscardError(const char* what)
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return true;
    LogLinef("CSoundLayer:: OpenAL error 0x%04X while %s (ignored)\n", static_cast<unsigned>(error), what);
    return false;
}

// The slot must not be null here, unlike in GiveBackQuietly. It is a reference to the user's own
// pointer, so nulling it makes the user forget the source in the same step.
void CSoundLayer::GiveBackIfStopped(SSoundSourceSlot*& slot, const char* file, int stateLine,
                                    const char* stateText, int deleteLine, const char* deleteText)
{
    ALint state = AL_STOPPED; // what a source without a context reports
    alGetSourcei(slot->m_source, AL_SOURCE_STATE, &state);
    FatalOnError(file, stateLine, stateText);
    // Only a playing source is kept; one that is paused or was never started is given back as
    // well.
    if (state == AL_PLAYING)
        return;
    slot->m_started = false;
    alDeleteSources(1, &slot->m_source);
    FatalOnError(file, deleteLine, deleteText);
    // The zero name is what marks the slot free for AllocSource, and it has to be written before
    // the pointer to the slot is dropped.
    slot->m_source = 0;
    slot = nullptr;
}

void CSoundLayer::GiveBackQuietly(SSoundSourceSlot*& slot)
{
    if (slot == nullptr)
        return;
    alSourceStop(slot->m_source);
    // Takes the buffer off the source, because OpenAL refuses to delete a buffer that a source
    // still uses.
    alSourcei(slot->m_source, AL_BUFFER, 0);
    alDeleteSources(1, &slot->m_source);
    // One check covers the three calls above: OpenAL holds on to the first error until it is read.
    DiscardError("giving back a source");
    slot->m_started = false;
    slot->m_source = 0;
    slot = nullptr;
}

SAudioRecord* CSoundLayer::GetRecordOrFatal(const char* name, const char* file, int line, const char* prefix,
                                            const char* suffix) const
{
    // A layer without an audio pack is treated like a pack without the record. A null name appears
    // as '' in the message.
    SAudioRecord* record = m_pAudioLibrary != nullptr ? m_pAudioLibrary->GetRecord(name) : nullptr;
    if (record == nullptr)
        GAME_FATAL(file, line,
                   std::string(prefix) + "Unable to find audio file '" + (name != nullptr ? name : "") +
                       "' in library!" + suffix);
    return record;
}

void CSoundLayer::SetListenerPosition(float x, float y, float z)
{
    if (!m_soundAvailable)
        return;
    alListener3f(AL_POSITION, x, y, z);
    FatalOnError("SoundLayer", 142, "CSoundLayer:: Setting Listener Position Failed!");
}

void CSoundLayer::SetListenerVelocity(float x, float y, float z)
{
    if (!m_soundAvailable)
        return;
    alListener3f(AL_VELOCITY, x, y, z);
    FatalOnError("SoundLayer", 155, "CSoundLayer:: Setting Listener Velocity Failed!");
}

void CSoundLayer::SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ)
{
    if (!m_soundAvailable)
        return;
    const ALfloat orientation[6] = {atX, atY, atZ, upX, upY, upZ};
    alListenerfv(AL_ORIENTATION, orientation);
    FatalOnError("SoundLayer", 168, "CSoundLayer:: Setting Listener Orientation Failed!");
}

// The volume is stored even without a sound device. Streams are left out because their gain uses
// the music volume instead.
void CSoundLayer::SetSoundVolume(float volume)
{
    m_soundVolume = volume;
    CMVNAudioBuffer::UpdateAllGains();
    CMVNAudioSource::UpdateAllGains();
}

void CSoundLayer::SetMusicVolume(float volume)
{
    m_musicVolume = volume;
    // Reaches listed streams only; a stopped one picks the new volume up in its next Play.
    CMVNAudioStream::UpdateAllVolumes();
}

SSoundSourceSlot* CSoundLayer::AllocSource()
{
    if (!m_soundAvailable)
        return nullptr;
    for (SSoundSourceSlot& slot : m_pOutput->m_sources)
    {
        if (slot.m_source != 0)
            continue;
        ALuint source = 0;
        alGenSources(1, &source);
        // Reading the error here makes a refused source an ordinary null result instead of a later
        // fatal error. The slot has not been touched yet and stays free.
        if (alGetError() != AL_NO_ERROR || source == 0)
            return nullptr;
        slot.m_source = source;
        slot.m_started = false;
        return &slot;
    }
    return nullptr;
}

int CSoundLayer::CountSourcesInUse() const
{
    int used = 0;
    for (const SSoundSourceSlot& slot : m_pOutput->m_sources)
        used += slot.m_source != 0 ? 1 : 0;
    return used;
}

void CSoundLayer::ClearUnusedSources()
{
    CMVNAudioBuffer::ClearAllUnusedSources();
    CMVNAudioSource::ClearAllUnusedSources();
}

void CSoundLayer::StartFade(bool fadeIn, float durationMs)
{
    // Exact comparison works because Update ends a fade on exactly 1.0 or 0.0, the elapsed time
    // being set equal to the duration.
    if (fadeIn && m_fadeFactor == 1.0f)
        return;
    if (!fadeIn && m_fadeFactor == 0.0f)
        return;
    m_fadeDuration = durationMs;
    m_fadeIn = fadeIn;
    m_fadeElapsed = 0.0f;
    m_fading = true;
}

void CSoundLayer::ResetFade()
{
    m_fadeFactor = 1.0f;
    ApplyAllGains();
}

std::shared_ptr<platform::music::AudioDevice> CSoundLayer::GetAudioDevice() const
{
    return m_audioDevice;
}

void CSoundLayer::Update(double frameTimeMs)
{
    if (!m_soundAvailable)
        return;
    ClearUnusedSources();
    if (!m_fading)
        return;
    m_fadeElapsed += static_cast<float>(frameTimeMs);
    // The negated test is also true for a NaN duration. Overshoot is cut back: 1016 ms of a 1000
    // ms fade counts as 1000.
    if (!(m_fadeDuration > 0.0f) || m_fadeElapsed > m_fadeDuration)
    {
        m_fadeElapsed = m_fadeDuration;
        // Cleared before the gains are applied, so this last pass still delivers the end value and
        // the next one returns early.
        m_fading = false;
    }
    // A fade of no duration (or a NaN one) goes straight to its end instead of 0 / 0.
    const float done = m_fadeDuration > 0.0f ? m_fadeElapsed / m_fadeDuration : 1.0f;
    // A fade out mirrors a fade in: after 250 of 1000 ms, done is 0.25 and the factor 0.75.
    float factor = m_fadeIn ? done : 1.0f - done;
    // Written as a negation so that a NaN, for instance from a NaN frame time, becomes 0.0 and
    // never reaches a gain.
    if (!(factor >= 0.0f))
        factor = 0.0f;
    if (factor > 1.0f)
        factor = 1.0f;
    m_fadeFactor = factor;
    ApplyAllGains();
}

// The fade factor is part of the gain of all three kinds of sound, so a change of it has to go
// through all three lists.
void CSoundLayer::ApplyAllGains()
{
    CMVNAudioBuffer::UpdateAllGains();
    CMVNAudioSource::UpdateAllGains();
    CMVNAudioStream::UpdateAllVolumes();
}
