#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::music
{
class OutputStream;
class SampleSource;
struct StreamCore;

// A music output: an OpenAL device and context of its own, apart from the sound
// effects' device, so music keeps playing while the effects device is closed and an
// OpenAL error of one never shows in the other. Its streams are fed by one thread of
// the device, started with the first stream, which alone makes the context's OpenAL
// calls (through a thread-local context); every other thread only sets a stream's
// wanted state. Shared by counted references: each stream holds its device, so the
// device lives as long as its last stream. Any thread may open and use devices.
class AudioDevice
{
public:
    // "directsound" and "" both name the system's default output. Null when the name
    // is another one or refused for a test, when OpenAL has no device, or when the
    // device cannot give a context of its own to a thread.
    static std::shared_ptr<AudioDevice> Open(const char* name);

    // Names that Open refuses from now on, so that tests can take the fall-back paths.
    static void SetRefusedNamesForTesting(std::vector<std::string> names);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A stopped stream at its start, volume 1.0, no repeat, playing the source (which
    // it then owns). Every sound is streamed, streaming or not. Null for a null source.
    static std::shared_ptr<OutputStream> OpenSound(const std::shared_ptr<AudioDevice>& device,
                                                   std::unique_ptr<SampleSource> source, bool streaming);

    // Wakes the feeding thread so that a changed stream state is heard at once.
    void Wake();

private:
    struct Handles;
    explicit AudioDevice(std::unique_ptr<Handles> handles);
    void StartThread();
    void Feed();

    std::unique_ptr<Handles> m_handles;
    std::mutex m_mutex; // guards the stream list, m_quit and the thread's start
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<StreamCore>> m_streams;
    bool m_quit = false;
    bool m_woken = false;
    std::thread m_thread;
};
} // namespace platform::music
