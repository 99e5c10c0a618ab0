// The bullet guns: spawning by pattern into fixed pools, flight by frame time, hits on
// walls and on the opposing team and neutral objects, and upgrades of the cool-down.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/BasicGun.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/PlasmaCannon.h"
#include "game/weapons/ProtonCannon.h"
#include "game/weapons/SonicPulser.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

class BulletGunsTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer(); // for the pictures of the walls
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        g_levelDifficulty = 1;
    }
    void TearDown() override
    {
        level.Clear();
        GraphicsFixture::TearDown();
    }

    void Step(CWeapon& weapon, double dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    // Fires and runs the two frames to the shot.
    void Shoot(CWeapon& weapon)
    {
        ASSERT_TRUE(weapon.Fire());
        Step(weapon, 0.0);
        Step(weapon, 0.0);
    }
    template <typename T, size_t N> static int AliveIn(const T (&pool)[N])
    {
        int n = 0;
        for (const T& element : pool)
            n += element.alive ? 1 : 0;
        return n;
    }
    static int Alive(const CBasicGun& gun) { return AliveIn(gun.m_bullets); }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
    Target& ship = level.Add(0, 1000.0f, 1000.0f, 25, kTypePlayerShip);
};

TEST_F(BulletGunsTest, BulletsFlyByFrameTimeAlongTheirHeading)
{
    const struct
    {
        float angle;
        double dt;
    } cases[] = {{0.0f, 20.0}, {3.1415925f, 16.0}, {1.5707963f, 33.3}, {-0.7f, 5.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        ship.m_angle = c.angle;
        CBasicGun gun;
        gun.Attach(&ship, 0.0f, 42.0f);
        Shoot(gun);
        ASSERT_EQ(Alive(gun), 1);
        const CGunBullet start = gun.m_bullets[0];
        EXPECT_NEAR(start.x, 1000.0f + 42.0f * std::sin(c.angle), 1e-3);
        EXPECT_NEAR(start.y, 1000.0f + 42.0f * std::cos(c.angle), 1e-3);
        Step(gun, c.dt);
        const float step = static_cast<float>(4.0 * c.dt * 0.001 * 150.0);
        EXPECT_NEAR(gun.m_bullets[0].x - start.x, step * std::sin(c.angle), 1e-3);
        EXPECT_NEAR(gun.m_bullets[0].y - start.y, step * std::cos(c.angle), 1e-3);
        EXPECT_EQ(gun.m_bullets[0].age, static_cast<uint32_t>(c.dt));
    }
}

TEST_F(BulletGunsTest, PatternsByLevelAndAFullPoolDropsTheRest)
{
    ship.m_angle = 3.1415925f; // up the screen: u to the right is +x
    const int counts[] = {1, 2, 3, 5, 5};
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        CBasicGun gun;
        gun.Attach(&ship, 0.0f, 42.0f);
        gun.m_level = lvl;
        Shoot(gun);
        EXPECT_EQ(Alive(gun), counts[lvl]) << lvl;
        if (lvl == 3)
        {
            // (-20, -30, 1): to the left of the muzzle and 30 behind it, turned left.
            EXPECT_NEAR(gun.m_bullets[0].x, 1000.0f - 20.0f, 1e-3);
            EXPECT_NEAR(gun.m_bullets[0].y, 1000.0f - 42.0f + 30.0f, 1e-3);
            EXPECT_NEAR(gun.m_bullets[0].angle, 3.1415925f + 1.0f, 1e-6);
        }
    }

    CBasicGun gun;
    gun.Attach(&ship, 0.0f, 42.0f);
    gun.m_level = 4;
    for (size_t i = 0; i < 18; ++i)
    {
        gun.m_bullets[i].alive = true;
        gun.m_bullets[i].x = 10.0f * static_cast<float>(i) + 100.0f;
        gun.m_bullets[i].y = 100.0f;
    }
    Shoot(gun);
    EXPECT_EQ(Alive(gun), 20);
    // The first two of the pattern took the two free slots.
    EXPECT_NEAR(gun.m_bullets[18].x, 980.0f, 1e-3);
    EXPECT_NEAR(gun.m_bullets[19].x, 990.0f, 1e-3);
    EXPECT_FALSE(gun.IsSpent());
}

