// The boss part: where its offset lands as the boss turns, its circle and box tests, the
// mark a hit leaves for the damage after it, the indestructible part, and the burst that
// happens exactly once on the update after its health runs out.
#include "game/objects/BossPart.h"
#include "engine/core/FrameClock.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObject.h"
#include "tests/game/objects/WorldObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
using objecttest::FakeLevel;
using objecttest::TestObject;

constexpr float kPi = 3.14159265f;

struct BossPartTest : ::testing::Test
{
    void SetUp() override
    {
        FrameClock().SetFrameTimeMs(10.0);
        boss.m_pLevel = &level;
        boss.m_x = 100.0f;
        boss.m_y = 200.0f;
        part.Attach(&boss, 30.0f, 40.0f, 0.5f);
        part.Reset();
        part.m_health = 100;
        part.m_radius = 10;
    }
    void TearDown() override { FrameClock().SetFrameTimeMs(0.0); }

    FakeLevel level;
    TestObject boss;
    CBossPart part;
};

TEST_F(BossPartTest, TheOffsetTurnsWithTheBoss)
{
    struct Case
    {
        float angle;
        float dx, dy; // expected turned offset
    };
    // At angle 0 the part sits at (-offset x, offset y); a quarter turn moves it to
    // (offset y, offset x); a half turn mirrors both.
    const Case cases[] = {{0.0f, -30.0f, 40.0f}, {kPi / 2, 40.0f, 30.0f}, {kPi, 30.0f, -40.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        boss.m_angle = c.angle;
        part.Update();
        EXPECT_NEAR(part.m_worldDx, c.dx, 1e-4);
        EXPECT_NEAR(part.m_worldDy, c.dy, 1e-4);
        EXPECT_NEAR(part.m_worldAngle, c.angle + 0.5f, 1e-6);
        EXPECT_NEAR(part.GetCentre().x, 100.0f + c.dx, 1e-4);
        EXPECT_NEAR(part.GetCentre().y, 200.0f + c.dy, 1e-4);
    }
}

TEST_F(BossPartTest, CircleTestUsesTheTurnedCentreAndMarksThePart)
{
    part.Update(); // centre (70, 240)
    struct Case
    {
        float x, y;
        int32_t r;
        bool hit;
    };
    // Radius 10 + r against the truncated distance, strictly.
    const Case cases[] = {{70.0f, 240.0f, 0, true}, {79.9f, 240.0f, 0, true},  {80.0f, 240.0f, 0, false},
                          {85.0f, 240.0f, 6, true}, {85.0f, 240.0f, 5, false}, {100.0f, 200.0f, 5, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r " << c.r);
        part.m_hit = 0;
        Vec2 out{-1.0f, -1.0f};
        EXPECT_EQ(part.HitTest(c.x, c.y, c.r, &out, nullptr), c.hit);
        EXPECT_EQ(part.IsMarked(), c.hit);
        EXPECT_FLOAT_EQ(out.x, 70.0f);
        EXPECT_FLOAT_EQ(out.y, 240.0f);
    }
}

TEST_F(BossPartTest, BoxTestTurnsAndMirrorsThePartsFrame)
{
    part.Update(); // centre (70, 240)
    const CObjectRect rect{-5, -2, 20, 8};
    struct Case
    {
        int32_t x, y;
        float t; // the caller passes c = sin t and s = cos t
        bool mirrorX, mirrorY;
        bool hit;
    };
    const Case cases[] = {
        {90, 248, 0.0f, false, false, true},      // the far corner, borders included
        {91, 240, 0.0f, false, false, false},     // one past the right border
        {50, 240, 0.0f, true, false, true},       // mirrored across: u = 20
        {90, 240, 0.0f, true, false, false},      // and the old right side is out
        {70, 232, 0.0f, false, true, true},       // v mirrored: dy -8 is v 8
        {70, 255, kPi / 2, false, false, true},   // turned a quarter: u = dy
        {85, 240, kPi / 2, false, false, false},  // v = -dx = -15 is out
        {70, 225, -kPi / 2, false, false, true},  // turned the other way: u = -dy
        {64, 240, -kPi / 2, false, false, false}, // and v = dx = -6 is out
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " t " << c.t << " mirror " << c.mirrorX << c.mirrorY);
        part.m_hit = 0;
        const bool hit = part.HitTestRect(rect, c.x, c.y, std::sin(c.t), std::cos(c.t), c.mirrorX, c.mirrorY);
        EXPECT_EQ(hit, c.hit);
        EXPECT_EQ(part.IsMarked(), c.hit);
    }
}

TEST_F(BossPartTest, DamageTakesFromTheMarkedPartOnlyWhenItCanBeHurt)
{
    struct Case
    {
        int32_t health, amount;
        int32_t healthAfter;
        float flashAfter;
    };
    const Case cases[] = {
        {100, 30, 70, 250.0f}, // a blow
        {100, 0, 100, 0.0f},   // a contact only clears the mark
        {100, -5, 100, 0.0f},  // as does a negative amount
        {20, 500, 0, 250.0f},  // over-kill stops at 0
        {-1, 500, -1, 0.0f},   // the indestructible part
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.health << " - " << c.amount);
        part.m_health = c.health;
        part.m_hitFlash = 0.0f;
        part.m_hit = 1;
        part.Damage(c.amount, nullptr, 0.0f);
        EXPECT_FALSE(part.IsMarked());
        EXPECT_EQ(part.m_health, c.healthAfter);
        EXPECT_FLOAT_EQ(part.m_hitFlash, c.flashAfter);
    }
}

