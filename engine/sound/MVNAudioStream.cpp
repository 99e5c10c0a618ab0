/*
 * Turns a Wav or Ogg Vorbis record of the audio pack into an output stream and controls it. Load
 * finds the record through the sound layer, OpenStream joins a decoder to the layer's music
 * device, and m_loaded then lets Play, Stop and the setters through. Play enters the stream in the
 * playing list and Stop and Release take it out, so a volume or fade change reaches just the
 * listed streams.
 */
#include "engine/sound/MVNAudioStream.h"

#include "engine/core/GameLog.h"
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/SoundLayer.h"
#include "engine/sound/SoundLists.h"
#include "platform/music/AudioDevice.h"
#include "platform/music/MemoryFile.h"
#include "platform/music/OutputStream.h"
#include "platform/music/SampleSource.h"

namespace
{
using Playing = CSoundList<CMVNAudioStream>;

bool SoundAvailable()
{
    return g_pSoundLayer != nullptr && g_pSoundLayer->IsAvailable();
}
} // namespace

CMVNAudioStream::~CMVNAudioStream()
{
    // The playing list holds plain pointers, so the stream must leave it before its memory goes;
    // Release does that.
    Release();
}

void CMVNAudioStream::Load(const char* name, bool repeat)
{
    if (!SoundAvailable())
        return;
    // The old stream goes first, so each early return below leaves this object not loaded instead
    // of playing the previous sound.
    Release();
    SAudioRecord* record = g_pSoundLayer->GetRecordOrFatal(name, "MVNAudioStream", 41, "", "\n");
    auto file = std::make_shared<platform::music::MemoryFile>(record->m_data.get(), record->m_size);
    // Records of another type are refused: no decoder knows them.
    if (record->m_type != SAudioRecord::kTypeWav && record->m_type != SAudioRecord::kTypeOggVorbis)
        return;
    const platform::music::FileFormat format = record->m_type == SAudioRecord::kTypeWav
                                                   ? platform::music::FileFormat::Wav
                                                   : platform::music::FileFormat::OggVorbis;
    m_stream = OpenStream(g_pSoundLayer->GetAudioDevice(), std::move(file), true, format);
    if (!m_stream)
        return;
    // Set before the two setters, because they do nothing while the stream is not loaded.
    m_loaded = true;
    SetVolume(1.0f);
    SetRepeat(repeat);
    LogLinef("CMVNAudioStream:: Audio Stream Loaded '%s'.\n", name);
}

std::shared_ptr<platform::music::OutputStream>
CMVNAudioStream::OpenStream(const std::shared_ptr<platform::music::AudioDevice>& device,
                            std::shared_ptr<platform::music::MemoryFile> file, bool streaming,
                            platform::music::FileFormat format)
{
    if (!device)
        return nullptr;
    std::unique_ptr<platform::music::SampleSource> source =
        platform::music::OpenSampleSource(std::move(file), format);
    return platform::music::AudioDevice::OpenSound(device, std::move(source), streaming);
}

bool CMVNAudioStream::Play()
{
    if (!SoundAvailable())
        return true;
    if (!m_loaded)
        return false;
    // Repeated calls to Play must not list the stream twice.
    if (!Playing::Contains(this))
        Playing::Add(this);
    // A stopped stream missed the volume and fade changes made meanwhile.
    UpdateVolume();
    m_stream->Play();
    return true;
}

void CMVNAudioStream::Stop()
{
    if (!m_loaded)
        return;
    m_stream->Stop();
    LogLine("CMVNAudioStream:: Releaseing Audio Stream!\n");
    LeavePlayingList();
}

void CMVNAudioStream::Release()
{
    LogLine("CMVNAudioStream:: Releaseing Audio Stream!\n");
    LeavePlayingList();
    m_stream.reset();
    m_loaded = false;
}

void CMVNAudioStream::SetRepeat(bool repeat)
{
    if (m_loaded)
        m_stream->SetRepeat(repeat);
}

void CMVNAudioStream::SetVolume(float volume)
{
    if (!m_loaded)
        return;
    // Stored only while loaded: a volume set before Load is dropped, and Load itself starts at
    // 1.0.
    m_volume = volume;
    m_stream->SetVolume(Gain());
}

void CMVNAudioStream::UpdateVolume()
{
    if (m_loaded)
        m_stream->SetVolume(Gain());
}

void CMVNAudioStream::UpdateAllVolumes()
{
    for (CMVNAudioStream* stream : Playing::Items())
        stream->UpdateVolume();
}

bool CMVNAudioStream::IsInPlayingList() const
{
    return Playing::Contains(this);
}

// The three factors multiply: a fade of 0.5, a music volume of 0.8 and an own volume of 0.5 give
// 0.2. Once the layer is gone its two factors drop out and the own volume stands alone.
float CMVNAudioStream::Gain() const
{
    if (g_pSoundLayer == nullptr)
        return m_volume;
    return g_pSoundLayer->GetFadeFactor() * g_pSoundLayer->GetMusicVolume() * m_volume;
}

void CMVNAudioStream::LeavePlayingList()
{
    Playing::Remove(this);
}
