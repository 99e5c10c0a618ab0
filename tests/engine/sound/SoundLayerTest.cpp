// The sound layer on OpenAL Soft's null output (set by the test runner).
#include "SoundTestSupport.h"

#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioStream.h"
#include "engine/sound/SoundLayer.h"
#include "platform/music/AudioDevice.h"
#include "platform/music/OutputStream.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <AL/al.h>

#include <cmath>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// The log opens before the layer and outlives it, and the inner scope destroys the layer before
// the last two checks, so they see the state its destructor leaves.
TEST(SoundLayer, OpensTheDeviceListenerAndMusicOutput)
{
    soundtest::CapturedLog log;
    {
        CSoundLayer layer;
        EXPECT_EQ(g_pSoundLayer, &layer);
        ASSERT_TRUE(layer.IsAvailable());
        EXPECT_NE(layer.GetAudioDevice(), nullptr);
        EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
        ALfloat orientation[6] = {};
        alGetListenerfv(AL_ORIENTATION, orientation);
        // OpenAL returns the "at" vector first and the "up" vector after it: the listener looks
        // along +z with +y up.
        EXPECT_EQ(std::vector<float>(orientation, orientation + 6), (std::vector<float>{0, 0, 1, 0, 1, 0}));
        EXPECT_FLOAT_EQ(layer.m_referenceDistance, 100.0f);
        // This is the largest finite float, so by default the clamped distance model has
        // practically no far limit.
        EXPECT_EQ(layer.m_maxDistance, 3.4028235e38f);

        layer.SetListenerPosition(10.0f, 20.0f, -200.0f);
        ALfloat x = 0, y = 0, z = 0;
        alGetListener3f(AL_POSITION, &x, &y, &z);
        EXPECT_EQ(z, -200.0f);
        // OpenAL refuses a value that is not finite, and the layer turns that into a fatal error.
        // FatalOf puts the line number into the text, so the number is compared too.
        EXPECT_EQ(soundtest::FatalOf([&] { layer.SetListenerPosition(NAN, 0.0f, 0.0f); }),
                  "SoundLayer:142:CSoundLayer:: Setting Listener Position Failed!");
        layer.SetListenerVelocity(1.0f, 2.0f, 3.0f);
        layer.SetListenerOrientation(0, 0, 1, 0, 1, 0);

        // The constructor throws while another layer lives. The next check shows that the failed
        // attempt leaves the global pointer on the first layer.
        EXPECT_EQ(soundtest::FatalOf([] { CSoundLayer second; }),
                  "SoundLayer:37:CSoundLayer already initialized!");
        EXPECT_EQ(g_pSoundLayer, &layer);
    }
    EXPECT_EQ(g_pSoundLayer, nullptr);
    // The whole log is compared, so the refused second layer must not have written a line either.
    EXPECT_EQ(log.Text(), "Initializing Audiere Sound Device...\nAudiere:: Sound Device Initilized!\n");
}

TEST(SoundLayer, CheckErrorMinimisesTheWindowThroughItsHookAndIsFatal)
{
    // Static, so the hook's lambda can count without capturing anything.
    static int minimised = 0;
    CSoundLayer layer;
    // With no OpenAL error pending the check returns normally, and FatalOf gives an empty text.
    EXPECT_EQ(soundtest::FatalOf([&] { layer.CheckError(); }), "");
    alSourcePlay(0xDEAD); // no such source
    EXPECT_EQ(soundtest::FatalOf([&] { layer.CheckError(); }),
              "SoundLayer:13:CMVNOggStream:: OpenAL error was raised.");
    EXPECT_EQ(minimised, 0) << "no hook: nothing to minimise";
    CSoundLayer::SetMinimizeWindowHook([] { ++minimised; });
    // Reading an OpenAL error clears it, so the second check needs a failing call of its own.
    alSourcePlay(0xDEAD);
    EXPECT_NE(soundtest::FatalOf([&] { layer.CheckError(); }), "");
    EXPECT_EQ(minimised, 1);
    // The hook belongs to the class and outlives this layer, so it is taken out before other tests
    // run.
    CSoundLayer::SetMinimizeWindowHook(nullptr);
}

