/*
 * Builds a WAV file in memory: header, PCM bytes, and a zero pad byte when their count is odd. The
 * output is allocated at full size first, then a moving cursor fills in the header fields in file
 * order. 16-bit samples are split into bytes beforehand, while 8-bit ones pass straight through.
 */
#include "tools/WavWriter.h"

#include <cstring>

namespace tools
{
namespace
{
// Fills a header-sized vector field by field (little-endian).
class HeaderWriter
{
public:
    explicit HeaderWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Tag(const char* tag)
    {
        std::memcpy(&m_out[m_at], tag, 4);
        m_at += 4;
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out[m_at++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void U16(uint16_t v)
    {
        m_out[m_at++] = static_cast<uint8_t>(v);
        m_out[m_at++] = static_cast<uint8_t>(v >> 8);
    }

private:
    std::vector<uint8_t>& m_out;
    // Moves past each field written; the vector never grows, so the fields must fit its size.
    size_t m_at = 0;
};

constexpr size_t kHeaderBytes = 44;

std::vector<uint8_t> MakeWav(const uint8_t* pcm, size_t bytes, int channels, int sampleRate, int bits)
{
    // Chunks are padded to an even length.
    std::vector<uint8_t> out(kHeaderBytes + bytes + (bytes & 1), 0);
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    HeaderWriter w(out);
    w.Tag("RIFF");
    // Counts what follows this field, padding included: 3 PCM bytes make a 48-byte file and 40
    // here.
    w.U32(static_cast<uint32_t>(out.size() - 8));
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);
    w.U16(static_cast<uint16_t>(channels));
    w.U32(static_cast<uint32_t>(sampleRate));
    w.U32(static_cast<uint32_t>(sampleRate) * blockAlign);
    w.U16(blockAlign);
    w.U16(static_cast<uint16_t>(bits));
    w.Tag("data");
    // Leaves the pad byte out: 3 PCM bytes give 3.
    w.U32(static_cast<uint32_t>(bytes));
    // Without PCM, index 44 would lie past the end.
    if (bytes > 0)
        std::memcpy(&out[kHeaderBytes], pcm, bytes);
    return out;
}
} // namespace

std::vector<uint8_t> MakeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate)
{
    std::vector<uint8_t> pcm(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // The cast keeps the bits: -2 becomes 0xFFFE, stored as FE FF.
        const uint16_t v = static_cast<uint16_t>(samples[i]);
        pcm[2 * i] = static_cast<uint8_t>(v);
        pcm[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return MakeWav(pcm.data(), pcm.size(), channels, sampleRate, 16);
}

std::vector<uint8_t> MakeWav8(const std::vector<uint8_t>& samples, int channels, int sampleRate)
{
    return MakeWav(samples.data(), samples.size(), channels, sampleRate, 8);
}
} // namespace tools
