/*
 * Checks the WAV and Ogg Vorbis writers by passing their bytes to the platform's own readers and
 * comparing format, length and, for WAV, one sample. The encoded data stays in memory throughout.
 */
#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"
#include "platform/music/WavParser.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <gtest/gtest.h>

namespace
{
using platform::music::FileFormat;
using platform::music::MemoryFile;

TEST(WavWriter, WritesPcmThatReadsBack)
{
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const std::vector<uint8_t> wav = tools::MakeWav16(samples, 2, 22050);
    // 44 bytes of headers, then 6 samples of 2 bytes each.
    ASSERT_EQ(wav.size(), 44u + 12);
    platform::music::WavPcm pcm;
    ASSERT_TRUE(platform::music::ParseWav(wav.data(), wav.size(), pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.bitsPerSample, 16);
    EXPECT_EQ(pcm.sampleRate, 22050);
    ASSERT_EQ(pcm.dataBytes, 12u);
    // Bytes 6 and 7 are the fourth sample, 32767 or 0x7FFF, low byte first.
    EXPECT_EQ(pcm.data[6], 0xFF);
    EXPECT_EQ(pcm.data[7], 0x7F);

    const std::vector<uint8_t> odd = tools::MakeWav8({128, 200, 50}, 1, 8000);
    ASSERT_EQ(odd.size(), 44u + 4); // padded to an even chunk length
    ASSERT_TRUE(platform::music::ParseWav(odd.data(), odd.size(), pcm));
    EXPECT_EQ(pcm.bitsPerSample, 8);
    // The padding byte is in the file but not in the chunk's length: 3 samples, 3 data bytes.
    EXPECT_EQ(pcm.dataBytes, 3u);
}

TEST(OggVorbisWriter, EncodesAStreamThatDecodesToTheSameLengthAndLayout)
{
    const size_t frames = 500000;
    const std::vector<int16_t> tone = tools::SineWave(440.0, 22050, frames, 8000.0);
    const std::vector<uint8_t> ogg = tools::EncodeOggVorbis(tone, 1, 22050);
    ASSERT_FALSE(ogg.empty());
    EXPECT_EQ(tools::EncodeOggVorbis(tone, 1, 22050), ogg) << "the same input gives the same bytes";

    auto source = platform::music::OpenSampleSource(std::make_shared<MemoryFile>(ogg.data(), ogg.size()),
                                                    FileFormat::OggVorbis);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Channels(), 1);
    EXPECT_EQ(source->SampleRate(), 22050);
    std::vector<int16_t> buffer(8192);
    size_t total = 0;
    // Read gives 0 at the end. With one channel, samples and frames are the same count, so total
    // compares directly with frames; extra samples at the end of the stream would show here.
    while (size_t n = source->Read(buffer.data(), buffer.size()))
        total += n;
    EXPECT_EQ(total, frames);

    const std::vector<int16_t> stereo = tools::SineWave(220.0, 44100, 1000, 8000.0, 2);
    EXPECT_FALSE(tools::EncodeOggVorbis(stereo, 2, 44100).empty());
    EXPECT_TRUE(tools::EncodeOggVorbis(stereo, 3, 44100).empty());
}
} // namespace