TEST_F(BulletGunsTest, BulletsHitTheOpposingTeamAndNeutralObjectsOnly)
{
    const struct
    {
        int32_t ownerTeam;
        int32_t presentTeam;
        bool hit;
    } cases[] = {
        {0, 1, true}, {0, 2, true}, {0, 0, false}, {1, 0, true}, {1, 1, false}, {1, 2, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ownerTeam) + " at " + std::to_string(c.presentTeam));
        TargetLevel l;
        Target& owner = l.Add(c.ownerTeam, 2000, 2000);
        Target& present = l.Add(c.presentTeam, 500, 500);
        CBasicGun gun;
        gun.Attach(&owner, 0, 0);
        gun.m_bullets[0] = {500.0f, 495.0f, 0.0f, 0.0f, 4.0f, 0, true, 0};
        Step(gun, 10.0); // 6 px down onto the target
        ASSERT_EQ(present.m_hits.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(gun.m_bullets[0].alive, !c.hit);
        if (c.hit)
        {
            EXPECT_EQ(present.m_hits[0].amount, 4);
            EXPECT_FLOAT_EQ(present.m_hits[0].point.y, 501.0f);
            EXPECT_FLOAT_EQ(present.m_hits[0].force, 0.5f);
            ASSERT_EQ(l.SmallExplosions().size(), 1u);
            EXPECT_EQ(l.SmallExplosions()[0].tint, IObjectLevel::kNoTint);
        }
    }
}

TEST_F(BulletGunsTest, WallAndObjectInOneFrameAndALastFrameHitStillCount)
{
    Target& enemy = level.Add(1, 200, 200);
    ASSERT_TRUE(level.SetWalls({{3, 3}})); // pixels 192-255
    CBasicGun gun;
    gun.Attach(&ship, 0, 0);
    // Inside the wall and on the enemy, at the age where it dies anyway.
    gun.m_bullets[0] = {200.0f, 194.0f, 0.0f, 0.0f, 4.0f, 1495, true, 0};
    // Outside the map: explodes at the edge.
    gun.m_bullets[1] = {10.0f, 3.0f, 3.1415925f, 0.0f, -4.0f, 0, true, 0};
    Step(gun, 10.0);
    EXPECT_FALSE(gun.m_bullets[0].alive);
    EXPECT_FALSE(gun.m_bullets[1].alive);
    EXPECT_EQ(enemy.m_hits.size(), 1u);
    EXPECT_EQ(level.SmallExplosions().size(), 3u); // wall and enemy for the first, the edge for the second
    // No particle had its timer run out; nothing else lives: the gun is spent.
    EXPECT_TRUE(gun.IsSpent());
}

TEST_F(BulletGunsTest, UpgradesChangeTheCoolDown)
{
    CBasicGun gun;
    gun.Attach(&ship, 0, 42);
    for (int i = 0; i < 4; ++i)
        gun.Upgrade();
    EXPECT_FLOAT_EQ(gun.m_coolDown, 300.0f);
    gun.m_preShotDelay = 50.0f;
    gun.Downgrade();
    EXPECT_FLOAT_EQ(gun.m_coolDown, 400.0f);
    EXPECT_FLOAT_EQ(gun.m_preShotDelay, 0.0f);
}

