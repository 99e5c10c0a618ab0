/*
 * Plays music by streaming: a feeding thread decodes each sound into four OpenAL buffers and
 * refills them as they finish. Open sets up the device and context, OpenSound adds a stream and
 * starts the thread if needed, and Feed then visits the streams on each tick or wake. A visit runs
 * Service, which brings the OpenAL source in line with the wanted state, or Unprepare once the
 * stream is released. One mutex guards the stream list and another each stream's state; the thread
 * never holds both at once.
 */
#include "platform/music/AudioDevice.h"

#include "platform/music/OutputStream.h"
#include "platform/music/SampleSource.h"
#include "platform/music/StreamCore.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace platform::music
{
namespace
{
using SetThreadContextFn = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

// How often the thread looks at its streams when nobody wakes it. Four buffers of
// 4096 frames hold 370 ms at 44.1 kHz, so a tick of 10 ms never lets them run dry.
constexpr auto kTick = std::chrono::milliseconds(10);

std::mutex g_refusedMutex;
std::vector<std::string> g_refusedNames;

void Report(const char* text)
{
    std::fputs(text, stderr);
}

// Clears the context's error, reporting it with what was being done; true when there was none.
bool NoError(const char* what)
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return true;
    char line[160];
    std::snprintf(line, sizeof line, "Music: OpenAL error 0x%04X while %s\n", static_cast<unsigned>(error),
                  what);
    Report(line);
    return false;
}

// The source and buffers of a stream, made on the feeding thread when it first plays.
bool Prepare(StreamCore& core)
{
    // Set before anything can fail, so a stream that OpenAL refused is not tried again on later
    // ticks.
    core.prepared = true;
    alGetError();
    alGenSources(1, &core.alSource);
    if (!NoError("creating a music source"))
    {
        core.alSource = 0;
        return false;
    }
    alGenBuffers(StreamCore::kBufferCount, core.buffers);
    if (!NoError("creating music buffers"))
    {
        std::fill(std::begin(core.buffers), std::end(core.buffers), 0u);
        alDeleteSources(1, &core.alSource);
        core.alSource = 0;
        alGetError();
        return false;
    }
    // Music is not placed in the world: it plays where the listener is.
    alSourcei(core.alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(core.alSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(core.alSource, AL_ROLLOFF_FACTOR, 0.0f);
    NoError("setting up a music source");
    core.freeBuffers.assign(std::begin(core.buffers), std::end(core.buffers));
    return true;
}

// Frees what Prepare made, also when it failed or never ran, as zero names are skipped. The source
// is stopped, parted from its buffers and deleted first because OpenAL refuses to delete a buffer
// still attached to a source.
void Unprepare(StreamCore& core)
{
    if (core.alSource != 0)
    {
        alSourceStop(core.alSource);
        alSourcei(core.alSource, AL_BUFFER, 0);
        alDeleteSources(1, &core.alSource);
        core.alSource = 0;
    }
    if (core.buffers[0] != 0)
        alDeleteBuffers(StreamCore::kBufferCount, core.buffers);
    std::fill(std::begin(core.buffers), std::end(core.buffers), 0u);
    core.freeBuffers.clear();
    core.queuedFrames.clear();
    NoError("freeing a music stream");
}

// Takes back played buffers for reuse. OpenAL gives them up oldest first, the order of
// queuedFrames, so the front entry is the frame count of the buffer just returned.
void UnqueueProcessed(StreamCore& core)
{
    ALint processed = 0;
    alGetSourcei(core.alSource, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !core.queuedFrames.empty())
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(core.alSource, 1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            break;
        core.framesUnqueued += static_cast<int64_t>(core.queuedFrames.front());
        core.queuedFrames.pop_front();
        core.freeBuffers.push_back(buffer);
    }
}

// Decodes up to one buffer's worth; with repeat the sound's start follows its end
// inside the same buffer, so a loop has no gap.
size_t Decode(StreamCore& core, int16_t* pcm)
{
    // With repeat, a sound of 1000 frames read from its start fills the buffer as 4 x 1000 + 96,
    // leaving loops 4 higher and position at 96.
    size_t got = 0;
    bool restarted = false;
    while (got < StreamCore::kBufferFrames)
    {
        const size_t n = core.source->Read(pcm + got * static_cast<size_t>(core.channels),
                                           StreamCore::kBufferFrames - got);
        got += n;
        core.progress.position += static_cast<int64_t>(n);
        if (n > 0)
            restarted = false;
        // Without repeat, a sound ending exactly on the buffer's edge leaves here with atEnd
        // unset; the next call reads 0 frames and sets it.
        if (got == StreamCore::kBufferFrames)
            break;
        // The end of the sound.
        if (!core.repeat || restarted || !core.source->Reset())
        {
            core.atEnd = true;
            break;
        }
        restarted = true; // a sound of no frames must not spin here
        core.progress.loops += 1;
        core.progress.position = 0;
    }
    return got;
}

void Fill(StreamCore& core)
{
    static thread_local std::vector<int16_t> pcm;
    pcm.resize(StreamCore::kBufferFrames * 2);
    while (!core.freeBuffers.empty() && !core.atEnd)
    {
        const size_t frames = Decode(core, pcm.data());
        if (frames == 0)
            break;
        const ALuint buffer = core.freeBuffers.back();
        const ALenum format = core.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alBufferData(buffer, format, pcm.data(),
                     static_cast<ALsizei>(frames * 2 * static_cast<size_t>(core.channels)), core.sampleRate);
        alSourceQueueBuffers(core.alSource, 1, &buffer);
        if (!NoError("queueing music"))
        {
            core.progress.failed = true;
            core.playing = false;
            return;
        }
        // Only a buffer that OpenAL accepted leaves the free list.
        core.freeBuffers.pop_back();
        core.queuedFrames.push_back(frames);
        core.progress.framesQueued += static_cast<int64_t>(frames);
    }
}

// The end of a sound without repeat: not playing, and back at the start for the next play.
void Rewind(StreamCore& core)
{
    alSourceStop(core.alSource);
    UnqueueProcessed(core);
    NoError("rewinding music");
    core.playing = false;
    // While this stays set Fill decodes nothing, so the next Play would be silent.
    core.atEnd = false;
    core.source->Reset();
    core.progress.position = 0;
}

// Runs with the stream's mutex held. Played buffers are taken back before Fill needs them, and the
// source is started only once something is queued.
void Service(StreamCore& core)
{
    if (!core.prepared && core.playing && !Prepare(core))
        core.progress.failed = true;
    // There is no source before the first Play or after Prepare failed; in the second case every
    // later Play is turned back to not playing here.
    if (core.alSource == 0)
    {
        core.playing = false;
        return;
    }
    // gainSet starts at -1, outside the range of volumes, so the first visit with a source sets
    // the gain. It changes only on success, so a failed call is tried again.
    if (core.volume != core.gainSet)
    {
        alSourcef(core.alSource, AL_GAIN, core.volume);
        if (NoError("setting the music volume"))
        {
            core.gainSet = core.volume;
            ALfloat gain = 0.0f;
            alGetSourcef(core.alSource, AL_GAIN, &gain);
            core.progress.appliedGain = gain;
        }
    }

    ALint state = AL_INITIAL;
    alGetSourcei(core.alSource, AL_SOURCE_STATE, &state);
    if (core.playing)
    {
        UnqueueProcessed(core);
        Fill(core);
        if (!core.playing)
            return;
        alGetSourcei(core.alSource, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
        {
            if (!core.queuedFrames.empty())
                alSourcePlay(core.alSource); // start, resume after a stop, or go on after running dry
            else if (core.atEnd)
                Rewind(core);
        }
    }
    else if (state == AL_PLAYING)
    {
        // Pausing keeps the queue and the offset, so a later Play goes on from the same frame.
        alSourcePause(core.alSource);
    }
    NoError("playing music");

    alGetSourcei(core.alSource, AL_SOURCE_STATE, &state);
    core.progress.audible = state == AL_PLAYING;
    // The offset counts from the oldest buffer still queued: with 8192 frames unqueued and an
    // offset of 100, framesPlayed is 8292.
    ALint offset = 0;
    alGetSourcei(core.alSource, AL_SAMPLE_OFFSET, &offset);
    if (alGetError() == AL_NO_ERROR)
        core.progress.framesPlayed = core.framesUnqueued + (core.queuedFrames.empty() ? 0 : offset);
}
} // namespace

struct AudioDevice::Handles
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    SetThreadContextFn setThreadContext = nullptr;
};

// Replaces the whole list rather than adding to it, so an empty one lifts every refusal.
void AudioDevice::SetRefusedNamesForTesting(std::vector<std::string> names)
{
    std::lock_guard<std::mutex> lock(g_refusedMutex);
    g_refusedNames = std::move(names);
}

std::shared_ptr<AudioDevice> AudioDevice::Open(const char* name)
{
    const std::string wanted = name != nullptr ? name : "";
    if (wanted != "directsound" && !wanted.empty())
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(g_refusedMutex);
        if (std::find(g_refusedNames.begin(), g_refusedNames.end(), wanted) != g_refusedNames.end())
            return nullptr;
    }
    // An ordinary current context is shared by the whole process, so without this extension the
    // music would displace the effects' context.
    if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") != ALC_TRUE)
        return nullptr;
    auto handles = std::make_unique<Handles>();
    handles->setThreadContext =
        reinterpret_cast<SetThreadContextFn>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    if (handles->setThreadContext == nullptr)
        return nullptr;
    handles->device = alcOpenDevice(nullptr);
    if (handles->device == nullptr)
        return nullptr;
    handles->context = alcCreateContext(handles->device, nullptr);
    if (handles->context == nullptr)
    {
        alcCloseDevice(handles->device);
        return nullptr;
    }
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

// The thread must be joined before the context goes, since it still frees its streams' OpenAL
// objects on the way out. It holds no counted reference to the device, so it can never run this
// destructor and join itself.
AudioDevice::~AudioDevice()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    alcDestroyContext(m_handles->context);
    alcCloseDevice(m_handles->device);
}

std::shared_ptr<OutputStream> AudioDevice::OpenSound(const std::shared_ptr<AudioDevice>& device,
                                                     std::unique_ptr<SampleSource> source, bool /*streaming*/)
{
    if (!device || !source)
        return nullptr;
    auto core = std::make_shared<StreamCore>();
    core->channels = source->Channels();
    core->sampleRate = source->SampleRate();
    core->source = std::move(source);
    {
        // Held over the thread's start too, so that two first streams opened at once start one
        // thread.
        std::lock_guard<std::mutex> lock(device->m_mutex);
        device->m_streams.push_back(core);
        if (!device->m_thread.joinable())
            device->StartThread();
    }
    return std::make_shared<OutputStream>(device, core);
}

void AudioDevice::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag keeps a wake that comes while the thread is busy: its next wait then returns at
        // once.
        m_woken = true;
    }
    m_wake.notify_all();
}

