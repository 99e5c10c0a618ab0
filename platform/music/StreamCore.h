#pragma once

#include "platform/music/OutputStream.h"
#include "platform/music/SampleSource.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::music
{
// The state one stream shares between its handle (any thread) and its device's
// feeding thread. Everything under "wanted" and "reported" is guarded by mutex; the
// decoder is used only under it too, so that once the handle has let the stream go,
// nothing reads the sound's bytes any more. The OpenAL names are the thread's alone.
struct StreamCore
{
    static constexpr int kBufferCount = 4;
    static constexpr size_t kBufferFrames = 4096;

    mutable std::mutex mutex;
    std::unique_ptr<SampleSource> source; // null once released
    int channels = 0;
    int sampleRate = 0;

    // wanted
    bool playing = false;
    bool repeat = false;
    bool released = false;
    float volume = 1.0f;

    // reported
    StreamProgress progress;

    // feeding thread only
    bool prepared = false;
    bool atEnd = false;
    float gainSet = -1.0f;
    uint32_t alSource = 0;
    uint32_t buffers[kBufferCount] = {};
    std::vector<uint32_t> freeBuffers;
    std::deque<size_t> queuedFrames; // frames of each queued buffer, oldest first
    int64_t framesUnqueued = 0;
};
} // namespace platform::music
