#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a whole Ogg Vorbis file held in memory into 16-bit signed little-endian
// samples, for sound effects. It drains the platform's Ogg sample source, which reads
// the bytes in place, so that effects and music share one Ogg reader.
class COggMemoryDecoder
{
public:
    enum class Result
    {
        Decoded,
        NotOgg,          // the bytes do not open as Ogg Vorbis
        UnknownSeek,     // the reader asked for a seek origin the memory file does not know
        DecodingError,   // a damaged stream; the sound is not loaded
        TooManyChannels, // more than two channels
        TooLong,         // the samples would exceed kMaxDecodedBytes
    };

    // Decoded sound effects are kept whole in memory; beyond this a record is refused.
    static constexpr size_t kMaxDecodedBytes = 64u * 1024u * 1024u;
    // The samples grow by chunks of this many bytes.
    static constexpr size_t kChunkBytes = 0x80000;

    Result Decode(const uint8_t* data, size_t size);

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_rate; }
    // The decoded bytes (the vector may hold unused room after them).
    const uint8_t* Samples() const { return reinterpret_cast<const uint8_t*>(m_samples.data()); }
    size_t SampleBytes() const { return m_bytes; }
    // The chunks the samples took.
    size_t Chunks() const { return m_samples.size() * sizeof(int16_t) / kChunkBytes; }
    // Lets the samples go.
    void Free();

private:
    std::vector<int16_t> m_samples;
    size_t m_bytes = 0;
    int m_channels = 0;
    int m_rate = 0;
};