TEST_F(BulletGunsTest, BasicGunSparksDrawTheirRandomValuesInOrder)
{
    // Scripted values: x velocity, y velocity, x offset, y offset, then the timer.
    SeedGameRand(1234);
    double r[4];
    for (double& value : r)
        value = GameRandUnit() - 0.5;
    const int32_t timer = GameRand() % 100;
    SeedGameRand(1234);

    ship.m_angle = 0.5f;
    CBasicGun gun;
    gun.Attach(&ship, 0, 0);
    gun.m_bullets[0] = {500.0f, 500.0f, 0.0f, 0.0f, 4.0f, 0, true, 95};
    Step(gun, 10.0);
    EXPECT_EQ(gun.m_bullets[0].particleTimer, timer);
    ASSERT_TRUE(gun.m_particles[0].alive);
    const CGunParticle& p = gun.m_particles[0];
    // Spawned at the bullet, then moved and slowed in the same frame.
    const float vx = static_cast<float>(0.0 + r[0] * std::cos(0.5));
    const float vy = static_cast<float>(0.8 + r[1] * std::sin(0.5));
    EXPECT_NEAR(p.x, 500.0f + r[2] * 5.0f + vx * 1.5f, 1e-4);
    EXPECT_NEAR(p.y, 506.0f + r[3] * 5.0f + vy * 1.5f, 1e-4);
    EXPECT_NEAR(p.vx, vx * 0.98f, 1e-5);
    EXPECT_NEAR(p.vy, vy * 0.98f, 1e-5);
}

TEST_F(BulletGunsTest, PlasmaPatternsByLevel)
{
    ship.m_angle = 3.1415925f; // up the screen: u to the right is +x
    const struct
    {
        int count;
        float x, y, turn; // of the first shot
    } cases[] = {
        {1, 1000, 958, 0}, {2, 990, 958, 0}, {3, 990, 968, 0.1f}, {4, 960, 1018, 2.3f}, {4, 960, 1018, 2.3f}};
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        SCOPED_TRACE(lvl);
        CPlasmaCannon gun;
        gun.Attach(&ship, 0.0f, 42.0f);
        gun.m_level = lvl;
        Shoot(gun);
        EXPECT_EQ(AliveIn(gun.m_shots), cases[lvl].count);
        EXPECT_NEAR(gun.m_shots[0].x, cases[lvl].x, 1e-3);
        EXPECT_NEAR(gun.m_shots[0].y, cases[lvl].y, 1e-3);
        EXPECT_NEAR(gun.m_shots[0].angle, 3.1415925f + cases[lvl].turn, 1e-6);
        EXPECT_NEAR(gun.m_shots[0].vy, 3.0f * std::cos(3.1415925f + cases[lvl].turn), 1e-5);
    }

    // A nearly full pool takes the first two of the four.
    CPlasmaCannon gun;
    gun.Attach(&ship, 0.0f, 42.0f);
    gun.m_level = 3;
    for (size_t i = 0; i < 38; ++i)
        gun.m_shots[i] = {100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0, 0, true};
    Shoot(gun);
    EXPECT_EQ(AliveIn(gun.m_shots), 40);
    EXPECT_NEAR(gun.m_shots[38].x, 960.0f, 1e-3);
    EXPECT_NEAR(gun.m_shots[39].x, 990.0f, 1e-3);
}

TEST_F(BulletGunsTest, PlasmaShotsFlyAndShedSparksToOneSide)
{
    for (const uint32_t seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        SeedGameRand(seed);
        const float side = GameRand() % 2 == 0 ? -1.57079f : 1.57079f;
        const int32_t timer = GameRand() % 50;
        SeedGameRand(seed);

        ship.m_angle = 0.3f;
        CPlasmaCannon gun;
        gun.Attach(&ship, 0, 0);
        gun.m_shots[0] = {500.0f, 500.0f, 0.3f, 3.0f * std::sin(0.3f), 3.0f * std::cos(0.3f), 0, 0, true};
        Step(gun, 40.0); // 40 ms: no spark yet
        EXPECT_NEAR(gun.m_shots[0].x, 500.0f + 18.0f * std::sin(0.3f), 1e-3);
        EXPECT_NEAR(gun.m_shots[0].y, 500.0f + 18.0f * std::cos(0.3f), 1e-3);
        EXPECT_EQ(AliveIn(gun.m_particles), 0);
        Step(gun, 20.0); // 60 ms: one spark, the timer restarted
        EXPECT_EQ(gun.m_shots[0].particleTimer, timer);
        ASSERT_EQ(AliveIn(gun.m_particles), 1);
        const float away = side + 0.3f + 3.1415925f;
        const CGunParticle& p = gun.m_particles[0];
        EXPECT_NEAR(p.vx, (3.0f * std::sin(0.3f) - std::sin(away)) * 0.96f, 1e-4);
        EXPECT_NEAR(p.vy, (3.0f * std::cos(0.3f) - std::cos(away)) * 0.96f, 1e-4);
        Step(gun, 501.0); // the spark outlives 500 ms no more; the shot lives 3000
        EXPECT_FALSE(gun.m_particles[0].alive);
        EXPECT_TRUE(gun.m_shots[0].alive);
        gun.m_shots[0].x = 500.0f;
        gun.m_shots[0].y = 500.0f;
        Step(gun, 2440.0);
        EXPECT_FALSE(gun.m_shots[0].alive);
    }
}