void AudioDevice::StartThread()
{
    m_thread = std::thread([this] { Feed(); });
}

void AudioDevice::Feed()
{
    // Comes first because the OpenAL calls of this thread need a current context.
    m_handles->setThreadContext(m_handles->context);
    // Music is heard where the listener is, never attenuated by distance.
    alDistanceModel(AL_NONE);
    alGetError();

    std::vector<std::shared_ptr<StreamCore>> streams;
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_for(lock, kTick, [this] { return m_quit || m_woken; });
            m_woken = false;
            if (m_quit)
                break;
            // Working on a copy lets OpenSound and Wake go on while streams are decoded.
            streams = m_streams;
        }
        std::vector<std::shared_ptr<StreamCore>> gone;
        for (const auto& core : streams)
        {
            std::lock_guard<std::mutex> lock(core->mutex);
            if (core->released)
            {
                Unprepare(*core);
                gone.push_back(core);
            }
            else
            {
                Service(*core);
            }
        }
        if (!gone.empty())
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& core : gone)
                m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), core), m_streams.end());
        }
        streams.clear();
    }

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Streams released just before the device itself may not have been visited yet; their
        // OpenAL objects are freed here.
        streams.swap(m_streams);
    }
    for (const auto& core : streams)
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        Unprepare(*core);
    }
    // The context must no longer be current in this thread when the destructor destroys it.
    m_handles->setThreadContext(nullptr);
}
} // namespace platform::music
