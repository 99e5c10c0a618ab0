// Without any OpenAL device. OpenAL Soft reads its driver list once per process, so
// this program holds only this test and chooses the missing driver before any call.
#include "SoundTestSupport.h"

#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/MVNAudioStream.h"
#include "engine/sound/SoundLayer.h"

#include <cstdlib>

namespace
{
TEST(SoundLayerWithoutDevice, LogsItsLineAndEveryCallIsHarmless)
{
    // This has to come before the layer is created, since that makes the first OpenAL call. The
    // final 1 replaces a value the environment may already hold.
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
    soundtest::CapturedLog log;
    soundtest::PackFile pack;
    // Three bytes are no WAV file, which does not matter as no record is ever decoded here.
    pack.writer.Add("blip.wav", 0, {1, 2, 3});
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(pack.Write().c_str()));
    {
        CSoundLayer layer;
        EXPECT_FALSE(layer.IsAvailable());
        EXPECT_EQ(layer.GetAudioDevice(), nullptr);
        layer.m_pAudioLibrary = &library;
        // Without a device there is no source to hand out, so callers must accept null.
        EXPECT_EQ(layer.AllocSource(), nullptr);
        layer.SetListenerPosition(1, 2, 3);
        layer.SetListenerVelocity(1, 2, 3);
        layer.SetListenerOrientation(0, 0, 1, 0, 1, 0);
        layer.SetSoundVolume(0.5f);
        layer.SetMusicVolume(0.5f);
        layer.StartFade(false, 1000.0f);
        layer.Update(10.0);
        layer.ResetFade();
        layer.ClearUnusedSources();

        CMVNAudioBuffer buffer;
        // With a device this name would be a fatal error.
        buffer.Load("no such name"); // nothing is looked up without sound
        buffer.Play(1.0f);
        buffer.SetPitch(2.0f);
        buffer.SetLooping(true);
        std::unique_ptr<CMVNAudioSource> source(buffer.CreateSource());
        source->SetPosition(1, 2, 3);
        source->Play();
        EXPECT_FALSE(source->IsPlaying());
        source->Stop();
        buffer.Release();

        CMVNAudioStream music;
        music.Load("no such name", true);
        EXPECT_FALSE(music.IsLoaded());
        // Play reports success although nothing is loaded, where with a device it returns false.
        // Callers thus need no special case for a machine without sound.
        EXPECT_TRUE(music.Play());
        music.Stop();
    }
    // Position 0: the line must come first in the log.
    EXPECT_EQ(log.Text().find("CSoundLayer:: Sound Card is not Available!\n"), 0u);
    EXPECT_EQ(log.Text().find("Audiere"), std::string::npos) << "no music output is tried";
}
} // namespace
