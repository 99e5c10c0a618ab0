// Sound really comes out: OpenAL Soft's wave-writer output records what the layer
// plays into a WAV file, which is then measured. OpenAL Soft reads its configuration
// once per process, so this program holds only this test.
#include "SoundTestSupport.h"

#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/SoundLayer.h"
#include "platform/music/AudioDevice.h"
#include "platform/music/WavParser.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
using namespace std::chrono_literals;

// The same rate as in the OpenAL Soft configuration below, so the tone is recorded at the rate it
// was made with.
constexpr int kRate = 44100;

// Positions are sample indexes, and end is one past the last sample.
struct Segment
{
    size_t start;
    size_t end;
};

// The stretches of the recording louder than silence, in 10 ms blocks.
std::vector<Segment> LoudSegments(const std::vector<double>& samples)
{
    // 441 samples. A remainder at the end that does not fill a block is left out.
    const size_t block = kRate / 100;
    std::vector<Segment> segments;
    bool inside = false;
    for (size_t at = 0; at + block <= samples.size(); at += block)
    {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i)
            sum += samples[i] * samples[i];
        // The threshold is in 16-bit sample units. Even the quarter-gain play, with amplitude 2000
        // and an RMS of about 1414, lies well above it.
        const bool loud = std::sqrt(sum / static_cast<double>(block)) > 100.0;
        // A loud block after a quiet one opens a segment, and each further loud block moves its
        // end. A single quiet block is enough to split a sound in two.
        if (loud && !inside)
            segments.push_back({at, at + block});
        if (loud)
            segments.back().end = at + block;
        inside = loud;
    }
    return segments;
}

// A sine of amplitude A measures A / sqrt(2), so 8000 gives about 5657. The range must not be
// empty, as the sum is divided by its length.
double Rms(const std::vector<double>& samples, size_t start, size_t end)
{
    double sum = 0;
    for (size_t i = start; i < end; ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(end - start));
}

// The frequency (5 Hz steps, 50-4000 Hz) with the most power in the stretch (Goertzel).
double DominantFrequency(const std::vector<double>& samples, size_t start, size_t end)
{
    double best = 0;
    // Below any real power, so the first frequency tried is always taken.
    double bestPower = -1;
    // The steps are whole numbers, which a double holds exactly: 50 + 78 * 5 is exactly 440, so
    // the test can compare with equality.
    for (double f = 50; f <= 4000; f += 5)
    {
        const double k = 2 * std::cos(2 * std::numbers::pi * f / kRate);
        double s1 = 0, s2 = 0;
        for (size_t i = start; i < end; ++i)
        {
            // s1 and s2 carry the last two states of the filter tuned to f. The power follows from
            // their final values alone, without complex arithmetic.
            const double s0 = samples[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > bestPower)
            bestPower = power, best = f;
    }
    return best;
}

TEST(SoundOutput, AnEffectComesOutAtItsFrequencyAndFollowsTheVolume)
{
    testsupport::TempDir dir;
    const std::string recording = dir.File("out.wav");
    testsupport::TempDir::WriteAll(dir.File("alsoft.conf"),
                                   "[general]\ndrivers=wave\nfrequency=44100\n"
                                   "channels=mono\nsample-type=int16\n[wave]\nfile=" +
                                       recording + "\n");
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", dir.File("alsoft.conf").c_str(), 1);
    // The wave writer has one file: the music output must not open a second device on it.
    platform::music::AudioDevice::SetRefusedNamesForTesting({"directsound", ""});

    soundtest::PackFile pack;
    // 13230 samples, which is 0.3 s.
    pack.writer.Add("A440.wav", 0,
                    tools::MakeWav16(tools::SineWave(440.0, kRate, kRate * 3 / 10, 8000.0), 1, kRate));
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(pack.Write().c_str()));
    {
        // The layer ends with this block and closes the output, so the recording is complete
        // before it is read. The tone is declared after the layer and goes first.
        CSoundLayer layer;
        ASSERT_TRUE(layer.IsAvailable());
        layer.m_pAudioLibrary = &library;
        CMVNAudioBuffer tone;
        tone.Load("A440.wav");
        const auto playToEnd = [&](float volume)
        {
            tone.Play(volume);
            // The layer is updated between looks at the source, and WaitFor gives up after 5 s. A
            // failed ASSERT here leaves only the lambda, not the test.
            ASSERT_TRUE(soundtest::WaitFor(
                [&]
                {
                    layer.Update(10.0);
                    return !tone.HasSource();
                }));
            std::this_thread::sleep_for(150ms); // silence between the two
        };
        playToEnd(1.0f);
        layer.SetSoundVolume(0.5f);
        playToEnd(0.5f); // 0.25 in all
    }
    platform::music::AudioDevice::SetRefusedNamesForTesting({});

    const std::string bytes = testsupport::TempDir::ReadAll(recording);
    platform::music::WavPcm pcm;
    ASSERT_TRUE(platform::music::ParseWav(bytes.data(), bytes.size(), pcm));
    ASSERT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.bitsPerSample, 16);
    ASSERT_EQ(pcm.sampleRate, kRate);
    std::vector<double> samples(pcm.dataBytes / 2);
    // Samples are stored low byte first. Going through uint16_t keeps the sign bit: bytes 00 80
    // make 32768, which becomes -32768.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(static_cast<uint16_t>(pcm.data[2 * i] | (pcm.data[2 * i + 1] << 8)));

    const std::vector<Segment> loud = LoudSegments(samples);
    // The loop below indexes both segments, so any other count has to end the test here.
    ASSERT_EQ(loud.size(), 2u) << "two plays, with silence between";
    double level[2];
    for (int i = 0; i < 2; ++i)
    {
        // The middle of each play, away from its edges.
        const size_t length = loud[i].end - loud[i].start;
        // Segment edges fall on 10 ms blocks, and the tolerance allows three of them.
        EXPECT_NEAR(static_cast<double>(length) / kRate, 0.3, 0.03) << i;
        // A quarter is cut from each side: of 13230 samples the middle 6616 are measured.
        const size_t start = loud[i].start + length / 4;
        const size_t end = loud[i].end - length / 4;
        EXPECT_EQ(DominantFrequency(samples, start, end), 440.0) << i;
        level[i] = Rms(samples, start, end);
    }
    // Half of the tone's own RMS, about 2828. Without this floor, two equally faint plays could
    // still have the right ratio.
    EXPECT_GT(level[0], 8000.0 / std::sqrt(2.0) * 0.5) << "the full-volume play is not faint";
    EXPECT_NEAR(level[1] / level[0], 0.25, 0.02) << "a quarter of the gain, a quarter of the amplitude";
}
} // namespace
