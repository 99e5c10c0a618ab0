// The explosions and debris: their sizes by graphics detail, frame stepping, ends and
// fades, start delays kept silent and invisible, the order of their random draws, the
// debris' motion and bounces, and their additive draws on the recording device.
#include "EffectTestSupport.h"
#include "engine/core/FrameClock.h"

#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/SoundLayer.h"
#include "game/objects/ClassResources.h"
#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/NukeExplosion.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObjectTypes.h"
#include "platform/render/RenderTypes.h"
#include "tools/AudioPackWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <AL/al.h>

#include <cmath>
#include <vector>

namespace
{
using effecttest::EffectFixture;
namespace blend = platform::blend;

// These two serve as indexes into the recording device's renderStates array, where the blend
// factors in force after a draw are read back.
constexpr uint32_t kSrcBlend = static_cast<uint32_t>(platform::RenderState::SrcBlend);
constexpr uint32_t kDestBlend = static_cast<uint32_t>(platform::RenderState::DestBlend);

// Mono WAV records of frames samples: the sounds tell each other apart by their size.
std::vector<uint8_t> Blip(size_t frames)
{
    // A mono 16-bit frame takes two bytes, so Blip(11000) becomes a buffer of 22000 bytes. The
    // lengths given to the sounds must stay distinct, because the random draw test recognises the
    // chosen sound by that size.
    return tools::MakeWav16(tools::SineWave(440, 22050, frames, 8000), 1, 22050);
}

// The length of the edge from corner 0 to corner 1, so a turned quad measures the same as an
// upright one.
float QuadWidth(const platform::RecordedQuad& quad)
{
    return std::hypot(quad.corners[1].x - quad.corners[0].x, quad.corners[1].y - quad.corners[0].y);
}
// The length of the edge from corner 0 to corner 3, equally independent of rotation.
float QuadHeight(const platform::RecordedQuad& quad)
{
    return std::hypot(quad.corners[3].x - quad.corners[0].x, quad.corners[3].y - quad.corners[0].y);
}

// Gives each test a level, a recording device and a sound layer whose pack holds generated tones,
// with the effects' resources already loaded. The tests then step and draw single objects by hand.
class ExplosionTest : public EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        ASSERT_TRUE(sound->IsAvailable());
        tools::AudioPackWriter writer;
        writer.Add(effectnames::kSmallExplosionSound, 0, Blip(11025));
        writer.Add(effectnames::kMediumExplosionSounds[0], 0, Blip(11000)); // a WAV under an .ogg name
        writer.Add(effectnames::kMediumExplosionSounds[1], 0, Blip(12000));
        writer.Add(effectnames::kHeavyExplosionSound, 0, Blip(13000));
        writer.Add(effectnames::kTearSound, 0, Blip(5000));
        const std::string path = dir.File("effects.mvk");
        ASSERT_TRUE(writer.Write(path));
        ASSERT_TRUE(library.Open(path.c_str()));
        // The pack has to be written, opened and attached to the sound layer before LoadAll asks
        // for the sounds.
        sound->m_pAudioLibrary = &library;
        LoadAll();
        // Whatever loading recorded is dropped, so a test's log starts with its own draws.
        recording->ClearLog();
    }
    void TearDown() override
    {
        EffectFixture::TearDown();
        // Members are destroyed in reverse order, so library would go before sound, which holds a
        // pointer to it. Resetting sound here ends it while the library still exists, and only
        // after the base teardown has finished with it.
        sound.reset();
    }
    void ReleaseResources() override
    {
        // The effects give up their resources before the base releases its own.
        UnloadAll();
        EffectFixture::ReleaseResources();
    }

    // The effects' class resources, in the order the level loads them.
    static std::vector<CClassResources*> Effects()
    {
        return {&CSmallExplosion::Resources(), &CMediumExplosion::Resources(), &CHeavyExplosion::Resources(),
                &CNukeExplosion::Resources(),  &CDebris::Resources(),          &CSmokeTrail::Resources(),
                &CShipDamageFx::Resources()};
    }
    static void LoadAll()
    {
        // Two full passes: the sprites of all the classes are loaded before the first sound.
        for (CClassResources* resources : Effects())
            resources->LoadSprites();
        for (CClassResources* resources : Effects())
            resources->LoadSounds();
    }
    static void UnloadAll()
    {
        for (CClassResources* resources : Effects())
            resources->UnloadResources();
    }

    template <class T> T* Spawn(int32_t type, float x = 100.0f, float y = 100.0f)
    {
        // No object, or one of another class, is recorded as a failure with the type number, but
        // the test goes on and the caller receives the null.
        T* object = dynamic_cast<T*>(level.SpawnObject(type, x, y));
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    // Updates until the level was asked to remove object; the number of updates.
    int UpdatesUntilRemoved(CWorldObject* object, int limit = 1000)
    {
        // The count includes the update that asks for the removal. An object already removed gives
        // 0, and one that never goes gives limit, so a comparison with a smaller number fails
        // instead of hanging. Only this object is updated, not the level, and the tests still read
        // its fields afterwards.
        int updates = 0;
        while (!level.WasRemoved(object) && updates < limit)
        {
            object->Update();
            ++updates;
        }
        return updates;
    }

    // Additive draws change the destination factor to One. They must put the usual alpha blending
    // back, or whatever is drawn next would be added too.
    void ExpectNormalBlendRestored()
    {
        EXPECT_EQ(recording->renderStates[kSrcBlend], blend::SrcAlpha);
        EXPECT_EQ(recording->renderStates[kDestBlend], blend::InvSrcAlpha);
    }

    std::unique_ptr<CSoundLayer> sound = std::make_unique<CSoundLayer>();
    CAudioLibrary library{true};
};

