// The lasers, the lightning, the fire balls and the Armageddon wave: what a trace
// damages and where it stops, beams and bolts going out at any frame time, the bolts'
// shape and jumps, the fire ball's fall and recoil, and the wave's reach and damage.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/ArmageddonDevice.h"
#include "game/weapons/FireBalls.h"
#include "game/weapons/GuidedLaser.h"
#include "game/weapons/LaserCannon.h"
#include "game/weapons/LightningBolt.h"
#include "game/weapons/TeslaBalls.h"
#include "game/weapons/TeslaCoil.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/objects/PickupTestSupport.h"
#include "tests/game/weapons/WeaponFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

// The ship heads down the screen, the weapons mounted at its centre.
class BeamWeaponsTest : public weapontest::WeaponFixture
{
protected:
    BeamWeaponsTest() : WeaponFixture(400.0f, 100.0f) {}

    // Fires and runs the frames to the shot through a pre-shot delay of up to 200 ms.
    static void Shoot(CWeapon& weapon)
    {
        ASSERT_TRUE(weapon.Fire());
        Step(weapon, 200.0);
        Step(weapon, 0.0);
        Step(weapon, 0.0);
        ASSERT_EQ(weapon.m_fireState, CWeapon::kCoolingDown);
    }
};

TEST_F(BeamWeaponsTest, ALaserHitDealsLessAtTheUpperLevels)
{
    const int32_t expected[] = {20, 20, 20, 13, 10};
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        CLaserCannon cannon;
        cannon.m_level = lvl;
        EXPECT_EQ(cannon.BeamDamage(), expected[lvl]) << lvl;
    }
}

TEST_F(BeamWeaponsTest, NarrowBeamsStopAtTheFirstObjectWideOnesDamageEachOnTheirLine)
{
    Target& first = level.Add(1, 400.0f, 200.0f);
    Target& second = level.Add(2, 400.0f, 300.0f); // neutral objects are struck too
    level.Add(0, 400.0f, 400.0f);                  // the ship's own side is not
    const struct
    {
        int32_t id;
        uint32_t level;
        size_t beams;
        size_t secondHits;
        float length; // of the centre beam
    } cases[] = {
        {CLaserCannon::kId, 0, 1, 0, 95.0f},  // narrow: ends on the first, 5 px inside it
        {CLaserCannon::kId, 2, 1, 1, 800.0f}, // wide, out to its full length
        {CGuidedLaser::kId, 0, 1, 0, 95.0f},
        {CGuidedLaser::kId, 2, 3, 1, 800.0f}, // two aimed narrow beams and the wide one
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        first.m_hits.clear();
        second.m_hits.clear();
        std::unique_ptr<CWeapon> laser(CreateWeapon(c.id));
        laser->Attach(&ship, 0.0f, 0.0f);
        for (uint32_t i = 0; i < c.level; ++i)
            laser->Upgrade();
        Shoot(*laser);
        // Each object is damaged once by each beam that reaches it, where it was met.
        EXPECT_EQ(first.m_hits.size(), c.beams);
        EXPECT_EQ(second.m_hits.size(), c.secondHits);
        for (const Target::Hit& hit : first.m_hits)
        {
            EXPECT_EQ(hit.amount, 20);
            EXPECT_FLOAT_EQ(hit.force, 0.5f);
        }
        float length = 0.0f;
        if (auto* cannon = dynamic_cast<CLaserCannon*>(laser.get()))
            length = cannon->m_beams[0].length;
        else if (auto* guided = dynamic_cast<CGuidedLaser*>(laser.get()))
            length = guided->m_beams[c.beams == 1 ? 0 : 1].length;
        EXPECT_FLOAT_EQ(length, c.length);
    }
}

TEST_F(BeamWeaponsTest, ABeamStopsInAWallAndEndsWithItsExplosion)
{
    ASSERT_TRUE(level.SetWalls({{6, 3}})); // pixels x 384-447, y 192-255
    const struct
    {
        float shipY;
        float length;
        float endY;
    } cases[] = {
        {100.0f, 95.0f, 195.0f}, // the first sample inside the wall
        {200.0f, 0.0f, 200.0f},  // starting inside it: length 0, the explosion at the muzzle
    };
    for (const auto& c : cases)
    {
        ship.m_y = c.shipY;
        CLaserCannon cannon;
        cannon.Attach(&ship, 0.0f, 0.0f);
        Shoot(cannon);
        EXPECT_FLOAT_EQ(cannon.m_beams[0].length, c.length);
        EXPECT_FLOAT_EQ(cannon.m_beams[0].endY, c.endY);
        ASSERT_FALSE(level.SmallExplosions().empty());
        EXPECT_FLOAT_EQ(level.SmallExplosions().back().y, c.endY);
        EXPECT_EQ(level.SmallExplosions().back().tint, CLaserCannon::kTint);
    }
}