TEST_F(BulletGunsTest, ShotsHitByTeamAndTheirTint)
{
    // Fired down the screen at a target 60 px ahead. Once the leftovers holder owns the
    // gun, the basic gun keeps its team and the others hit only neutral objects.
    const struct
    {
        int32_t id;
        uint32_t tint;
    } guns[] = {
        {1, IObjectLevel::kNoTint}, {2, 0xFF06E0FD}, {3, 0xFFD40C02}, {4, 0xFF01DD1B}, {5, 0xFF21C8FF}};
    const struct
    {
        int32_t ownerTeam;
        bool handedOver;
        int32_t targetTeam;
        bool hit;
        bool basicGunHit;
    } cases[] = {
        {0, false, 1, true, true}, {0, false, 0, false, false}, {0, false, 2, true, true},
        {1, false, 0, true, true}, {1, false, 1, false, false}, {0, true, 1, false, true},
        {0, true, 2, true, true},  {0, true, 0, false, false},
    };
    for (const auto& g : guns)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(g.id) + ": " + std::to_string(c.ownerTeam) + " at " +
                         std::to_string(c.targetTeam) + (c.handedOver ? " handed over" : ""));
            TargetLevel l;
            Target& owner = l.Add(c.ownerTeam, 500, 400);
            Target& target = l.Add(c.targetTeam, 500, 460);
            std::unique_ptr<CWeapon> gun(CreateWeapon(g.id));
            gun->Attach(&owner, 0, 0);
            Shoot(*gun);
            if (c.handedOver)
                gun->HandOver(&l.GetLeftovers());
            for (int i = 0; i < 30; ++i)
                Step(*gun, 10.0);
            const bool hit = g.id == 1 ? c.basicGunHit : c.hit;
            ASSERT_EQ(target.m_hits.size(), hit ? 1u : 0u);
            if (!hit)
                continue;
            EXPECT_EQ(target.m_hits[0].amount, gun->m_power);
            EXPECT_FLOAT_EQ(target.m_hits[0].force, 0.5f);
            ASSERT_EQ(l.SmallExplosions().size(), 1u);
            EXPECT_EQ(l.SmallExplosions()[0].tint, g.tint);
            EXPECT_FLOAT_EQ(l.SmallExplosions()[0].y, target.m_hits[0].point.y);
        }
}

TEST_F(BulletGunsTest, PlasmaUpgradesChangeTheCoolDown)
{
    CPlasmaCannon gun;
    gun.Attach(&ship, 0, 42);
    for (int i = 0; i < 3; ++i)
        gun.Upgrade();
    EXPECT_FLOAT_EQ(gun.m_coolDown, 400.0f);
    gun.Upgrade();
    EXPECT_FLOAT_EQ(gun.m_coolDown, 200.0f);
    EXPECT_FLOAT_EQ(gun.m_coolDownCountdown, 200.0f);
    gun.Downgrade();
    EXPECT_FLOAT_EQ(gun.m_coolDown, 400.0f);
    EXPECT_FLOAT_EQ(gun.m_coolDownCountdown, 400.0f);
}