TEST_F(ExplosionTest, MediumAndHeavyAreLoadedSmallerAtLowGraphicsDetailAndDrawnScaledBack)
{
    const struct
    {
        int32_t detail;
        int32_t loaded;
    } cases[] = {{0, 32}, {1, 64}, {2, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        // The detail takes effect when sprites are loaded, so each round unloads, changes it and
        // loads again.
        UnloadAll();
        g_graphicsDetail = c.detail;
        LoadAll();
        for (int32_t type : {kTypeMediumExplosion, kTypeHeavyExplosion})
        {
            auto* explosion = Spawn<CSmallExplosion>(type);
            ASSERT_NE(explosion, nullptr);
            ASSERT_NE(explosion->m_animation.GetFrame(), nullptr);
            EXPECT_EQ(explosion->m_animation.GetFrame()->GetWidth(), static_cast<uint32_t>(c.loaded)) << type;
            explosion->Draw();
            const std::vector<platform::RecordedQuad> quads = Drawn();
            ASSERT_EQ(quads.size(), 1u);
            // The drawn width stays 128 whatever was loaded: a 32 pixel frame is enlarged 4 times,
            // a 64 pixel one twice, and a 128 pixel one not at all.
            EXPECT_FLOAT_EQ(QuadWidth(quads[0]), 128.0f) << type;
        }
        auto* small = Spawn<CSmallExplosion>(kTypeSmallExplosion);
        small->Draw();
        const std::vector<platform::RecordedQuad> quads = Drawn();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(QuadWidth(quads[0]), 32.0f); // always at its size
        // Clears this round's objects before the next round unloads the sprites they show.
        leveltest::RemoveAllObjects(level);
    }
}

TEST_F(ExplosionTest, FramesStepWithTheFrameTimeAndEachExplosionEndsAsItsKindDoes)
{
    FrameClock().SetFrameTimeMs(50.0); // half a frame of the 100 ms frames
    auto* small = Spawn<CSmallExplosion>(kTypeSmallExplosion);
    auto* medium = Spawn<CSmallExplosion>(kTypeMediumExplosion);
    auto* heavy = Spawn<CHeavyExplosion>(kTypeHeavyExplosion);
    std::vector<uint32_t> textures;
    for (int i = 0; i < 7; ++i)
    {
        // Drawing comes before updating, so textures[i] is the frame shown after i updates, that
        // is after i x 50 ms.
        small->Draw();
        textures.push_back(Drawn().at(0).textureId);
        small->Update();
        medium->Update();
        heavy->Update();
    }
    // Frames 0, 0, 1, 1, 2, 2, 3: a new frame every second update.
    for (size_t i = 0; i + 2 < textures.size(); i += 2)
    {
        EXPECT_EQ(textures[i], textures[i + 1]) << i;
        EXPECT_NE(textures[i], textures[i + 2]) << i;
    }
    EXPECT_FALSE(level.WasRemoved(small));
    EXPECT_FALSE(level.WasRemoved(medium));
    small->Update(); // 400 ms: one run of the four frames
    medium->Update();
    heavy->Update();
    EXPECT_TRUE(level.WasRemoved(small));
    EXPECT_TRUE(level.WasRemoved(medium));

    // The heavy one keeps its last frame and fades over 1500 ms before it goes.
    EXPECT_TRUE(heavy->m_animation.IsEnded());
    // The fade already runs in the update that ends the animation: 1500 - 50 = 1450.
    EXPECT_FLOAT_EQ(heavy->GetFade(), 1450.0f);
    // The tint's alpha of 0x80 is there to be overridden: the heavy explosion takes its alpha from
    // the fade and only the red, green and blue from the tint.
    heavy->m_tint = 0x80FF2010u;
    heavy->m_angle = 1.0f;
    heavy->Draw();
    std::vector<platform::RecordedQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0xF6FF2010u); // alpha int(1450 x 255 x 0.00066666666) = 246
    // Screen y grows downwards, so the y difference is negated to measure the angle
    // counter-clockwise.
    EXPECT_NEAR(std::atan2(-(quads[0].corners[1].y - quads[0].corners[0].y),
                           quads[0].corners[1].x - quads[0].corners[0].x),
                1.0f, 1e-4f);                  // turned counter-clockwise by the angle
    EXPECT_EQ(UpdatesUntilRemoved(heavy), 30); // 29 more to reach 0, then one at 0
    EXPECT_FLOAT_EQ(heavy->GetFade(), 0.0f);
}