TEST_F(BeamWeaponsTest, AGuidedBeamAimsOnlyAtAnOpponentOnScreenWithin300Pixels)
{
    const struct
    {
        float x, y;
        bool aimed;
    } cases[] = {
        {400.0f, 50.0f, true},   // 50 px behind the start: turned round to it
        {600.0f, 300.0f, true},  // 283 px away
        {400.0f, 450.0f, false}, // 350 px away: straight ahead
        {900.0f, 120.0f, false}, // close enough but off the screen
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        TargetLevel l;
        Target& owner = l.Add(0, 400.0f, 100.0f, 25, kTypePlayerShip);
        l.Add(1, c.x, c.y);
        CGuidedLaser laser;
        laser.Attach(&owner, 0.0f, 0.0f);
        Shoot(laser);
        const CGuidedBeam& beam = laser.m_beams[0];
        EXPECT_EQ(beam.locked, c.aimed);
        const float expected = c.aimed ? std::atan2(c.x - 400.0f, c.y - 100.0f) : 0.0f;
        EXPECT_NEAR(beam.angle, expected, 1e-5);
    }
}

TEST_F(BeamWeaponsTest, BeamsAndBoltsGoOutOnTimeAtFrameTimesNearOneMillisecond)
{
    level.Add(1, 400.0f, 300.0f); // for the lightning to strike
    for (const int32_t id : {CLaserCannon::kId, CGuidedLaser::kId, CTeslaCoil::kId})
    {
        for (const double dt : {0.9, 1.0, 1.5, 1.99})
        {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(dt) + " ms");
            std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
            weapon->Attach(&ship, 0.0f, 0.0f);
            weapon->m_ammunition = 1;
            Shoot(*weapon);
            ASSERT_FALSE(weapon->IsSpent());
            const double life = id == CTeslaCoil::kId ? 1000.0 : 500.0;
            double elapsed = 0.0;
            while (!weapon->IsSpent() && elapsed < 2.0 * life)
            {
                Step(*weapon, dt);
                elapsed += dt;
            }
            EXPECT_GT(elapsed, life);
            EXPECT_LE(elapsed, life + dt + 1e-6);
        }
    }
}

TEST_F(BeamWeaponsTest, TheElectricLightningFiresOnlyWithAnOpponentOnScreenWithin500Pixels)
{
    CTeslaCoil coil;
    coil.Attach(&ship, 0.0f, 0.0f);
    coil.m_ammunition = 3;
    Target& far = level.Add(1, 400.0f, 605.0f); // 505 px away, below the screen
    EXPECT_FALSE(coil.Fire());
    EXPECT_EQ(coil.m_fireState, CWeapon::kReady);
    far.m_x = 850.0f; // 450 px away, but right of the screen
    far.m_y = 100.0f;
    EXPECT_FALSE(coil.Fire());
    far.m_x = 400.0f;
    far.m_y = 550.0f; // 450 px away on the screen
    ASSERT_TRUE(coil.Fire());
    Step(coil, 200.0);
    Step(coil, 0.0);
    Step(coil, 0.0);
    EXPECT_EQ(coil.m_ammunition, 2);
    EXPECT_EQ(far.m_hits.size(), 2u) << "one strike from each side of the ship";
}

TEST_F(BeamWeaponsTest, BoltsHaveATenthOfTheirLengthInSegmentsMadeEvenAndNoMoreThanTheyHold)
{
    const struct
    {
        float distance;
        int32_t segments;
    } cases[] = {{95.0f, 10}, {85.0f, 8}, {5.0f, 0}, {540.0f, 54}, {900.0f, 54}};
    for (const auto& c : cases)
    {
        CBoltPoint points[CLightningBolt::kPoints];
        const int32_t n = CLightningBolt::Shape(points, Vec2{0.0f, 0.0f}, Vec2{c.distance, 0.0f});
        EXPECT_EQ(n, c.segments) << c.distance;
        // Each pair zigzags back to the line between the ends.
        for (int32_t j = 0; j + 1 < n; j += 2)
            EXPECT_NEAR(points[j].y, 0.0f, 1e-3) << j;
    }
}

TEST_F(BeamWeaponsTest, ABoltJumpsToTheNextOpponentEveryHalfSecondUpToFiveTimes)
{
    // A row of opponents ever closer together, so that the nearest to the last one
    // struck is the next; the last one lies beyond the fifth jump.
    std::vector<Target*> row;
    for (const float y : {150.0f, 250.0f, 340.0f, 420.0f, 490.0f, 550.0f, 560.0f})
        row.push_back(&level.Add(1, 400.0f, y));
    CTeslaCoil coil;
    coil.Attach(&ship, 0.0f, 0.0f);
    coil.m_ammunition = 1;
    Shoot(coil);
    ASSERT_EQ(row[0]->m_hits.size(), 2u);
    for (int frame = 0; frame < 400; ++frame)
        Step(coil, 10.0);
    // The two strikes jump on along the row, each to the nearest other object.
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(row[i]->m_hits.size(), 2u) << i;
    EXPECT_TRUE(row[6]->m_hits.empty());
    EXPECT_TRUE(coil.IsSpent());
}