TEST_F(BulletGunsTest, LaserTurretPatternsAlternateAtTheTopLevels)
{
    ship.m_angle = 3.1415925f;
    // Shot after shot: level, bolts, the wide bolt's slot (-1 none), the toggle after it.
    const struct
    {
        uint32_t level;
        int bolts;
        int wide;
        bool toggle;
    } shots[] = {{0, 1, -1, false}, {1, 2, -1, false}, {2, 3, 1, false}, {3, 2, -1, true}, {3, 3, 1, false},
                 {4, 3, 1, true},   {4, 5, 2, false},  {3, 2, -1, true}, {4, 5, 2, false}};
    CLaserTurret gun;
    gun.Attach(&ship, 0.0f, 42.0f);
    for (const auto& s : shots)
    {
        SCOPED_TRACE(std::to_string(s.level) + (s.toggle ? " toggled" : ""));
        for (CLaserBolt& b : gun.m_bolts)
            b.alive = false;
        gun.m_level = s.level;
        gun.m_fireState = CWeapon::kReady;
        Shoot(gun);
        EXPECT_EQ(AliveIn(gun.m_bolts), s.bolts);
        EXPECT_EQ(gun.m_toggle, s.toggle);
        for (int i = 0; i < s.bolts; ++i)
            EXPECT_FLOAT_EQ(gun.m_bolts[i].width, i == s.wide ? 3.0f : 1.0f) << i;
        EXPECT_NEAR(gun.m_bolts[0].vy, s.level == 4 ? -9.0f : -6.0f, 1e-5);
    }
    // Level 4 toggled: (-15, -10) first.
    EXPECT_NEAR(gun.m_bolts[0].x, 1000.0f - 20.0f, 1e-3);
    EXPECT_NEAR(gun.m_bolts[0].y, 1000.0f - 42.0f + 4.0f, 1e-3);
}

TEST_F(BulletGunsTest, LaserTurretDamageAndCoolDownByLevel)
{
    const struct
    {
        int32_t damage;
        float coolDownUp;   // after the upgrade to this level
        float coolDownDown; // after the downgrade to this level
    } levels[] = {{10, 400, 400}, {10, 400, 400}, {7, 400, 400}, {5, 350, 350}, {3, 300, 300}};
    CLaserTurret gun;
    gun.Attach(&ship, 0, 0);
    Target& enemy = level.Add(1, 500, 500);
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        SCOPED_TRACE(lvl);
        if (lvl > 0)
            gun.Upgrade();
        ASSERT_EQ(gun.m_level, lvl);
        EXPECT_FLOAT_EQ(gun.m_coolDown, levels[lvl].coolDownUp);
        gun.m_bolts[0] = {500.0f, 500.0f, 0.0f, 0.0f, 0.0f, 0, true, 1.0f};
        enemy.m_hits.clear();
        Step(gun, 1.0);
        ASSERT_EQ(enemy.m_hits.size(), 1u);
        EXPECT_EQ(enemy.m_hits[0].amount, levels[lvl].damage);
    }
    for (int lvl = 3; lvl >= 0; --lvl)
    {
        gun.Downgrade();
        EXPECT_FLOAT_EQ(gun.m_coolDown, levels[lvl].coolDownDown) << lvl;
        EXPECT_FLOAT_EQ(gun.m_coolDownCountdown, levels[lvl].coolDownDown) << lvl;
    }
}