TEST_F(ExplosionTest, TintsColourSmallAndMediumFullyAndTheDrawIsAdditive)
{
    auto* small = Spawn<CSmallExplosion>(kTypeSmallExplosion);
    auto* medium = Spawn<CSmallExplosion>(kTypeMediumExplosion);
    // Held as the base type so that the braced list in the loop below has a single element type.
    CSmallExplosion* heavy = Spawn<CHeavyExplosion>(kTypeHeavyExplosion);
    level.m_cameraX = 40;
    level.m_cameraY = -20;
    for (CSmallExplosion* explosion : {small, medium, heavy})
    {
        explosion->m_tint = 0x80FF2810u;
        explosion->Draw();
        const std::vector<platform::RecordedQuad> quads = Drawn();
        ASSERT_EQ(quads.size(), 1u);
        // The small and medium ones keep the tint's alpha. The heavy one replaces it with its
        // fade, and at the full 1500 the product 1500 x 255 x 0.00066666666 falls just short of
        // 255 and is cut to 254, hence 0xFE.
        EXPECT_EQ(quads[0].colour, explosion == heavy ? 0xFEFF2810u : 0x80FF2810u) << explosion->GetName();
        EXPECT_EQ(quads[0].srcBlend, blend::SrcAlpha);
        EXPECT_EQ(quads[0].destBlend, blend::One);
        // Centred on the screen position (100 - 40, 100 + 20).
        EXPECT_FLOAT_EQ((quads[0].corners[0].x + quads[0].corners[2].x) / 2, 60.0f);
        EXPECT_FLOAT_EQ((quads[0].corners[0].y + quads[0].corners[2].y) / 2, 120.0f);
        ExpectNormalBlendRestored();
    }
}