TEST_F(BeamWeaponsTest, AFireBallFallsAndPushesThePlayersShipBack)
{
    TargetLevel l;
    auto* link = new pickuptest::Ship(400.0f, 300.0f);
    l.AddObject(link, false);
    ASSERT_EQ(l.GetPlayerShipLink(), link);
    pickuptest::Ship& owner = *link;
    owner.m_angle = 3.1415925f; // up the screen
    CFireBalls balls;
    balls.Attach(&owner, 0.0f, 0.0f);
    balls.m_ammunition = 1;
    Shoot(balls);
    const CFireBall& ball = balls.m_balls[0];
    ASSERT_TRUE(ball.alive);
    // Shot up at 1.5 units; the ship at rest is pushed down by twice that.
    EXPECT_NEAR(owner.m_velocityY, 3.0f, 1e-3);
    EXPECT_NEAR(owner.m_velocityX, 0.0f, 1e-3);
    const float vy = ball.vy;
    Step(balls, 100.0);
    EXPECT_NEAR(ball.vy - vy, 0.1f, 1e-4) << "gravity: 0.001 units per ms";
}

TEST_F(BeamWeaponsTest, TheArmageddonWaveStrikesWhatItsCircleHoldsEveryFrame)
{
    // Striking only starts a frame after the shake; the circle grows 6.25 px a 20 ms
    // frame from 3000 ms left and strikes until 500 ms are left.
    const struct
    {
        const char* what;
        int32_t team;
        int32_t type;
        float distance;
        int hits;
        int32_t amount;
    } cases[] = {
        {"opponent at 400 px", 1, 7, 400.0f, 60, 250},  // first at 1700 ms left: at 1720 it is on the circle
        {"opponent at 100 px", 1, 7, 100.0f, 108, 250}, // from 2660 ms left
        {"neutral", 2, 7, 100.0f, 0, 0},
        {"own side", 0, 7, 100.0f, 0, 0},
        {"out of reach", 1, 7, 790.0f, 0, 0},
        {"boss alone", 1, kTypeEgMonster, 100.0f, 1, 125},
    };
    g_levelDifficulty = 2; // the wave deals the same on every setting
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TargetLevel l;
        Target& owner = l.Add(0, 1000.0f, 1000.0f, 25, kTypePlayerShip);
        Target& object = l.Add(c.team, 1000.0f + c.distance * 0.6f, 1000.0f + c.distance * 0.8f, 10, c.type);
        CArmageddonDevice device;
        device.Attach(&owner, 0.0f, 42.0f);
        device.m_ammunition = 1;
        ASSERT_TRUE(device.Fire());
        Step(device, 0.0);
        for (int frame = 0; frame < 210; ++frame)
            Step(device, 20.0);
        EXPECT_TRUE(device.IsSpent());
        ASSERT_EQ(object.m_hits.size(), static_cast<size_t>(c.hits));
        for (const Target::Hit& hit : object.m_hits)
        {
            EXPECT_EQ(hit.amount, c.amount);
            EXPECT_FLOAT_EQ(hit.force, 0.0f);
        }
    }
}

TEST_F(BeamWeaponsTest, ABossIsStruckOnlyBeforeAnythingElseAndTheWaveStaysWhereItsOwnerDied)
{
    const struct
    {
        float bossDistance;
        float otherDistance;
        size_t bossHits;
    } cases[] = {{100.0f, 400.0f, 1}, {300.0f, 100.0f, 0}};
    for (const auto& c : cases)
    {
        TargetLevel l;
        Target& owner = l.Add(0, 1000.0f, 1000.0f, 25, kTypePlayerShip);
        Target& boss = l.Add(1, 1000.0f, 1000.0f + c.bossDistance, 10, kTypeSpMonster);
        Target& other = l.Add(1, 1000.0f, 1000.0f + c.otherDistance);
        auto device = std::make_unique<CArmageddonDevice>();
        device->Attach(&owner, 0.0f, 0.0f);
        device->m_ammunition = 1;
        ASSERT_TRUE(device->Fire());
        Step(*device, 0.0);
        for (int frame = 0; frame < 60; ++frame)
            Step(*device, 20.0);
        // The owner is destroyed: the wave goes on round the place it was last.
        device->HandOver(&l.GetLeftovers());
        owner.m_x = 0.0f;
        owner.m_y = 0.0f;
        for (int frame = 0; frame < 150; ++frame)
            Step(*device, 20.0);
        EXPECT_EQ(boss.m_hits.size(), c.bossHits);
        if (c.bossHits > 0)
        {
            EXPECT_EQ(boss.m_hits[0].amount, 125);
        }
        EXPECT_FALSE(other.m_hits.empty());
        EXPECT_FLOAT_EQ(device->OwnerX(), 1000.0f);
    }
}
} // namespace