TEST(SoundLayer, FallsBackToTheDefaultMusicOutputAndGoesOnWithoutOne)
{
    struct Case
    {
        // The second row refuses one more name than the first, which leaves the layer with no
        // music device at all.
        std::vector<std::string> refused;
        const char* log;
        bool music;
    } cases[] = {
        {{"directsound"},
         "Initializing Audiere Sound Device...\nAudiere (Error):: Unable to attach to directsound trying "
         "default...\n"
         "Audiere:: Sound Device Initilized!\n",
         true},
        {{"directsound", ""},
         "Initializing Audiere Sound Device...\nAudiere (Error):: Unable to attach to directsound trying "
         "default...\n"
         "Audiere (Error):: Unable to attach to default device!\n",
         false},
    };
    for (const Case& c : cases)
    {
        soundtest::CapturedLog log;
        // The names must be set before the layer is built, because its constructor opens the music
        // output.
        platform::music::AudioDevice::SetRefusedNamesForTesting(c.refused);
        {
            CSoundLayer layer;
            EXPECT_EQ(layer.GetAudioDevice() != nullptr, c.music);
            EXPECT_TRUE(layer.IsAvailable()) << "effects play without music";
        }
        // The refusal is not tied to a layer's lifetime, so it is lifted here for the next row and
        // the later tests.
        platform::music::AudioDevice::SetRefusedNamesForTesting({});
        EXPECT_EQ(log.Text(), c.log);
    }
}

TEST(SoundLayer, PoolGivesOut32SourcesThenNoneAndTakesThemBackWhenTheyStop)
{
    CSoundLayer layer;
    std::vector<SSoundSourceSlot*> slots;
    // Each slot handed out already holds an OpenAL source but is not started. Nothing is released
    // in this loop, so it empties the pool.
    for (int i = 0; i < CSoundLayer::kSourcePoolSize; ++i)
    {
        SSoundSourceSlot* slot = layer.AllocSource();
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_NE(slot->m_source, 0u);
        EXPECT_FALSE(slot->m_started);
        slots.push_back(slot);
    }
    // An exhausted pool is an ordinary result, a null pointer and not a fatal error, so callers
    // have to check for it.
    EXPECT_EQ(layer.AllocSource(), nullptr) << "the 33rd";
    EXPECT_EQ(layer.CountSourcesInUse(), 32);
    alDeleteSources(1, &slots[7]->m_source);
    // A slot counts as free when its source name is 0. Deleting the source alone would not give
    // the slot back.
    slots[7]->m_source = 0;
    EXPECT_EQ(layer.AllocSource(), slots[7]) << "the first free slot";
    // Slot 7 was filled again by the check above, so all 32 slots hold a source here and each is
    // deleted once.
    for (SSoundSourceSlot* slot : slots)
    {
        alDeleteSources(1, &slot->m_source);
        slot->m_source = 0;
    }
}

TEST(SoundLayer, FadeFollowsTheFrameTimeAndIgnoresFadesToWhereItIs)
{
    CSoundLayer layer;
    layer.StartFade(true, 1000.0f);
    EXPECT_FALSE(layer.IsFading()) << "a fade in at 1.0 is ignored";

    layer.StartFade(false, 1000.0f);
    for (int pass = 1; pass <= 100; ++pass)
    {
        // Update takes milliseconds: 10 of 1000 lower the factor by 0.01, so after pass 37 it is
        // 0.63.
        layer.Update(10.0);
        ASSERT_FLOAT_EQ(layer.GetFadeFactor(), 1.0f - pass / 100.0f) << pass;
        ASSERT_TRUE(layer.IsFading()) << pass;
    }
    EXPECT_EQ(layer.GetFadeFactor(), 0.0f);
    // Landing exactly on the end leaves the fade running, and it takes one more pass to stop. The
    // factor must stay at 0 in that pass and not go below it.
    layer.Update(10.0);
    EXPECT_FALSE(layer.IsFading()) << "stops in the 101st pass";
    EXPECT_EQ(layer.GetFadeFactor(), 0.0f);
    layer.StartFade(false, 1000.0f);
    EXPECT_FALSE(layer.IsFading()) << "a second fade out is ignored";

    layer.StartFade(true, 500.0f);
    layer.Update(250.0);
    EXPECT_FLOAT_EQ(layer.GetFadeFactor(), 0.5f);
    // 250 + 400 = 650 ms overshoots the 500 ms fade. The factor is held at 1.0, and the fade stops
    // in this same pass.
    layer.Update(400.0);
    EXPECT_EQ(layer.GetFadeFactor(), 1.0f);
    EXPECT_FALSE(layer.IsFading());

    // A fade of no length goes straight to its end rather than to 0 / 0.
    layer.StartFade(false, 0.0f);
    layer.Update(10.0);
    EXPECT_EQ(layer.GetFadeFactor(), 0.0f);
    EXPECT_FALSE(layer.IsFading());
    // The factor returns to full at once, with no pass in between.
    layer.ResetFade();
    EXPECT_EQ(layer.GetFadeFactor(), 1.0f);
    layer.Update(0.0); // a pass that took no time
    EXPECT_EQ(layer.GetFadeFactor(), 1.0f);
}