TEST_F(ExplosionTest, ADelayedExplosionIsSilentAndInvisibleUntilItsDelayRunsOut)
{
    FrameClock().SetFrameTimeMs(30.0);
    auto* small = Spawn<CSmallExplosion>(kTypeSmallExplosion);
    auto* medium = Spawn<CSmallExplosion>(kTypeMediumExplosion);
    auto* nuke = Spawn<CNukeExplosion>(kTypeNukeExplosion);
    ASSERT_TRUE(small->GetSound()->IsPlaying()); // the spawn's Init started it
    // The delay is set after the spawn, when the sounds have already started, so they must have
    // been silenced by the first check in the loop.
    small->SetDelay(100);
    medium->SetDelay(100);
    nuke->SetDelay(100);
    for (int i = 0; i < 3; ++i) // 90 ms
    {
        small->Update();
        medium->Update();
        nuke->Update();
        small->Draw();
        medium->Draw();
        nuke->Draw();
        EXPECT_TRUE(Drawn().empty()) << i;
        EXPECT_FALSE(small->GetSound()->IsPlaying()) << i;
        EXPECT_FALSE(medium->GetSound()->IsPlaying()) << i;
        EXPECT_FALSE(nuke->GetSound()->IsPlaying()) << i;
    }
    EXPECT_EQ(small->GetDelay(), 10);
    small->Update();
    medium->Update();
    nuke->Update();
    // The fourth update takes 30 ms from the 10 that are left, and the delay stops at 0 instead of
    // going to -20.
    EXPECT_EQ(small->GetDelay(), 0);
    EXPECT_TRUE(small->GetSound()->IsPlaying());
    EXPECT_TRUE(medium->GetSound()->IsPlaying());
    EXPECT_TRUE(nuke->GetSound()->IsPlaying());
    EXPECT_FLOAT_EQ(nuke->GetLife(), CNukeExplosion::kLifeMs); // the blast starts next frame
    small->Draw();
    medium->Draw();
    nuke->Draw();
    // One quad each for the small and medium explosions and two for the nuke.
    EXPECT_EQ(Drawn().size(), 4u); // the nuke draws its glow and its wave
    // The animation starts over at the end of the delay: a whole run is still to come.
    EXPECT_EQ(UpdatesUntilRemoved(small), 14); // 400 ms at 30 ms a frame
}

// Each expectation is worked out by drawing from a seed by hand, then the seed is set again and
// the object spawned. An added, dropped or reordered draw in a spawn routine changes the results.
TEST_F(ExplosionTest, RandomDrawsComeInTheOrderOfEachRoutine)
{
    const auto pitchOf = [](const CMVNAudioSource* source)
    {
        ALfloat pitch = 0.0f;
        alGetSourcef(source->GetSourceName(), AL_PITCH, &pitch);
        return pitch;
    };
    const auto sizeOf = [](const CMVNAudioSource* source)
    {
        // OpenAL reports AL_SIZE in bytes, not frames.
        ALint size = 0;
        alGetBufferi(source->GetBuffer(), AL_SIZE, &size);
        return size;
    };
    for (uint32_t seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        SeedGameRand(seed);
        const int32_t choice = GameRand() % 2;
        // A unit draw from 0 to 1 is mapped to a pitch from 0.75 to 1.25: 0.9, for example, gives
        // 1.0 + 0.4 x 0.5 = 1.2.
        const double pitch = 1.0 + (GameRandUnit() - 0.5) * 0.5;
        const int32_t next = GameRand();
        SeedGameRand(seed);
        auto* medium = Spawn<CSmallExplosion>(kTypeMediumExplosion);
        // The spawn must leave the generator exactly where the two draws by hand left it, neither
        // short of it nor beyond.
        EXPECT_EQ(GameRand(), next);
        ASSERT_TRUE(medium->GetSound()->IsPlaying());
        EXPECT_EQ(sizeOf(medium->GetSound()), choice == 0 ? 22000 : 24000);
        EXPECT_FLOAT_EQ(pitchOf(medium->GetSound()), static_cast<float>(pitch));
        // Starting at -1 keeps a query that fails and writes nothing from passing for the expected
        // 0.
        ALfloat reference = -1.0f, maximum = -1.0f;
        alGetSourcef(medium->GetSound()->GetSourceName(), AL_REFERENCE_DISTANCE, &reference);
        alGetSourcef(medium->GetSound()->GetSourceName(), AL_MAX_DISTANCE, &maximum);
        EXPECT_EQ(reference, 0.0f);
        EXPECT_EQ(maximum, 900.0f);

        SeedGameRand(seed);
        // The small explosion has a single sound, so its pitch is the first draw instead of the
        // second.
        const double smallPitch = 1.0 + (GameRandUnit() - 0.5) * 0.5;
        SeedGameRand(seed);
        auto* small = Spawn<CSmallExplosion>(kTypeSmallExplosion);
        EXPECT_FLOAT_EQ(pitchOf(small->GetSound()), static_cast<float>(smallPitch));
        EXPECT_GE(pitchOf(small->GetSound()), 0.75f);
        EXPECT_LE(pitchOf(small->GetSound()), 1.25f);

        SeedGameRand(seed);
        const int32_t sprite = GameRand() % 2;
        SeedGameRand(seed);
        auto* debris = Spawn<CDebris>(kTypeDebris);
        EXPECT_EQ(debris->m_spriteChoice, sprite);
        leveltest::RemoveAllObjects(level);
    }
}

