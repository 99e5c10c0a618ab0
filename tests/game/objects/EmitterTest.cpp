// Smoke trails and ship damage effects: emission, motion and fading of their pools, the
// order of their random draws, the hand-over of a trail to the leftovers holder and
// their draws on the recording device.
#include "EffectTestSupport.h"

#include "game/objects/ClassResources.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ShipDamageFx.h"
#include "platform/render/RenderTypes.h"

#include <cmath>

namespace
{
using effecttest::EffectFixture;
namespace blend = platform::blend;

constexpr uint32_t kSrcBlend = static_cast<uint32_t>(platform::RenderState::SrcBlend);
constexpr uint32_t kDestBlend = static_cast<uint32_t>(platform::RenderState::DestBlend);

int AlivePuffs(const CSmokeTrail& trail)
{
    int alive = 0;
    for (int32_t i = 0; i < trail.GetPuffCount(); ++i)
        alive += trail.GetPuffs()[i].alive;
    return alive;
}

// The centre and the width of a drawn quad.
struct QuadShape
{
    float x, y, width;
};
QuadShape ShapeOf(const platform::RecordedQuad& quad)
{
    const float x = (quad.corners[0].x + quad.corners[2].x) / 2;
    const float y = (quad.corners[0].y + quad.corners[2].y) / 2;
    return {x, y, std::hypot(quad.corners[1].x - quad.corners[0].x, quad.corners[1].y - quad.corners[0].y)};
}

class EmitterTest : public EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        CSmokeTrail::LoadSprites();
        CShipDamageFx::LoadSprites();
        CShipDamageFx::LoadSounds();
        recording->ClearLog();
    }
    void ReleaseResources() override
    {
        CShipDamageFx::UnloadResources();
        EffectFixture::ReleaseResources();
    }

    void ExpectNormalBlendRestored()
    {
        EXPECT_EQ(recording->renderStates[kSrcBlend], blend::SrcAlpha);
        EXPECT_EQ(recording->renderStates[kDestBlend], blend::InvSrcAlpha);
    }
};

TEST_F(EmitterTest, ParticleDetailStretchesTheIntervalAndModesChooseTheirBlend)
{
    const struct
    {
        int32_t detail;
        int32_t mode;
        float interval;
        int32_t blendValue;
    } cases[] = {{3, 0, 2.0f, 1}, {2, 1, 8.0f, 4}, {1, 2, 16.0f, 2}, {0, 1, 2.0f, 4}};
    for (const auto& c : cases)
    {
        g_particleDetail = c.detail;
        CSmokeTrail trail;
        trail.Setup(10, 500, 2.0f, c.mode, false, false);
        EXPECT_FLOAT_EQ(trail.GetInterval(), c.interval) << c.detail;
        EXPECT_EQ(trail.GetBlendValue(), c.blendValue) << c.mode;
        EXPECT_EQ(trail.GetPuffCount(), 10);
        EXPECT_TRUE(trail.IsEmpty());
    }
}

TEST_F(EmitterTest, APuffDrawsSizeThenRotationAndAFullPoolDropsWithoutDrawing)
{
    CSmokeTrail trail;
    trail.Setup(3, 1000, 0.0f, 1, false, false); // interval 0: one puff a frame
    trail.SetSize(0.5f, 0.25f, 2.0f, 255);
    SeedGameRand(77);
    const double size = GameRandUnit() * 0.5 + 0.25;
    const double rotation = GameRandUnit() * 6.2831855;
    SeedGameRand(77);
    trail.Update(100.0f, 50.0f, 0.0);
    const SSmokePuff& first = trail.GetPuffs()[0];
    EXPECT_FLOAT_EQ(first.sizeX, static_cast<float>(size));
    EXPECT_FLOAT_EQ(first.sizeY, static_cast<float>(size));
    EXPECT_FLOAT_EQ(first.rotation, static_cast<float>(rotation));
    EXPECT_EQ(first.x, 100.0f);
    EXPECT_EQ(first.y, 50.0f);

    trail.Update(0, 0, 0.0);
    trail.Update(0, 0, 0.0);
    EXPECT_EQ(AlivePuffs(trail), 3);
    // Six draws so far; the fourth puff finds no free slot and draws nothing.
    SeedGameRand(77);
    for (int i = 0; i < 6; ++i)
        GameRand();
    const int32_t next = GameRand();
    SeedGameRand(77);
    for (int i = 0; i < 6; ++i)
        GameRand();
    trail.Update(0, 0, 0.0);
    EXPECT_EQ(AlivePuffs(trail), 3);
    EXPECT_EQ(GameRand(), next);
}

