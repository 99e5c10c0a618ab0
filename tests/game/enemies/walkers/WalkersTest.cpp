// The walkers in a real level: the Goliath's stepping walk windows and its attack cycle
// paced by its reload, the Archanoid's patrol line, aim and shot, its fall with bounces,
// landing and end a minute later, and both records, golden, round trip and hostile.
#include "game/objects/LevelLeftovers.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"
#include "tests/game/enemies/walkers/WalkerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using walkertest::Bytes;
using walkertest::WalkerFixture;

constexpr float kPi = 3.1415925f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class WalkersTest : public WalkerFixture
{
};

TEST_F(WalkersTest, AGoliathStepsOnlyWhileItsWalkAnimationIsInItsTwoFootWindows)
{
    // At 18 ms frames the 14-a-second walk advances 0.252 frames an update: frames 1-6 are
    // shown from update 4 to 27, frames 15-20 from update 60 to 83, and the loop starts
    // again at update 112. Each stepping update moves it 18 x 3 x 0.01 pixels.
    FrameClock().SetFrameTimeMs(18.0);
    AddShip(100.0f, 100.0f); // far beyond its reach
    auto& goliath = Place<CGoliath>(kTypeGoliath, 1000.0f, 1500.0f, kPi);
    struct Stretch
    {
        int from, to; // updates [from, to)
        bool moves;
    } stretches[] = {{0, 4, false},    {4, 28, true},     {28, 60, false}, {60, 84, true},
                     {84, 112, false}, {112, 116, false}, {116, 140, true}};
    int update = 0;
    for (const Stretch& s : stretches)
        for (; update < s.to; ++update)
        {
            const float before = goliath.m_x;
            m_level.Update(18.0);
            EXPECT_NEAR(goliath.m_x - before, s.moves ? 0.54f : 0.0f, 1e-3f) << "update " << update;
        }
    EXPECT_EQ(goliath.m_state, kWalkerPatrolling);
}

TEST_F(WalkersTest, AGoliathTurnsAboutAfterFiveSecondsAndWalksBack)
{
    AddShip(100.0f, 100.0f);
    auto& goliath = Place<CGoliath>(kTypeGoliath, 1000.0f, 1500.0f, kPi);
    Frames(251); // the timer passes 5000 ms in update 251 and flips in the next
    EXPECT_EQ(goliath.m_facingRight, 1);
    const float farthest = goliath.m_x;
    EXPECT_GT(farthest, 1000.0f);
    Frames(251);
    EXPECT_EQ(goliath.m_facingRight, 0);
    EXPECT_LT(goliath.m_x, farthest);
    EXPECT_FLOAT_EQ(goliath.m_dx, -CGoliath::kSpeed);
}

TEST_F(WalkersTest, AGoliathAttacksAtMostOnceEveryTenSecondsAndStandsStillWhileItDoes)
{
    // The ship stays 200 pixels away. The fire animation (10 frames at 10 a second) ends
    // after a second, the walker recovers for 2 s, walks again, and attacks anew once its
    // 10 s reload has run out.
    AddShip(1000.0f, 1300.0f);
    auto& goliath = Place<CGoliath>(kTypeGoliath, 1000.0f, 1500.0f, kPi);
    struct Check
    {
        int updates; // total, 20 ms each
        int32_t state;
    } timeline[] = {
        {1, kWalkerAttacking},    {50, kWalkerAttacking},   {52, kWalkerRecovering}, {150, kWalkerRecovering},
        {154, kWalkerPatrolling}, {499, kWalkerPatrolling}, {502, kWalkerAttacking},
    };
    int done = 0;
    float x = goliath.m_x;
    for (const Check& c : timeline)
    {
        for (; done < c.updates; ++done)
        {
            const int32_t state = goliath.m_state;
            m_level.Update(kFrameMs);
            if (state != kWalkerPatrolling && goliath.m_state != kWalkerPatrolling)
            {
                EXPECT_FLOAT_EQ(goliath.m_x, x) << "update " << done;
            }
            x = goliath.m_x;
        }
        EXPECT_EQ(goliath.m_state, c.state) << "after " << c.updates << " updates";
    }
}

