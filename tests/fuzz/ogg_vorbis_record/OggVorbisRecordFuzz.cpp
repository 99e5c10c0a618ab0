// The two readers of Ogg Vorbis records on outside bytes: the effects' whole-record
// decoder and the music's streaming source. A decoded effect stays within its bound and
// its channel layout; the streaming source hands out no more frames than asked, and after
// a reset gives the same number of frames again, so a repeating track loops alike.
#include "engine/sound/OggMemoryDecoder.h"
#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void DecodeEffect(const uint8_t* data, size_t size)
{
    COggMemoryDecoder decoder;
    if (decoder.Decode(data, size) != COggMemoryDecoder::Result::Decoded)
        return;
    Check(decoder.Channels() == 1 || decoder.Channels() == 2);
    Check(decoder.SampleBytes() <= COggMemoryDecoder::kMaxDecodedBytes);
    // Touch every byte handed out, so that a bad bound shows under the sanitizer.
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < decoder.SampleBytes(); ++i)
        sum = static_cast<uint8_t>(sum + decoder.Samples()[i]);
    (void)sum;
}

// The frames to the end, at most limit of them (a stream can be long for its size).
size_t DrainFrames(platform::music::SampleSource& source, size_t limit)
{
    constexpr size_t kFrames = 1024;
    std::vector<int16_t> buffer(kFrames * 2);
    size_t total = 0;
    while (total < limit)
    {
        const size_t got = source.Read(buffer.data(), kFrames);
        Check(got <= kFrames);
        total += got;
        if (got < kFrames)
            break;
    }
    return total;
}

void StreamMusic(const uint8_t* data, size_t size)
{
    auto file = std::make_shared<platform::music::MemoryFile>(data, size);
    platform::music::OpenFailure failure = platform::music::OpenFailure::None;
    std::unique_ptr<platform::music::SampleSource> source =
        platform::music::OpenOggSampleSource(file, &failure);
    if (source == nullptr)
    {
        Check(failure != platform::music::OpenFailure::None);
        return;
    }
    Check(source->Channels() == 1 || source->Channels() == 2);
    Check(source->SampleRate() > 0);
    constexpr size_t kLimit = 1u << 20;
    const size_t first = DrainFrames(*source, kLimit);
    const bool damaged = source->IsDamaged();
    if (source->Reset() && !damaged && first < kLimit)
        Check(DrainFrames(*source, kLimit) == first);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodeEffect(data, size);
    StreamMusic(data, size);
    return 0;
}