TEST_F(EmitterTest, PuffsGrowSpinRiseAndDieAfterTheirLife)
{
    CSmokeTrail trail;
    trail.Setup(60, 30, 5.0f, 0, true, true);
    trail.SetSize(0.0f, 1.0f, 2.0f, 255);
    trail.Update(10.0f, 20.0f, 10.0); // emits, then ages by 10 ms; the countdown starts
    const SSmokePuff& puff = trail.GetPuffs()[0];
    const float rotation = puff.rotation;
    EXPECT_EQ(puff.age, 10u);
    EXPECT_FLOAT_EQ(puff.sizeX, 1.02f);
    EXPECT_FLOAT_EQ(puff.y, 19.0f);
    EXPECT_FLOAT_EQ(puff.rotation - rotation, 0.0f); // the new puff was turned by its draw only
    trail.Update(10.0f, 20.0f, 10.0);
    EXPECT_NEAR(puff.rotation - rotation, 0.0015f, 1e-6f);
    EXPECT_EQ(AlivePuffs(trail), 1); // the countdown 5.0 - 0.5 holds the next puff back
    trail.Update(0, 0, 10.0);        // age 30: not older than its life yet
    EXPECT_EQ(puff.alive, 1);
    trail.Update(0, 0, 10.0);
    EXPECT_EQ(puff.alive, 0);
    EXPECT_TRUE(trail.IsEmpty());
}

TEST_F(EmitterTest, PuffsFadeFromTheColourToGreyWithTheModesBlendRestoredAfter)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CSmokeTrail trail;
    trail.SetLevel(&level);
    trail.Setup(5, 200, 1000.0f, 2, false, false); // one puff, then a long pause
    trail.SetSize(0.0f, 1.0f, 0.0f, 200);
    trail.SetColour(0x00FFE983u, 100);
    trail.Update(150.0f, 80.0f, 50.0);
    trail.Draw();
    std::vector<platform::RecordedQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    // t = 0.5: each channel halfway to 200, alpha 200.
    EXPECT_EQ(quads[0].colour, 0xC8E3D8A5u);
    EXPECT_EQ(quads[0].srcBlend, blend::SrcColor);
    EXPECT_EQ(quads[0].destBlend, blend::One);
    EXPECT_FLOAT_EQ(ShapeOf(quads[0]).x, 50.0f);
    EXPECT_FLOAT_EQ(ShapeOf(quads[0]).y, 30.0f);
    ExpectNormalBlendRestored();

    trail.Update(0, 0, 100.0); // age 150 of 200: grey (50, 50, 50), alpha byte 1
    trail.Draw();
    quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, 0x01323232u);

    const struct
    {
        int32_t mode;
        uint32_t src, dest;
    } modes[] = {{0, blend::Zero, blend::InvSrcColor}, {1, blend::SrcColor, blend::InvSrcColor}};
    for (const auto& m : modes)
    {
        CSmokeTrail other;
        other.SetLevel(&level);
        other.Setup(5, 200, 1.0f, m.mode, false, false);
        other.Update(0, 0, 10.0);
        other.Draw();
        quads = Drawn();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].srcBlend, m.src) << m.mode;
        EXPECT_EQ(quads[0].destBlend, m.dest) << m.mode;
        ExpectNormalBlendRestored();
    }
}