TEST_F(WalkersTest, AGoliathsSalvoIsTwoHeatSeekersOfItsSideThatSpareIt)
{
    AddShip(1000.0f, 1300.0f);
    auto& goliath = Place<CGoliath>(kTypeGoliath, 1000.0f, 1500.0f, kPi);
    Frames(50);
    EXPECT_TRUE(OfType(kTypeHeatSeekingRocket).empty()); // the fire animation is still running
    Frames(2);
    const std::vector<CWorldObject*> rockets = OfType(kTypeHeatSeekingRocket);
    ASSERT_EQ(rockets.size(), 2u);
    for (CWorldObject* object : rockets)
    {
        auto* rocket = dynamic_cast<CHeatSeekingRocket*>(object);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->GetTeam(), goliath.GetTeam());
        EXPECT_EQ(rocket->GetShooter(), &goliath);
        EXPECT_EQ(rocket->m_power, CGoliath::kRocketPower);
        EXPECT_FLOAT_EQ(rocket->m_dragFactor, CGoliath::kRocketDrag);
        EXPECT_FLOAT_EQ(rocket->m_turnFactor, CGoliath::kRocketTurn);
        EXPECT_FALSE(rocket->HitTest(goliath.m_x, goliath.m_y, 30, nullptr, &goliath));
    }
    // The walker destroyed while its rockets fly: they fly on with no shooter to read.
    goliath.m_health = 0;
    Frames(5);
    for (CWorldObject* object : OfType(kTypeHeatSeekingRocket))
        EXPECT_EQ(dynamic_cast<CRocket*>(object)->GetShooter(), nullptr);
}

TEST_F(WalkersTest, WithoutAShipInTheLevelAWalkerHasNothingToAttack)
{
    auto& goliath = Place<CGoliath>(kTypeGoliath, 1000.0f, 1500.0f, kPi);
    auto& archanoid = Place<CArchanoid>(kTypeArchanoid, 600.0f, 1500.0f, kPi);
    Frames(100);
    EXPECT_EQ(goliath.m_state, kWalkerPatrolling);
    EXPECT_EQ(archanoid.m_state, kWalkerPatrolling);
}

TEST_F(WalkersTest, AnArchanoidPatrolsItsLineAcrossItsHeadingToAndFro)
{
    AddShip(100.0f, 100.0f);
    // Standing on a floor (angle pi) it walks along x: (sin, cos)(pi + pi/2) = (-1, 0).
    auto& walker = Place<CArchanoid>(kTypeArchanoid, 1200.0f, 1500.0f, kPi);
    struct Check
    {
        int updates;
        float x; // 256 pixels a leg of 5000 ms
    } timeline[] = {{1, 1200.0f},
                    {126, 1200.0f - 128.0f},
                    {251, 1200.0f - 256.0f},
                    {252, 1200.0f - 256.0f},
                    {377, 1200.0f - 128.0f}};
    int done = 0;
    for (const Check& c : timeline)
    {
        Frames(c.updates - done);
        done = c.updates;
        EXPECT_NEAR(walker.m_x, c.x, 0.05f) << c.updates;
        EXPECT_NEAR(walker.m_y, 1500.0f, 0.01f) << c.updates;
    }
    EXPECT_EQ(walker.m_facingRight, 0);
}

