/*
 * Decodes a complete Ogg Vorbis file into one growing sample vector. Decode opens a sample source
 * on the caller's bytes, reads it chunk by chunk until a short read, and then either keeps
 * everything or frees everything, so a failed call leaves no samples behind.
 */
#include "engine/sound/OggMemoryDecoder.h"

#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"

COggMemoryDecoder::Result COggMemoryDecoder::Decode(const uint8_t* data, size_t size)
{
    Free();
    platform::music::OpenFailure failure = platform::music::OpenFailure::None;
    const std::unique_ptr<platform::music::SampleSource> source = platform::music::OpenOggSampleSource(
        std::make_shared<platform::music::MemoryFile>(data, size), &failure);
    if (!source)
    {
        switch (failure)
        {
        case platform::music::OpenFailure::UnsupportedLayout:
            return Result::TooManyChannels;
        case platform::music::OpenFailure::UnknownSeek:
            return Result::UnknownSeek;
        default:
            return Result::NotOgg;
        }
    }
    m_channels = source->Channels();
    m_rate = source->SampleRate();

    const size_t chunkSamples = kChunkBytes / sizeof(int16_t);
    // Read counts frames, not samples: a chunk of 0x80000 bytes is 262144 samples, which makes
    // 131072 stereo frames.
    const size_t chunkFrames = chunkSamples / static_cast<size_t>(m_channels);
    Result result = Result::Decoded;
    bool ended = false;
    while (!ended)
    {
        // Tested before growing, so the vector never passes the limit: 128 chunks fill the 64 MiB
        // exactly and a 129th is refused.
        if ((m_samples.size() + chunkSamples) * sizeof(int16_t) > kMaxDecodedBytes)
        {
            result = Result::TooLong;
            break;
        }
        // A whole chunk at a time; the source comes back short only at the end.
        const size_t chunkStart = m_samples.size();
        m_samples.resize(chunkStart + chunkSamples);
        const size_t frames = source->Read(m_samples.data() + chunkStart, chunkFrames);
        // Counts just what was read, so the unused tail of the last chunk stays out of
        // SampleBytes.
        m_bytes += frames * static_cast<size_t>(m_channels) * sizeof(int16_t);
        ended = frames < chunkFrames;
    }
    // A short read ends the loop whatever its cause, so damage has to be asked for separately.
    if (result == Result::Decoded && source->IsDamaged())
        result = Result::DecodingError;
    if (result != Result::Decoded)
        Free();
    return result;
}

void COggMemoryDecoder::Free()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<int16_t>().swap(m_samples);
    m_bytes = 0;
}