TEST(SoundLayer, VolumeAndFadeReachEveryEffectAndMusicOnlyItsOwn)
{
    CSoundLayer layer;
    CAudioLibrary library(true);
    soundtest::PackFile pack;
    // Two seconds of tone (44100 samples at 22050 Hz), so the effects are still playing while
    // their gains are read.
    pack.writer.Add("tone.wav", 0, tools::MakeWav16(tools::SineWave(440, 22050, 22050 * 2, 8000), 1, 22050));
    pack.writer.Add("music.ogg", 1,
                    tools::EncodeOggVorbis(tools::SineWave(220, 22050, 22050, 8000), 1, 22050));
    ASSERT_TRUE(library.Open(pack.Write().c_str()));
    // Load is given only a record's name, so the layer must know the library before anything is
    // loaded.
    layer.m_pAudioLibrary = &library;

    CMVNAudioBuffer a, b;
    a.Load("tone.wav");
    // The same record in other letter case: names are matched without regard to it.
    b.Load("TONE.WAV");
    a.Play(1.0f);
    b.Play(0.5f);
    CMVNAudioStream music;
    music.Load("music.ogg", true);
    ASSERT_TRUE(music.Play());

    auto sourceGain = [](ALuint source)
    {
        // A gain is never negative, so -1 would show that the read failed.
        ALfloat gain = -1;
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    };
    const ALuint sources[2] = {a.GetSourceName(), b.GetSourceName()};
    ASSERT_NE(sources[0], 0u);
    ASSERT_NE(sources[1], 0u);
    EXPECT_FLOAT_EQ(sourceGain(sources[0]), 1.0f);
    EXPECT_FLOAT_EQ(sourceGain(sources[1]), 0.5f);

    layer.SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(sources[0]), 0.5f);
    // The source's gain is the play volume times the layer's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(sourceGain(sources[1]), 0.25f);
    EXPECT_FLOAT_EQ(music.GetOutputStream()->GetVolume(), 1.0f) << "music is not the effects' volume";

    layer.SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(music.GetOutputStream()->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sourceGain(sources[0]), 0.5f);

    layer.StartFade(false, 100.0f);
    // Half of a 100 ms fade gives the factor 0.5. The first effect gets 1.0 * 0.5 * 0.5 = 0.25 and
    // the music 0.25 * 0.5 = 0.125.
    layer.Update(50.0);
    EXPECT_FLOAT_EQ(sourceGain(sources[0]), 0.25f);
    EXPECT_FLOAT_EQ(music.GetOutputStream()->GetVolume(), 0.125f);

    music.Stop();
    layer.SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(music.GetOutputStream()->GetVolume(), 0.125f) << "a stopped stream is not updated";
    ASSERT_TRUE(music.Play());
    // The fade still stands at 0.5, as no Update ran since, so the new music volume gives 1.0 *
    // 0.5.
    EXPECT_FLOAT_EQ(music.GetOutputStream()->GetVolume(), 0.5f) << "playing again takes the volume of now";
}
} // namespace