TEST_F(EmitterTest, AtParticleDetailZeroTrailsNeitherEmitNorDrawButDamageEffectsDo)
{
    g_particleDetail = 0;
    CSmokeTrail trail;
    trail.SetLevel(&level);
    trail.Update(0, 0, 10.0);
    trail.Draw();
    EXPECT_TRUE(trail.IsEmpty());
    EXPECT_TRUE(Drawn().empty());

    CShipDamageFx fx;
    fx.Bind(&level, nullptr);
    fx.Hit(10, 10, 5);
    fx.Update(10.0);
    fx.Draw();
    EXPECT_EQ(Drawn().size(), 2u); // a splinter and a cloud
}

// A destructible object that starts smoking below half health, as every object does.
class Smoker : public CWorldObject
{
public:
    int32_t GetType() override { return 7; }
    int32_t GetList() override { return 0; }
    int32_t GetTeam() override { return 1; }
    int32_t GetMaxHealth() override { return 100; }
    const char* GetName() override { return "Smoker"; }
    void Update() override { UpdateHitFlash(); }
};

TEST_F(EmitterTest, ATrailHandedToTheLeftoversFadesOutAndIsDeletedAfterItsLastPuff)
{
    auto* smoker = new Smoker();
    level.AddObject(smoker, true);
    smoker->m_health = 100;
    ASSERT_TRUE(smoker->Damage(60, nullptr, 0.0f));
    const auto* trail = dynamic_cast<const CSmokeTrail*>(smoker->GetSmokeTrail());
    ASSERT_NE(trail, nullptr); // the level's trails are the real ones
    for (int i = 0; i < 30; ++i)
        smoker->Update(); // 300 ms at 10 ms a frame, a puff every 100 ms
    const int alive = AlivePuffs(*trail);
    EXPECT_GE(alive, 2);

    smoker->OnDestroyed();
    EXPECT_EQ(smoker->GetSmokeTrail(), nullptr);
    ASSERT_EQ(level.GetLeftovers().GetTrailCount(), 1u);
    EXPECT_FALSE(trail->IsActive());
    leveltest::RemoveAllObjects(level); // the level deletes the destroyed object

    int frames = 0;
    int previous = alive;
    while (level.GetLeftovers().GetTrailCount() == 1u && frames < 200)
    {
        level.GetLeftovers().Draw();
        EXPECT_EQ(Drawn().size(), static_cast<size_t>(previous)); // every live puff, nothing new
        level.GetLeftovers().Update();
        if (level.GetLeftovers().GetTrailCount() == 1u)
        {
            EXPECT_LE(AlivePuffs(*trail), previous);
            previous = AlivePuffs(*trail);
        }
        ++frames;
    }
    EXPECT_EQ(level.GetLeftovers().GetTrailCount(), 0u);
    EXPECT_LE(frames, 101); // a puff lives 1000 ms
    level.GetLeftovers().Draw();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(EmitterTest, SplintersFlyOnePerFrameUnderGravityAndFadeWithTheClouds)
{
    level.m_cameraX = 10;
    CShipDamageFx fx;
    fx.Bind(&level, nullptr);
    SeedGameRand(5);
    const double cloudRotation = GameRandUnit() * 6.2831855;
    const double vx = GameRandUnit() - 0.5;
    const double vy = GameRandUnit() - 0.5;
    SeedGameRand(5);
    fx.Hit(100.0f, 200.0f, 5);
    EXPECT_FLOAT_EQ(fx.GetClouds()[0].rotation, static_cast<float>(cloudRotation));
    ASSERT_NE(fx.GetClouds()[0].sound, nullptr);
    fx.Update(10.0);
    const CShipDamageFx::SSplinter& splinter = fx.GetSplinters()[0];
    EXPECT_FLOAT_EQ(splinter.velocityX, static_cast<float>(vx));
    EXPECT_FLOAT_EQ(splinter.velocityY, static_cast<float>(vy + 0.01));
    // Moved by 10 x 0.001 x 200 = 2 times its velocity.
    EXPECT_FLOAT_EQ(splinter.x, static_cast<float>(100.0 + 2.0 * vx));
    EXPECT_FLOAT_EQ(splinter.y, static_cast<float>(200.0 + 2.0 * (vy + 0.01)));
    EXPECT_EQ(fx.GetSplintersToEmit(), 4);
    for (int i = 0; i < 10; ++i)
        fx.Update(10.0);
    EXPECT_EQ(fx.GetSplintersToEmit(), 0);
    int alive = 0;
    for (int i = 0; i < CShipDamageFx::kSplinterCount; ++i)
        alive += fx.GetSplinters()[i].alive;
    EXPECT_EQ(alive, 5);

    fx.Draw(); // ages 110 (the first splinter, the cloud) and 70 (the fifth splinter)
    const std::vector<platform::RecordedQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].colour, 0xFFF0F0F0u);
    EXPECT_FLOAT_EQ(ShapeOf(quads[0]).width, 32.0f); // the 16-pixel splinter at scale 2
    EXPECT_EQ(quads[4].colour, 0xFFF6F6F6u);         // 1930 x 255 / 2000 = 246
    EXPECT_EQ(quads[5].colour, 0xFFF0F0F0u);
    EXPECT_FLOAT_EQ(ShapeOf(quads[5]).width, 16.0f);
    EXPECT_FLOAT_EQ(ShapeOf(quads[5]).x, 90.0f);
    for (const platform::RecordedQuad& quad : quads)
    {
        EXPECT_EQ(quad.srcBlend, blend::SrcColor);
        EXPECT_EQ(quad.destBlend, blend::InvSrcColor);
    }
    ExpectNormalBlendRestored();

    for (int i = 0; i < 190; ++i)
        fx.Update(10.0); // the cloud reaches 2000 ms and more
    EXPECT_EQ(fx.GetClouds()[0].alive, 0);
    EXPECT_EQ(fx.GetClouds()[0].sound, nullptr);
}

