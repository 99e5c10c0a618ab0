// Music streams through the sound layer on OpenAL Soft's null output.
#include "SoundTestSupport.h"

#include "engine/sound/MVNAudioStream.h"
#include "engine/sound/SoundLayer.h"
#include "platform/music/OutputStream.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

namespace
{
using namespace std::chrono_literals;
using soundtest::FatalOf;
using soundtest::WaitFor;

constexpr int kRate = 22050;
// A quarter of a second, cut to 5512 whole frames. The end and loop tests count on this exact
// number.
constexpr int64_t kShortFrames = kRate / 4;

class MusicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        pack.writer.Add("Z-Korvath Menu.ogg", 1,
                        tools::EncodeOggVorbis(tools::SineWave(220, kRate, kRate * 3, 8000, 2), 2, kRate));
        pack.writer.Add("short.ogg", 1,
                        tools::EncodeOggVorbis(tools::SineWave(440, kRate, kShortFrames, 8000), 1, kRate));
        pack.writer.Add("short.wav", 0,
                        tools::MakeWav16(tools::SineWave(440, kRate, kShortFrames, 8000), 1, kRate));
        pack.writer.Add("bad.ogg", 1, std::vector<uint8_t>(100, 1));
        pack.writer.Add("odd.bin", 9, {1, 2, 3});
        ASSERT_TRUE(library.Open(pack.Write().c_str()));
        layer->m_pAudioLibrary = &library;
    }

    // The layer points to the library, so it is declared after it and destroyed before it; the
    // library likewise goes before its pack.
    soundtest::PackFile pack;
    CAudioLibrary library{true};
    std::unique_ptr<CSoundLayer> layer = std::make_unique<CSoundLayer>();
};

TEST_F(MusicTest, LoadsPlaysStopsAndResumes)
{
    soundtest::CapturedLog log;
    CMVNAudioStream music;
    EXPECT_FALSE(music.Play()) << "not loaded";
    music.Load("z-korvath menu.OGG", false);
    ASSERT_TRUE(music.IsLoaded());
    EXPECT_FALSE(music.IsInPlayingList());
    ASSERT_TRUE(music.Play());
    // A second Play on a stream that already plays succeeds and changes nothing the test can see.
    ASSERT_TRUE(music.Play());
    EXPECT_TRUE(music.IsInPlayingList());
    // The output stream belongs to the music object, so this pointer is used only up to Release.
    const platform::music::OutputStream* stream = music.GetOutputStream();
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().framesPlayed > kRate / 2; }));
    music.Stop();
    EXPECT_FALSE(music.IsInPlayingList());
    // Sound can still be on its way out when Stop returns. The position is read only once nothing
    // is audible; read earlier, it could still move and the comparison after resuming would be
    // unsound.
    ASSERT_TRUE(WaitFor([&] { return !stream->GetProgress().audible; }));
    const int64_t stoppedAt = stream->GetProgress().framesPlayed;
    ASSERT_TRUE(music.Play());
    ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().framesPlayed > stoppedAt; }));
    EXPECT_LT(stream->GetProgress().framesPlayed, stoppedAt + kRate / 2) << "resumed where it stopped";
    music.Release();
    EXPECT_FALSE(music.IsLoaded());
    EXPECT_FALSE(music.IsInPlayingList());
    // The whole text is compared, so the spelling and number of lines matter. The first release
    // line comes ahead of the loaded line because Load clears the object before it fills it.
    EXPECT_EQ(log.Text(), "CMVNAudioStream:: Releaseing Audio Stream!\n"
                          "CMVNAudioStream:: Audio Stream Loaded 'z-korvath menu.OGG'.\n"
                          "CMVNAudioStream:: Releaseing Audio Stream!\n"
                          "CMVNAudioStream:: Releaseing Audio Stream!\n");
}

TEST_F(MusicTest, ANonRepeatingStreamEndsAndRewindsARepeatingOneLoops)
{
    for (const char* name : {"short.ogg", "short.wav"})
    {
        CMVNAudioStream once;
        once.Load(name, false);
        ASSERT_TRUE(once.Play()) << name;
        const platform::music::OutputStream* stream = once.GetOutputStream();
        ASSERT_TRUE(WaitFor([&] { return !stream->IsPlaying(); })) << name;
        // Exactly 5512 frames, so the end is neither cut off nor padded, and the position is back
        // at 0, ready for another Play.
        EXPECT_EQ(stream->GetProgress().framesPlayed, kShortFrames) << name;
        EXPECT_EQ(stream->GetProgress().position, 0) << name;
        EXPECT_TRUE(once.IsInPlayingList()) << "an ended stream stays in the list until stopped";

        CMVNAudioStream looping;
        looping.Load(name, true);
        ASSERT_TRUE(looping.Play());
        stream = looping.GetOutputStream();
        // More than 11,024 frames played means that the sound was queued through at least twice,
        // which the loop count below confirms.
        ASSERT_TRUE(WaitFor([&] { return stream->GetProgress().framesPlayed > 2 * kShortFrames; })) << name;
        EXPECT_TRUE(stream->IsPlaying());
        looping.Stop();
        const platform::music::StreamProgress p = stream->GetProgress();
        EXPECT_GE(p.loops, 2);
        // With 2 loops and a position of 100, the queued total must be 2 * 5512 + 100 = 11,124.
        // Silence put between the loops would make it larger. All three numbers come from one
        // snapshot, so they belong together.
        EXPECT_EQ(p.framesQueued, p.loops * kShortFrames + p.position) << "no gap between the loops";
    }
}

TEST_F(MusicTest, PlaysOnWhileTheCallerSleepsAndOutlivesTheSoundLayer)
{
    CMVNAudioStream music;
    music.Load("Z-Korvath Menu.ogg", true);
    music.SetVolume(0.5f);
    ASSERT_TRUE(music.Play());
    const platform::music::OutputStream* stream = music.GetOutputStream();
    std::this_thread::sleep_for(600ms); // no Update, no call at all
    // 600 ms are 13,230 frames; asking for more than 6,615 leaves half of the time for the output
    // to start.
    EXPECT_GT(stream->GetProgress().framesPlayed, kRate * 3 / 10);
    EXPECT_FLOAT_EQ(stream->GetProgress().appliedGain, 0.5f);

    layer.reset(); // the effects device closes; the music output is the stream's own
    const int64_t before = stream->GetProgress().framesPlayed;
    std::this_thread::sleep_for(200ms);
    // Progress after the layer is gone shows that the stream needs neither its device nor its
    // updates.
    EXPECT_GT(stream->GetProgress().framesPlayed, before);
    music.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(stream->GetVolume(), 0.25f) << "without a layer only the stream's own volume counts";
    music.Release();
}

TEST_F(MusicTest, RecordsThatCannotBeStreamedStaySilentAndAMissingNameIsFatal)
{
    soundtest::CapturedLog log;
    CMVNAudioStream music;
    // The first has a known type but unreadable bytes, the second a type that is not known. Both
    // are quiet failures that leave Play returning false, unlike a name the library lacks.
    for (const char* name : {"bad.ogg", "odd.bin"})
    {
        music.Load(name, true);
        EXPECT_FALSE(music.IsLoaded()) << name;
        EXPECT_FALSE(music.Play()) << name;
    }
    EXPECT_EQ(FatalOf([&] { music.Load("Z-Korvath Boss.ogg", true); }),
              "MVNAudioStream:41:Unable to find audio file 'Z-Korvath Boss.ogg' in library!\n");
    EXPECT_EQ(log.Text().find("Loaded"), std::string::npos);
}
} // namespace