TEST_F(BulletGunsTest, SonicPulsesByLevelGrowAndStrikeAlongTheirWidth)
{
    ship.m_angle = 3.1415925f;
    const struct
    {
        int count;
        const char* grows; // per pulse
    } levels[] = {{1, "y"}, {2, "yy"}, {3, "nyn"}, {5, "yyyyy"}, {6, "nnyynn"}};
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        SCOPED_TRACE(lvl);
        CSonicPulser gun;
        gun.Attach(&ship, 0.0f, 42.0f);
        gun.m_level = lvl;
        Shoot(gun);
        ASSERT_EQ(AliveIn(gun.m_pulses), levels[lvl].count);
        for (int i = 0; i < levels[lvl].count; ++i)
            EXPECT_EQ(gun.m_pulses[i].grows, levels[lvl].grows[i] == 'y') << i;
    }

    // A growing pulse at 1500 ms is 3.5 wide: it strikes 91 px out along (cos, sin) of its
    // heading, not 95 px; a pulse that does not grow strikes only 26 px out.
    const float a = 0.6f;
    const struct
    {
        bool grows;
        float out;
        bool hit;
    } cases[] = {{true, 90.0f, true},
                 {true, -90.0f, true},
                 {true, 95.0f, false},
                 {false, 25.0f, true},
                 {false, 30.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.out) + (c.grows ? " growing" : ""));
        TargetLevel l;
        Target& owner = l.Add(0, 2000, 2000);
        Target& enemy = l.Add(1, 500.0f + std::cos(a) * c.out, 500.0f + std::sin(a) * c.out, 1);
        CSonicPulser gun;
        gun.Attach(&owner, 0, 0);
        gun.m_pulses[0] = {500.0f, 500.0f, a, 0.0f, 0.0f, 1490, true, 1.0f, c.grows};
        Step(gun, 10.0);
        EXPECT_FLOAT_EQ(gun.m_pulses[0].scale, c.grows ? 3.5f : 1.0f);
        ASSERT_EQ(enemy.m_hits.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(gun.m_pulses[0].alive, !c.hit);
        if (c.hit)
        {
            EXPECT_FLOAT_EQ(enemy.m_hits[0].point.x, 500.0f); // at the centre
            EXPECT_EQ(enemy.m_hits[0].amount, 15);
        }
    }
}

TEST_F(BulletGunsTest, ProtonPatternsKeepTheSignOfTheirHeading)
{
    const int counts[] = {1, 2, 3, 4, 5};
    for (uint32_t lvl = 0; lvl <= 4; ++lvl)
    {
        SCOPED_TRACE(lvl);
        ship.m_angle = -7.0f;
        CProtonCannon gun;
        gun.Attach(&ship, 0.0f, 42.0f);
        gun.m_level = lvl;
        Shoot(gun);
        EXPECT_EQ(AliveIn(gun.m_shots), counts[lvl]);
        // The first shot of levels 2 to 4 turns by +1: -6 rad, less one turn negative.
        const float turn = lvl >= 2 ? 1.0f : 0.0f;
        EXPECT_NEAR(gun.m_shots[0].angle, std::fmod(-7.0 + turn, 2.0 * 3.14159265358979), 1e-5);
        EXPECT_LT(gun.m_shots[0].angle, 0.0f);
        for (const CProtonTrailPoint& p : gun.m_shots[0].trail)
        {
            EXPECT_FLOAT_EQ(p.x, gun.m_shots[0].x);
            EXPECT_FALSE(p.visible);
        }
    }
}

TEST_F(BulletGunsTest, ProtonShotsTurnTowardsTheNearestOpponentOnScreen)
{
    // Shot at (400, 300); the view is 800 x 600 from the camera. Targets have no radius,
    // so that they are never struck. Turn in rad for dt 10 ms: (2 - d x 0.00125) x 0.02.
    const auto rate = [](double d) { return (2.0 - std::max(d, 10.0) * 0.00125) * 10.0 * 0.002; };
    const struct
    {
        float angle; // of the shot
        float tx, ty;
        int32_t camera;
        double turn;
    } cases[] = {
        {0.0f, 405.0f, 300.5f, 0, rate(10.0)},                      // closer than 10 px counts as 10
        {0.0f, 100.0f, 540.0f, 0, -rate(std::hypot(300.0, 240.0))}, // to the right of its flight
        {0.0f, 400.0f, 550.0f, 0, 0.0},                             // straight ahead
        {3.0f, 390.0f, 200.0f, 0, rate(std::hypot(10.0, 100.0))},   // across the half turn
        {0.0f, 405.0f, 300.5f, 1000, 0.0},                          // off screen
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tx) + ", " + std::to_string(c.ty));
        TargetLevel l;
        Target& owner = l.Add(0, 2000, 2000);
        Target& enemy = l.Add(1, c.tx, c.ty, 0);
        l.m_cameraX = c.camera;
        CProtonCannon gun;
        gun.Attach(&owner, 0, 0);
        gun.m_shots[0].alive = true;
        gun.m_shots[0].x = 400.0f;
        gun.m_shots[0].y = 300.0f;
        gun.m_shots[0].angle = c.angle;
        Step(gun, 10.0);
        const CProtonShot& s = gun.m_shots[0];
        EXPECT_NEAR(s.angle, c.angle + c.turn, 1e-5);
        // Then it flies 2.5 x 1.5 px along its new heading.
        EXPECT_NEAR(s.x, 400.0f + 3.75f * std::sin(s.angle), 1e-3);
        EXPECT_NEAR(s.y, 300.0f + 3.75f * std::cos(s.angle), 1e-3);
        EXPECT_TRUE(enemy.m_hits.empty());
    }
}