TEST_F(WalkersTest, AnArchanoidAimsForASecondFiresOnceAndRestsTwo)
{
    AddShip(1200.0f, 1300.0f);
    auto& walker = Place<CArchanoid>(kTypeArchanoid, 1200.0f, 1500.0f, kPi);
    ASSERT_NE(walker.GetWeapon(), nullptr);
    EXPECT_EQ(walker.GetWeapon()->GetId(), 6);
    EXPECT_EQ(walker.GetWeapon()->m_power, CArchanoid::kLaserPower);
    struct Check
    {
        int updates;
        int32_t state;
        bool fired;
    } timeline[] = {
        {1, kWalkerAttacking, false},   {51, kWalkerAttacking, false},  {52, kWalkerRecovering, true},
        {152, kWalkerRecovering, true}, {153, kWalkerPatrolling, true}, {499, kWalkerPatrolling, true},
        {502, kWalkerAttacking, true},
    };
    int done = 0;
    bool fired = false;
    for (const Check& c : timeline)
    {
        for (; done < c.updates; ++done)
        {
            m_level.Update(kFrameMs);
            fired = fired || walker.GetWeapon()->m_fireState != CWeapon::kReady;
        }
        EXPECT_EQ(walker.m_state, c.state) << c.updates;
        EXPECT_EQ(fired, c.fired) << c.updates;
    }
}

TEST_F(WalkersTest, AFallingArchanoidBouncesOffTheCeilingAtHalfSpeedLandsAndPerishesAMinuteLater)
{
    // A pit: solid above y 1000 and below y 1200.
    ASSERT_TRUE(SetSolid([](int32_t, int32_t y) { return y < 1000 || y >= 1200; }));
    AddShip(100.0f, 100.0f);
    auto& walker = Place<CArchanoid>(kTypeArchanoid, 1000.0f, 1100.0f, kPi);
    walker.m_state = kWalkerFalling;
    walker.m_dx = 0.5f;
    walker.m_dy = -4.0f;
    walker.m_droppedItemKind = 7;
    walker.m_droppedItemAmount = 10;
    const int32_t score = m_level.m_levelScore;

    bool bounced = false;
    int updates = 0;
    while (walker.m_state == kWalkerFalling && updates < 500)
    {
        const float rising = walker.m_dy + 0.02f; // the speed this update tests with
        m_level.Update(kFrameMs);
        ++updates;
        if (!bounced && walker.m_dy > 0.0f && rising < 0.0f)
        {
            bounced = true;
            EXPECT_FLOAT_EQ(walker.m_dy, rising * -0.5f);
            EXPECT_GT(walker.m_y, 1000.0f);
        }
    }
    ASSERT_TRUE(bounced);
    ASSERT_EQ(walker.m_state, kWalkerPatrolling);
    EXPECT_FLOAT_EQ(walker.m_age, 1.0f + 20.0f); // it counts in the landing update already
    EXPECT_NEAR(walker.m_homeY, 1195.0f, 6.0f);  // its lowest probe, just above the floor
    EXPECT_FLOAT_EQ(walker.m_dx, 0.0f);

    // 60000 ms after landing it is told to go, and goes at the next update with its
    // explosion and score but without its item.
    Frames(2999);
    ASSERT_TRUE(InLevel(&walker));
    EXPECT_EQ(walker.m_health, 0);
    EXPECT_EQ(walker.m_droppedItemKind, -1);
    Frames(1);
    EXPECT_FALSE(InLevel(&walker));
    EXPECT_EQ(m_level.m_levelScore, score + 200);
    EXPECT_TRUE(OfType(kTypeItem).empty());
}

TEST_F(WalkersTest, ADestroyedArchanoidLeavesItsBeamInFlightToTheLeftovers)
{
    AddShip(1000.0f, 900.0f);
    auto& walker = Place<CArchanoid>(kTypeArchanoid, 1000.0f, 1100.0f, kPi);
    Frames(60); // a second's aim, the shot, the beam fading
    ASSERT_FALSE(walker.GetWeapon()->IsSpent());
    walker.m_health = 0;
    Frames(1);
    EXPECT_FALSE(InLevel(&walker));
    EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u);
}

