/*
 * Checks the synthesised sample sounds both as raw samples and as finished files. Each test walks
 * the whole gallery and synthesises the sounds it needs itself, so the tests share no state and
 * can run in any order. The first looks at length and loudness, the second at the jump where a
 * looping sound starts over, and the third feeds the encoded file to the engine's Ogg decoder or
 * WAV parser and compares the result with the raw samples.
 */
#include "engine/sound/OggMemoryDecoder.h"
#include "platform/music/WavParser.h"
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
using tools::SoundEntry;
using tools::SoundLook;

bool Loops(SoundLook look)
{
    // A new look that is played in a loop has to be added here, or the seam test skips it.
    return look == SoundLook::Thrust || look == SoundLook::Alarm || look == SoundLook::Music;
}

TEST(SoundLooks, EverySoundIsAudibleAndAsLongAsAsked)
{
    for (const SoundEntry& entry : tools::SoundGallery())
    {
        const std::vector<int16_t> samples = tools::SynthesiseSound(entry);
        const size_t frames = samples.size() / static_cast<size_t>(entry.channels);
        // The division drops a partial frame, so multiplying back shows it: 7 samples in 2
        // channels give 3 frames and only 6 samples.
        ASSERT_EQ(frames * static_cast<size_t>(entry.channels), samples.size()) << entry.name;
        const double seconds = static_cast<double>(frames) / tools::SampleRateOf(entry);
        // Music is a whole number of bars, so only close to the asked length.
        const double tolerance = entry.look == SoundLook::Music ? entry.seconds * 0.3 : 0.01;
        // A music entry of 10 seconds may last 7 to 13 seconds, while other sounds may be off by
        // 10 ms.
        EXPECT_NEAR(seconds, entry.seconds, tolerance) << entry.name;
        int peak = 0;
        double energy = 0.0;
        for (const int16_t s : samples)
        {
            // As an int, -32768 has the absolute value 32768, which the upper limit below still
            // catches.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 20000) << entry.name;
        EXPECT_LT(peak, 32767) << entry.name << ": clipped";
        // Root mean square over the samples of all channels. It catches a lone click that passes
        // the peak check: one sample of 30000 among 10000 otherwise silent ones gives only 300.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 500.0)
            << entry.name << " is near silent";
    }
}

TEST(SoundLooks, LoopingSoundsHaveNoSeam)
{
    for (const SoundEntry& entry : tools::SoundGallery())
    {
        if (!Loops(entry.look))
            continue;
        const std::vector<int16_t> s = tools::SynthesiseSound(entry);
        const size_t channels = static_cast<size_t>(entry.channels);
        const size_t frames = s.size() / channels;
        for (size_t c = 0; c < channels; ++c)
        {
            // The step from the last sample back to the first is no larger than steps inside.
            int largest = 0;
            // Samples are interleaved, so neighbours of one channel lie channels apart; in stereo,
            // channel 1 of frame 3 is s[7].
            for (size_t i = 1; i < frames; ++i)
                largest = std::max(largest, std::abs(s[i * channels + c] - s[(i - 1) * channels + c]));
            const int seam = std::abs(s[c] - s[(frames - 1) * channels + c]);
            EXPECT_LE(seam, largest) << entry.name << " channel " << c;
        }
    }
}

TEST(SoundLooks, SoundFilesDecodeWithTheGamesDecoders)
{
    for (const SoundEntry& entry : tools::SoundGallery())
    {
        const std::vector<uint8_t> file = tools::SampleDataGenerator::SoundFile(entry);
        // The expected size comes from a second synthesis, which relies on the same entry giving
        // the same length again.
        const size_t frames = tools::SynthesiseSound(entry).size() / static_cast<size_t>(entry.channels);
        if (tools::IsOggName(entry.name))
        {
            COggMemoryDecoder decoder;
            // An assertion, because without a decoded stream the comparisons below mean nothing;
            // the first failure ends the whole test.
            ASSERT_EQ(decoder.Decode(file.data(), file.size()), COggMemoryDecoder::Result::Decoded)
                << entry.name;
            EXPECT_EQ(decoder.Channels(), entry.channels) << entry.name;
            EXPECT_EQ(decoder.SampleRate(), tools::SampleRateOf(entry)) << entry.name;
            // Two bytes a sample. Vorbis may change the sample values but has to give back the
            // exact number of frames.
            EXPECT_EQ(decoder.SampleBytes(), frames * static_cast<size_t>(entry.channels) * 2) << entry.name;
        }
        else
        {
            platform::music::WavPcm pcm;
            ASSERT_TRUE(platform::music::ParseWav(file.data(), file.size(), pcm)) << entry.name;
            EXPECT_EQ(pcm.channels, entry.channels) << entry.name;
            EXPECT_EQ(pcm.bitsPerSample, 16) << entry.name;
            EXPECT_EQ(pcm.sampleRate, tools::SampleRateOf(entry)) << entry.name;
            EXPECT_EQ(pcm.dataBytes, frames * static_cast<size_t>(entry.channels) * 2) << entry.name;
        }
    }
}
} // namespace