TEST_F(ExplosionTest, TheNukeGrowsAlongItsTracksForItsLife)
{
    FrameClock().SetFrameTimeMs(50.0);
    auto* nuke = Spawn<CNukeExplosion>(kTypeNukeExplosion);
    nuke->Draw(); // t = 0: both at a tenth of their 16 pixels
    std::vector<platform::RecordedQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(QuadWidth(quads[0]), 1.6f, 1e-4f);
    // The glow is drawn first and the wave second, and the checks by index below rely on that
    // order.
    EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(quads[1].colour, 0xFF00FF00u);
    for (int i = 0; i < 20; ++i)
        nuke->Update();
    nuke->Draw(); // t = 1000: the glow 10 times, the wave 5 x 1.25 and faded out
    quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(QuadWidth(quads[0]), 160.0f, 1e-3f);
    // The wave's 16 pixels are scaled separately by axis: 16 x 5 = 80 wide and 16 x 1.25 = 20
    // high.
    EXPECT_NEAR(QuadWidth(quads[1]), 80.0f, 1e-3f);
    EXPECT_NEAR(QuadHeight(quads[1]), 20.0f, 1e-3f);
    EXPECT_EQ(quads[1].colour, 0x0000FF00u);
    for (const platform::RecordedQuad& quad : quads)
    {
        EXPECT_EQ(quad.srcBlend, blend::SrcAlpha);
        EXPECT_EQ(quad.destBlend, blend::One);
    }
    ExpectNormalBlendRestored();
    // 2400 ms in all: life reaches 0 after 48 updates and goes below it on the 49th.
    EXPECT_EQ(UpdatesUntilRemoved(nuke), 29);
}

TEST_F(ExplosionTest, DebrisMovesByFrameTimeTimes200AndFallsSpinningAndClamped)
{
    FrameClock().SetFrameTimeMs(10.0); // k = 10 x 0.001 x 200 = 2
    auto* debris = Spawn<CDebris>(kTypeDebris);
    debris->m_velocityX = 0.5f;
    debris->m_velocityY = -1.0f;
    debris->m_spin = 0.25f;
    debris->Update();
    EXPECT_FLOAT_EQ(debris->m_angle, 0.5f);
    // Gravity is added before the move: -1 becomes -0.99, and y then changes by -0.99 x 2 = -1.98.
    EXPECT_FLOAT_EQ(debris->m_velocityY, -0.99f);
    EXPECT_FLOAT_EQ(debris->m_x, 101.0f);
    EXPECT_FLOAT_EQ(debris->m_y, 100.0f - 1.98f);

    debris->m_velocityX = -9.0f;
    debris->m_velocityY = 7.0f;
    const float x = debris->m_x;
    const float y = debris->m_y;
    debris->Update(); // clamped to 5 before gravity adds 0.01
    EXPECT_FLOAT_EQ(debris->m_velocityX, -5.0f);
    // Since the clamp comes first, a falling speed can exceed 5 by one step of gravity, and the
    // move uses that 5.01.
    EXPECT_FLOAT_EQ(debris->m_velocityY, 5.01f);
    EXPECT_FLOAT_EQ(debris->m_x, x - 10.0f);
    EXPECT_FLOAT_EQ(debris->m_y, y + 10.02f);
    EXPECT_TRUE(debris->GetTrail().IsActive());
}

