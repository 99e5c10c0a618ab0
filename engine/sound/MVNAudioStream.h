#pragma once

#include <memory>

namespace platform::music
{
class AudioDevice;
class MemoryFile;
class OutputStream;
enum class FileFormat;
} // namespace platform::music

// A long sound (music) streamed from its audio-pack record while it plays, on the
// sound layer's music output, with a repeat flag and its own volume (times the music
// volume and the global fade). Playing streams are in a process-wide list so that the
// sound layer re-applies their gains. The stream reads the record in place, so the
// audio pack must outlive it; the stream may outlive the sound layer. Loaded on the
// main or the loading thread; played, stopped and updated on the main thread.
class CMVNAudioStream
{
public:
    CMVNAudioStream() = default;
    ~CMVNAudioStream();
    CMVNAudioStream(const CMVNAudioStream&) = delete;
    CMVNAudioStream& operator=(const CMVNAudioStream&) = delete;

    // The named record as a stream at volume 1.0; a missing name is fatal. Without sound
    // nothing happens; without a music output, or for a record that cannot be decoded,
    // the stream stays not loaded and silent.
    void Load(const char* name, bool repeat);
    // False when not loaded; true without sound (nothing plays).
    bool Play();
    // Pauses; the next Play goes on from here.
    void Stop();
    void Release();
    void SetRepeat(bool repeat);
    void SetVolume(float volume);
    void UpdateVolume();
    static void UpdateAllVolumes();

    static std::shared_ptr<platform::music::OutputStream>
    OpenStream(const std::shared_ptr<platform::music::AudioDevice>& device,
               std::shared_ptr<platform::music::MemoryFile> file, bool streaming,
               platform::music::FileFormat format);

    bool IsLoaded() const { return m_loaded; }
    bool IsInPlayingList() const;
    float GetVolume() const { return m_volume; }
    // The output stream while loaded (null otherwise).
    const platform::music::OutputStream* GetOutputStream() const { return m_stream.get(); }

private:
    float Gain() const;
    void LeavePlayingList();

    bool m_loaded = false;
    std::shared_ptr<platform::music::OutputStream> m_stream;
    float m_volume = 1.0f;
};