TEST_F(WalkersTest, TheGoliathsRecordIsTheCommonOneWithItsSevenFields)
{
    auto& goliath = Place<CGoliath>(kTypeGoliath, 640.0f, 1216.0f, kPi);
    goliath.m_state = kWalkerRecovering;
    goliath.m_reload = 7500.0f;
    goliath.m_stateTimer = 120.5f;
    goliath.m_facingRight = 0;
    goliath.m_patrolTimer = 2500.0f;
    goliath.m_dx = -3.0f;
    goliath.m_dy = 0.25f;
    const Bytes golden = Bytes()
                             .Common(kTypeGoliath, 30, 640.0f, 1216.0f, kPi, -1, 0)
                             .I32(kWalkerRecovering)
                             .F32(7500.0f)
                             .F32(120.5f)
                             .U8(0)
                             .F32(2500.0f)
                             .F32(-3.0f)
                             .F32(0.25f);
    EXPECT_EQ(golden.Size(), 36u + 25u);
    EXPECT_EQ(Saved(goliath), golden.Get());

    bool whole = false;
    auto loaded = Loaded(kTypeGoliath, golden.Get(), &whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(whole);
    EXPECT_EQ(Saved(*loaded), golden.Get());
}

TEST_F(WalkersTest, TheArchanoidsRecordAddsItsHomeAndARoundTripKeepsIt)
{
    auto& walker = Place<CArchanoid>(kTypeArchanoid, 900.0f, 1100.0f, kPi);
    walker.m_homeX = 880.0f;
    walker.m_homeY = 1095.0f;
    walker.m_state = kWalkerFalling;
    walker.m_dx = 1.5f;
    walker.m_dy = -2.0f;
    walker.m_age = 500.0f;
    const std::vector<uint8_t> bytes = Saved(walker);
    EXPECT_EQ(bytes.size(), 36u + 33u);
    bool whole = false;
    auto loaded = Loaded(kTypeArchanoid, bytes, &whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(whole);
    auto& back = dynamic_cast<CArchanoid&>(*loaded);
    EXPECT_FLOAT_EQ(back.m_homeX, 880.0f);
    EXPECT_FLOAT_EQ(back.m_homeY, 1095.0f);
    EXPECT_EQ(back.m_state, kWalkerFalling);
    EXPECT_FLOAT_EQ(back.m_dy, -2.0f);
    EXPECT_FLOAT_EQ(back.m_age, 0.0f); // not stored
}

TEST_F(WalkersTest, HostileWalkerRecordsFailToLoad)
{
    const auto goliath = [](int32_t state, float reload, float dx, float x)
    {
        return Bytes()
            .Common(kTypeGoliath, 30, x, 100.0f, kPi, -1, 0)
            .I32(state)
            .F32(reload)
            .F32(0.0f)
            .U8(1)
            .F32(0.0f)
            .F32(dx)
            .F32(0.0f)
            .Get();
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"state 4", goliath(4, 0.0f, 3.0f, 100.0f)},
        {"state -1", goliath(-1, 0.0f, 3.0f, 100.0f)},
        {"NaN reload", goliath(0, kNaN, 3.0f, 100.0f)},
        {"infinite speed", goliath(0, 0.0f, kInfinity, 100.0f)},
        {"NaN position", goliath(0, 0.0f, 3.0f, kNaN)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loaded(kTypeGoliath, c.bytes), nullptr) << c.what;
    // Cut anywhere inside the appended fields.
    const std::vector<uint8_t> whole = goliath(0, 0.0f, 3.0f, 100.0f);
    ASSERT_NE(Loaded(kTypeGoliath, whole), nullptr);
    for (size_t cut = 1; cut <= 25; ++cut)
        EXPECT_EQ(Loaded(kTypeGoliath, std::vector<uint8_t>(whole.begin(), whole.end() - cut)), nullptr)
            << cut;

    std::vector<uint8_t> archanoid = Bytes()
                                         .Common(kTypeArchanoid, 22, 100.0f, 100.0f, kPi, -1, 0)
                                         .I32(0)
                                         .F32(0.0f)
                                         .F32(0.0f)
                                         .U8(1)
                                         .F32(0.0f)
                                         .F32(0.0f)
                                         .F32(0.0f)
                                         .F32(kNaN)
                                         .F32(5.0f)
                                         .Get();
    EXPECT_EQ(Loaded(kTypeArchanoid, archanoid), nullptr);
    archanoid.resize(archanoid.size() - 4);
    EXPECT_EQ(Loaded(kTypeArchanoid, archanoid), nullptr);
}
} // namespace