// Each case puts one piece of debris near a solid area, or in open air, and runs a single update.
// Gravity acts before the bounce: in the fast landing 1.0 becomes 1.01, then -0.505, while the
// sideways 0.2 becomes -0.1. At the wall only the horizontal speed is turned and halved.
TEST_F(ExplosionTest, DebrisBouncesAtHalfSpeedAndALandingTooSlowComesToRest)
{
    FrameClock().SetFrameTimeMs(10.0);
    const auto floorAt200 = [](int32_t /*x*/, int32_t y) { return y >= 200; };
    const auto wallAt200 = [](int32_t x, int32_t /*y*/) { return x >= 200; };
    const struct
    {
        const char* what;
        std::function<bool(int32_t, int32_t)> solid;
        float x, y, vx, vy;
        uint8_t verticalTest;
        float expectVx, expectVy;
        bool rest;
    } cases[] = {
        // The lowest probe lies in the floor: both of its tests hit.
        {"slow landing", floorAt200, 100, 196, 0.2f, 0.05f, 1, 0.0f, 0.0f, true},
        {"fast landing", floorAt200, 100, 196, 0.2f, 1.0f, 1, -0.1f, -0.505f, false},
        // Falling without the vertical test: only the wall ahead counts.
        {"wall", wallAt200, 196, 100, 1.0f, 0.0f, 0, -0.5f, 0.01f, false},
        {"open air", [](int32_t, int32_t) { return false; }, 100, 100, 1.0f, 0.0f, 1, 1.0f, 0.01f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(level.SetSolid(c.solid));
        auto* debris = Spawn<CDebris>(kTypeDebris, c.x, c.y);
        debris->m_velocityX = c.vx;
        debris->m_velocityY = c.vy;
        debris->m_spin = 0.1f;
        // Set by hand, so that each case fixes whether the vertical test takes part in its one
        // update.
        debris->m_verticalTest = c.verticalTest;
        debris->Update();
        EXPECT_FLOAT_EQ(debris->m_velocityX, c.expectVx);
        EXPECT_FLOAT_EQ(debris->m_velocityY, c.expectVy);
        // Coming to rest also stops the spin and ends the smoke trail; a bounce leaves both
        // running.
        EXPECT_EQ(debris->m_spin == 0.0f, c.rest);
        EXPECT_EQ(debris->GetTrail().IsActive(), !c.rest);
        // The move uses the speed after the bounce, with the factor 2 of a 10 ms frame: the wall
        // case goes from 196 back to 195.
        EXPECT_FLOAT_EQ(debris->m_x, c.x + 2.0f * c.expectVx);
    }
}

TEST_F(ExplosionTest, DebrisFadesOverItsLastSecondAndIsRemovedAfterTenSeconds)
{
    FrameClock().SetFrameTimeMs(50.0);
    auto* debris = Spawn<CDebris>(kTypeDebris);
    debris->m_velocityX = 0.0f;
    for (int i = 0; i < 170; ++i) // 8500 ms
        debris->Update();
    debris->Draw();
    std::vector<platform::RecordedQuad> quads = Drawn();
    ASSERT_FALSE(quads.empty());
    // 1500 ms are left here, more than the last second, so the alpha is still full.
    EXPECT_EQ(quads.back().colour, 0xFFFFFFFFu);
    EXPECT_GT(quads.size(), 1u); // its smoke puffs come first
    EXPECT_TRUE(debris->GetTrail().IsActive());
    for (int i = 0; i < 20; ++i) // 9500 ms: 500 left
        debris->Update();
    debris->Draw();
    quads = Drawn();
    EXPECT_EQ(quads.back().colour, 0x7FFFFFFFu); // 500 x 255 / 1000 = 127
    EXPECT_FALSE(debris->GetTrail().IsActive());
    // 500 ms at 50 ms a frame are 10 updates: the debris goes in the very update that brings its
    // life to 0, whereas the heavy explosion and the nuke each need one more.
    EXPECT_EQ(UpdatesUntilRemoved(debris), 10);
    EXPECT_EQ(debris->GetLife(), 0);
}
} // namespace
