/*
 * Turns a WAV file held in memory into a stream of interleaved 16-bit samples. Opening parses the
 * file once; reads then convert frames straight from the file's bytes while moving an offset, and
 * a rewind sets that offset back to zero.
 */
#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"
#include "platform/music/WavParser.h"

namespace platform::music
{
namespace
{
// PCM straight from the file's data chunk; 8-bit samples are widened to 16 bits.
class WavSampleSource final : public SampleSource
{
public:
    WavSampleSource(std::shared_ptr<MemoryFile> file, const WavPcm& pcm) : m_file(std::move(file)), m_pcm(pcm)
    {
    }

    int Channels() const override { return m_pcm.channels; }
    int SampleRate() const override { return m_pcm.sampleRate; }

    size_t Read(int16_t* out, size_t frames) override
    {
        const size_t frameBytes = static_cast<size_t>(m_pcm.channels * m_pcm.bitsPerSample / 8);
        const size_t left = (m_pcm.dataBytes - m_offset) / frameBytes;
        // At the end left is 0, so the read returns 0 frames.
        const size_t n = frames < left ? frames : left;
        const size_t samples = n * static_cast<size_t>(m_pcm.channels);
        const uint8_t* p = m_pcm.data + m_offset;
        for (size_t i = 0; i < samples; ++i)
        {
            // 128 is silence in 8-bit data: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            if (m_pcm.bitsPerSample == 8)
                out[i] = static_cast<int16_t>((p[i] - 128) * 256);
            else
                out[i] = static_cast<int16_t>(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
        }
        m_offset += n * frameBytes;
        return n;
    }

    bool Reset() override
    {
        m_offset = 0;
        return true;
    }

private:
    // Keeps alive the bytes m_pcm.data points into.
    std::shared_ptr<MemoryFile> m_file;
    WavPcm m_pcm;
    // In bytes, and a multiple of the frame size.
    size_t m_offset = 0;
};
} // namespace

std::unique_ptr<SampleSource> OpenWavSampleSource(std::shared_ptr<MemoryFile> file)
{
    WavPcm pcm;
    if (!ParseWav(file->Data(), file->Size(), pcm))
        return nullptr;
    return std::make_unique<WavSampleSource>(std::move(file), pcm);
}
} // namespace platform::music