TEST_F(BossPartTest, TheFlashFadesLikeAWorldObjectsAndCountsDownWithTheFrames)
{
    TestObject reference;
    part.Damage(1, nullptr, 0.0f);
    reference.m_hitFlash = CBossPart::kHitFlashMs;
    for (int frame = 0; frame < 30; ++frame)
    {
        SCOPED_TRACE(frame);
        reference.m_hitFlash = part.m_hitFlash;
        EXPECT_EQ(part.HitFlashColor(), reference.HitFlashColor());
        part.Update();
    }
    EXPECT_EQ(part.m_hitFlash, 0.0f);
    EXPECT_EQ(part.HitFlashColor(), 0xFFFFFFFFu);
}

// Spawns as "type at x y"; the burst's centre is the part's, not the boss's.
TEST_F(BossPartTest, ARunOutPartBurstsOnceOnTheNextUpdateAndThenLetsShotsThrough)
{
    part.Update();
    part.Damage(100, nullptr, 0.0f);
    EXPECT_TRUE(part.IsAlive()); // not before the owner's next update
    EXPECT_TRUE(level.m_spawns.empty());
    part.Update();
    EXPECT_FALSE(part.IsAlive());
    ASSERT_EQ(level.m_spawns.size(), 8u);
    EXPECT_EQ(level.m_spawns[0], "53 at 70.000000 240.000000");
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(level.m_spawns[i].rfind("52 at ", 0), 0u) << level.m_spawns[i];
    for (size_t i = 4; i < 8; ++i)
        EXPECT_EQ(level.m_spawns[i], "56 at 70.000000 240.000000");
    part.Update();
    part.Update();
    EXPECT_EQ(level.m_spawns.size(), 8u);
    // Its place no longer answers either test.
    EXPECT_FALSE(part.HitTest(70.0f, 240.0f, 50, nullptr, nullptr));
    EXPECT_FALSE(part.HitTestRect(CObjectRect{-50, -50, 50, 50}, 70, 240, 0.0f, 1.0f, false, false));
    EXPECT_FALSE(part.IsMarked());
    // A reset brings it back; the boss then sets its health.
    part.Reset();
    part.m_health = 10;
    EXPECT_TRUE(part.HitTest(70.0f, 240.0f, 0, nullptr, nullptr));
}

TEST_F(BossPartTest, TheIndestructiblePartNeverBurstsAndAHostileHealthCountsAsRunOut)
{
    part.m_health = -1;
    part.Update();
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_TRUE(part.HitTest(70.0f, 240.0f, 0, nullptr, nullptr));
        part.Damage(1000, nullptr, 0.0f);
        part.Update();
    }
    EXPECT_TRUE(part.IsAlive());
    EXPECT_EQ(part.m_health, -1);
    EXPECT_TRUE(level.m_spawns.empty());

    part.m_health = -7; // read from a damaged record
    part.Update();
    EXPECT_FALSE(part.IsAlive());
    EXPECT_EQ(part.m_health, 0);
    EXPECT_EQ(level.m_spawns.size(), 8u);
}

TEST_F(BossPartTest, APartWithoutALevelOrOwnerBurstsQuietly)
{
    CBossPart loose;
    loose.Reset();
    loose.m_health = 0;
    loose.Update(); // no owner: nothing to spawn through
    EXPECT_FALSE(loose.IsAlive());
    boss.m_pLevel = nullptr;
    part.m_health = 0;
    part.Update();
    EXPECT_FALSE(part.IsAlive());
    EXPECT_TRUE(level.m_spawns.empty());
}
} // namespace
