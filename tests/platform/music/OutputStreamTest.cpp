// Streams on OpenAL Soft's null output (set by the test runner), which plays in real
// time without hardware, so the progress the feeding thread reports is real playback.
#include "platform/music/OutputStream.h"
#include "platform/music/AudioDevice.h"
#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using platform::music::AudioDevice;
using platform::music::FileFormat;
using platform::music::MemoryFile;
using platform::music::OutputStream;

constexpr int kRate = 22050;
constexpr int64_t kFrames = kRate * 3 / 10; // 300 ms

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class OutputStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_device = AudioDevice::Open("directsound");
        ASSERT_NE(m_device, nullptr) << "the null output must open";
        m_ogg = tools::EncodeOggVorbis(tools::SineWave(440.0, kRate, kFrames, 8000.0), 1, kRate);
    }

    std::shared_ptr<OutputStream> Open(const std::vector<uint8_t>& bytes, FileFormat format)
    {
        return AudioDevice::OpenSound(m_device,
                                      platform::music::OpenSampleSource(
                                          std::make_shared<MemoryFile>(bytes.data(), bytes.size()), format),
                                      true);
    }

    std::shared_ptr<AudioDevice> m_device;
    std::vector<uint8_t> m_ogg;
};

TEST_F(OutputStreamTest, StopPausesAndPlayResumesWhereItStopped)
{
    const std::vector<uint8_t> wav =
        tools::MakeWav16(tools::SineWave(440.0, kRate, kRate * 2, 8000.0), 1, kRate);
    auto stream = Open(wav, FileFormat::Wav);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsPlaying());
    stream->Play();
    EXPECT_TRUE(stream->IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().framesPlayed > kRate / 4; }));
    stream->Stop();
    EXPECT_FALSE(stream->IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return !stream->GetProgress().audible; })) << "the thread pauses the source";
    const int64_t stoppedAt = stream->GetProgress().framesPlayed;
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(stream->GetProgress().framesPlayed, stoppedAt) << "a stopped stream does not go on";
    stream->Play();
    // Resumed where it stopped, it plays the sound exactly once in all; starting over
    // would play the part before the stop twice. Independent of how fast we poll.
    ASSERT_TRUE(WaitFor([&] { return !stream->IsPlaying(); }));
    EXPECT_EQ(stream->GetProgress().framesPlayed, kRate * 2) << "it resumed, it did not start over";
    EXPECT_EQ(stream->GetProgress().loops, 0);
}

TEST_F(OutputStreamTest, AStreamWithoutRepeatEndsAndStandsAtItsStartAgain)
{
    auto stream = Open(m_ogg, FileFormat::OggVorbis);
    ASSERT_NE(stream, nullptr);
    stream->Play();
    ASSERT_TRUE(WaitFor([&] { return !stream->IsPlaying(); }));
    platform::music::StreamProgress p = stream->GetProgress();
    EXPECT_EQ(p.framesQueued, kFrames);
    EXPECT_EQ(p.framesPlayed, kFrames);
    EXPECT_EQ(p.position, 0);
    stream->Play();
    ASSERT_TRUE(WaitFor([&] { return !stream->IsPlaying(); }));
    EXPECT_EQ(stream->GetProgress().framesPlayed, 2 * kFrames) << "the second play ran the whole sound again";
}

TEST_F(OutputStreamTest, RepeatLoopsWithoutAGap)
{
    auto stream = Open(m_ogg, FileFormat::OggVorbis);
    ASSERT_NE(stream, nullptr);
    stream->SetRepeat(true);
    EXPECT_TRUE(stream->GetRepeat());
    stream->Play();
    // Two whole loops heard.
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().framesPlayed > 2 * kFrames; }));
    EXPECT_TRUE(stream->IsPlaying()) << "a repeating stream does not end";
    stream->Stop();
    const platform::music::StreamProgress p = stream->GetProgress();
    // Every frame handed to OpenAL is a frame of the sound: the whole loops and the part
    // of the next one decoded so far, nothing in between.
    EXPECT_GE(p.loops, 2);
    EXPECT_EQ(p.framesQueued, p.loops * kFrames + p.position);
}

TEST_F(OutputStreamTest, VolumeIsKeptInRangeAndReachesTheSource)
{
    auto stream = Open(m_ogg, FileFormat::OggVorbis);
    ASSERT_NE(stream, nullptr);
    stream->SetRepeat(true);
    stream->Play();
    stream->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(stream->GetVolume(), 0.25f);
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().appliedGain == 0.25f; }));
    stream->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(stream->GetVolume(), 1.0f);
    stream->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(stream->GetVolume(), 0.0f);
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().appliedGain == 0.0f; }));
}

TEST_F(OutputStreamTest, PlaysOnWhileTheCallerSleepsAndOutlivesItsDeviceReference)
{
    const std::vector<uint8_t> wav =
        tools::MakeWav16(tools::SineWave(440.0, kRate, kRate * 3, 8000.0), 1, kRate);
    auto stream = Open(wav, FileFormat::Wav);
    ASSERT_NE(stream, nullptr);
    m_device.reset(); // the stream keeps its device
    stream->Play();
    std::this_thread::sleep_for(1000ms);
    const platform::music::StreamProgress p = stream->GetProgress();
    EXPECT_GT(p.framesPlayed, kRate * 6 / 10);
    EXPECT_GT(p.framesQueued, p.framesPlayed);
    EXPECT_TRUE(stream->IsPlaying());
    stream.reset(); // the last reference: the device's thread ends and its device closes
}

TEST(AudioDevice, OpensTheDefaultByEitherNameAndRefusesOthers)
{
    EXPECT_NE(AudioDevice::Open(""), nullptr);
    EXPECT_EQ(AudioDevice::Open("winmm"), nullptr);
    AudioDevice::SetRefusedNamesForTesting({"directsound"});
    EXPECT_EQ(AudioDevice::Open("directsound"), nullptr);
    EXPECT_NE(AudioDevice::Open(""), nullptr);
    AudioDevice::SetRefusedNamesForTesting({});
    auto device = AudioDevice::Open("directsound");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(AudioDevice::OpenSound(device, nullptr, true), nullptr);
}
} // namespace