TEST_F(EmitterTest, HitsRestartTheSplinterCountAndASixthCloudIsRefusedWithoutADraw)
{
    CShipDamageFx fx;
    fx.Bind(&level, nullptr);
    for (int i = 0; i < CShipDamageFx::kCloudCount; ++i)
        fx.Hit(0, 0, 5);
    fx.Update(10.0);
    fx.Update(10.0);
    EXPECT_EQ(fx.GetSplintersToEmit(), 3);
    SeedGameRand(9);
    const int32_t next = GameRand();
    SeedGameRand(9);
    fx.Hit(50.0f, 60.0f, 5); // every cloud busy: no cloud, no sound, no draw
    EXPECT_EQ(GameRand(), next);
    EXPECT_EQ(fx.GetSplintersToEmit(), 5); // set back, not added to
    for (int i = 0; i < CShipDamageFx::kCloudCount; ++i)
        EXPECT_EQ(fx.GetClouds()[i].x, 0.0f);

    // 20 splinters at most: the rest are dropped and still counted off only when placed.
    for (int i = 0; i < 4; ++i)
    {
        fx.Hit(0, 0, 10);
        for (int f = 0; f < 10; ++f)
            fx.Update(1.0);
    }
    int alive = 0;
    for (int i = 0; i < CShipDamageFx::kSplinterCount; ++i)
        alive += fx.GetSplinters()[i].alive;
    EXPECT_EQ(alive, CShipDamageFx::kSplinterCount);
    EXPECT_GT(fx.GetSplintersToEmit(), 0);
}
} // namespace

namespace
{
TEST(GameRandomTest, FollowsTheClassicSequenceFromItsSeed)
{
    SeedGameRand(1);
    EXPECT_EQ(GameRand(), 41);
    EXPECT_EQ(GameRand(), 18467);
    EXPECT_EQ(GameRand(), 6334);
    SeedGameRand(1);
    EXPECT_DOUBLE_EQ(GameRandUnit(), 0.041);
    EXPECT_DOUBLE_EQ(GameRandUnit(), (18467 % 1001) * 0.001);
}
} // namespace