TEST_F(BulletGunsTest, ProtonTrailFollowsAndAStruckShotFadesWhereItIs)
{
    Target& enemy = level.Add(1, 500.0f, 560.0f);
    CProtonCannon gun;
    gun.Attach(&ship, 0, 0);
    gun.m_shots[0].alive = true;
    for (CProtonTrailPoint& p : gun.m_shots[0].trail)
        p = {500.0f, 500.0f, 0.0f, false};
    gun.m_shots[0].x = 500.0f;
    gun.m_shots[0].y = 500.0f;
    Step(gun, 20.0); // 7.5 px: the trail stays
    EXPECT_FALSE(gun.m_shots[0].trail[1].visible);
    EXPECT_FLOAT_EQ(gun.m_shots[0].trail[0].y, 507.5f);
    Step(gun, 20.0); // point 1 is 7.5 px behind the last position of point 0: it stays
    EXPECT_FALSE(gun.m_shots[0].trail[1].visible);
    Step(gun, 20.0); // now 15 px behind: it moves two thirds of the way up
    EXPECT_TRUE(gun.m_shots[0].trail[1].visible);
    EXPECT_NEAR(gun.m_shots[0].trail[1].y, 510.0f, 1e-4);
    EXPECT_FALSE(gun.m_shots[0].trail[2].visible);

    for (int i = 0; i < 20 && enemy.m_hits.empty(); ++i)
        Step(gun, 20.0);
    ASSERT_EQ(enemy.m_hits.size(), 1u);
    const CProtonShot struck = gun.m_shots[0];
    EXPECT_TRUE(struck.alive);
    EXPECT_TRUE(struck.dying);
    ASSERT_EQ(level.SmallExplosions().size(), 1u);
    EXPECT_EQ(level.SmallExplosions()[0].tint, CProtonCannon::kTint);
    const int32_t fades[] = {600, 200, 0, 0};
    for (const int32_t fade : fades)
    {
        Step(gun, 400.0);
        EXPECT_TRUE(gun.m_shots[0].alive);
        EXPECT_EQ(gun.m_shots[0].fade, fade);
        EXPECT_FLOAT_EQ(gun.m_shots[0].y, struck.y);
        if (fade == 0)
            break;
    }
    Step(gun, 10.0);
    EXPECT_FALSE(gun.m_shots[0].alive);
    EXPECT_EQ(enemy.m_hits.size(), 1u);
    EXPECT_TRUE(gun.IsSpent());

    // Past 15000 ms a shot starts dying by itself.
    gun.m_shots[1].alive = true;
    gun.m_shots[1].x = 100.0f;
    gun.m_shots[1].y = 100.0f;
    gun.m_shots[1].age = 14995;
    Step(gun, 10.0);
    EXPECT_TRUE(gun.m_shots[1].dying);
}

TEST_F(BulletGunsTest, TheFactoryMakesEveryBuiltGunWithItsId)
{
    const std::set<int32_t> built = {1, 2, 3, 4, 5, 19, 21, 22};
    for (const int32_t id : built)
    {
        std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
        ASSERT_NE(weapon, nullptr) << id;
        EXPECT_EQ(weapon->GetId(), id);
        EXPECT_EQ(weapon->m_ammunition, CWeapon::kUnlimited);
        EXPECT_TRUE(weapon->IsSpent());
    }
    // The other player ids: WeaponTableTest. The mine layer (20) comes from the enemies'
    // factory, since it lays mines.
    EXPECT_EQ(CreateWeapon(20), nullptr);
}
} // namespace
