// The ship's looping thrust sound on OpenAL Soft's null output: it plays relative to
// the listener, so it is heard wherever the ship starts, and its gain and pitch follow
// the engine flames.
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/SoundLayer.h"
#include "game/player/PlayerShip.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/game/player/PlayerShipTestSupport.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class PlayerShipSoundTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(layer->IsAvailable());
        pack.writer.Add("playerthrust.ogg", 1,
                        tools::EncodeOggVorbis(tools::SineWave(110, 22050, 44100, 8000), 1, 22050));
        for (const char* name : {"RICO3.wav", "RICO5.wav", "RICO6.wav", "RICO7.wav"})
            pack.writer.Add(name, 0, tools::MakeWav16(tools::SineWave(1760, 22050, 2205, 8000), 1, 22050));
        ASSERT_TRUE(library.Open(pack.Write().c_str()));
        layer->m_pAudioLibrary = &library;
        // As the game sets them: sources farther than 500 pixels are not started.
        layer->m_referenceDistance = 100.0f;
        layer->m_maxDistance = 500.0f;
    }
    // Runs before the fixture's members are destroyed, so the ship's sounds are released while the
    // sound layer and the library still exist.
    void TearDown() override { CPlayerShip::UnloadResources(); }

    static float SourceFloat(const CMVNAudioSource& source, ALenum what)
    {
        // If the query fails, OpenAL leaves the variable alone; -1 then fails the comparison,
        // since no gain or pitch expected here is negative.
        ALfloat value = -1.0f;
        alGetSourcef(source.GetSourceName(), what, &value);
        return value;
    }
    static ALint SourceInt(const CMVNAudioSource& source, ALenum what)
    {
        // -1 is neither AL_TRUE nor AL_FALSE, so a failed query cannot pass for an answer.
        ALint value = -1;
        alGetSourcei(source.GetSourceName(), what, &value);
        return value;
    }

    std::unique_ptr<CSoundLayer> layer = std::make_unique<CSoundLayer>();
    soundtest::PackFile pack;
    CAudioLibrary library{true};
};

TEST_F(PlayerShipSoundTest, TheThrustLoopIsHeardWhereverTheShipStartsAndFollowsTheFlames)
{
    struct Case
    {
        const char* what;
        float shipX, shipY, listenerX, listenerY;
    };
    // In the second row ship and listener are about 3256 pixels apart, in the third about 25000.
    // Both are far beyond the 500 pixel limit, so a loop placed at the ship's position would not
    // start.
    const Case cases[] = {
        {"ship and listener together", 300.0f, 300.0f, 300.0f, 300.0f},
        {"a ship far from where the listener was left", 2400.0f, 2200.0f, 0.0f, 0.0f},
        {"a listener left far beyond the map", 100.0f, 100.0f, -20000.0f, 15000.0f},
    };
    for (const Case& c : cases)
    {
        layer->SetListenerPosition(c.listenerX, c.listenerY, 0.0f);
        shiptest::ShipLevel s(c.shipX, c.shipY);
        // Loaded anew for each case and before Init, since the loop has to be playing as soon as
        // Init returns.
        CPlayerShip::LoadSounds(); // the level releases them when it is cleared
        s.Init();
        const CMVNAudioSource* thrust = s.ship->m_pThrustSound;
        ASSERT_NE(thrust, nullptr) << c.what;
        ASSERT_TRUE(thrust->HasSource()) << c.what;
        EXPECT_TRUE(thrust->IsPlaying()) << c.what;
        EXPECT_EQ(SourceInt(*thrust, AL_SOURCE_RELATIVE), AL_TRUE) << c.what;
        EXPECT_EQ(SourceInt(*thrust, AL_LOOPING), AL_TRUE) << c.what;
        EXPECT_EQ(SourceFloat(*thrust, AL_GAIN), 0.0f) << c.what << ": silent until the engine burns";

        // 200 frames of thrust bring the main flame to its full intensity of 255, the value in the
        // two formulas below: the gain is 255 / 4096 of the layer's volume, about 0.062, and the
        // pitch about 1.249.
        s.Run(200, [&] { s.ship->Thrust(); });
        const float full = layer->GetFadeFactor() * layer->GetSoundVolume() * 255.0f / 4096.0f;
        EXPECT_NEAR(SourceFloat(*thrust, AL_GAIN), full, 1e-6) << c.what;
        EXPECT_NEAR(SourceFloat(*thrust, AL_PITCH), 1.0f + 255.0f / 1024.0f, 1e-6) << c.what;
        // Death is noticed in the next frame, not by the assignment; that one frame must already
        // bring the gain from full to 0.
        s.ship->m_health = 0;
        s.Run(1);
        EXPECT_EQ(SourceFloat(*thrust, AL_GAIN), 0.0f) << c.what << ": a dead ship's engine is silent";
    }
}
} // namespace
