// The enemies' guns in a real level: the photon gun's aimed, charged shots, the laser
// beam's trace and its 500 ms whatever the frame time, the fireworks gun's balls, bursts
// and stars; their blows land on the player's side and never on their own team, and
// what they fired flies on, and ends, after their owner is gone.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/FireWorksGun.h"
#include "game/weapons/LaserBeamGun.h"
#include "game/weapons/PhotonGun.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using weapontest::ArmedEnemy;
using weapontest::Target;
using weapontest::TargetLevel;

constexpr double kPi = 3.14159265358979323846;

class EnemyGunsTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer(); // for the pictures of the walls
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        g_levelDifficulty = 1;
        SeedGameRand(1);
    }
    void TearDown() override
    {
        level.Clear();
        g_levelDifficulty = 1;
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }

    // Frames of the whole level: its objects, then the leftovers holder.
    void Frames(int count, double dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        for (int i = 0; i < count; ++i)
            level.Update(dt);
    }
    void Step(CWeapon& weapon, double dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    // Fires and runs the two frames to the shot (no pre-shot delay).
    void Shoot(CWeapon& weapon)
    {
        ASSERT_TRUE(weapon.Fire());
        Step(weapon, 0.0);
        Step(weapon, 0.0);
    }
    ArmedEnemy& AddEnemy(CWeapon* weapon, float x, float y, float angle, int32_t team = 1)
    {
        auto* enemy = new ArmedEnemy(weapon, team, x, y, angle);
        level.AddObject(enemy, false);
        return *enemy;
    }
    template <typename T, size_t N> static int AliveIn(const T (&pool)[N])
    {
        int n = 0;
        for (const T& element : pool)
            n += element.alive ? 1 : 0;
        return n;
    }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
    Target& ship = level.Add(0, 500.0f, 700.0f, 25, kTypePlayerShip);
};

TEST_F(EnemyGunsTest, TheFactoryMakesTheEnemyGunsWithTheirOwnSettings)
{
    const struct
    {
        int32_t id;
        int32_t power;
        float coolDown;
        float preShotDelay;
        float topCoolDown; // after four upgrades
        float topPreShotDelay;
    } cases[] = {
        {CPhotonGun::kId, 25, 2500.0f, 2000.0f, 2500.0f, 2000.0f},
        {CLaserBeamGun::kId, 10, 0.0f, 0.0f, 250.0f, 50.0f},
        {CFireWorksGun::kId, 40, 800.0f, 0.0f, 400.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CWeapon> gun(CreateWeapon(c.id));
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->GetId(), c.id);
        EXPECT_EQ(gun->m_power, c.power);
        EXPECT_EQ(gun->m_ammunition, CWeapon::kUnlimited);
        EXPECT_FLOAT_EQ(gun->m_coolDown, c.coolDown);
        EXPECT_FLOAT_EQ(gun->m_preShotDelay, c.preShotDelay);
        EXPECT_TRUE(gun->IsSpent());
        for (int i = 0; i < 3; ++i)
            gun->Upgrade();
        EXPECT_FLOAT_EQ(gun->m_coolDown, c.coolDown);
        gun->Upgrade();
        EXPECT_FLOAT_EQ(gun->m_coolDown, c.topCoolDown);
        EXPECT_FLOAT_EQ(gun->m_preShotDelay, c.topPreShotDelay);
    }
    // The laser's sprite is shared with the laser turret; the beam also draws with the
    // ship's flame sprites, which every level loads.
    const std::vector<std::string> sprites(WeaponSpriteNames().begin(), WeaponSpriteNames().end());
    for (const char* name :
         {"PhotonGunFlame", "BasicGunParticles", "LaserGun", "FireWorksBall", "FireWorkStar"})
        EXPECT_EQ(std::count(sprites.begin(), sprites.end(), name), 1) << name;
    const std::vector<std::string> sounds(WeaponSoundNames().begin(), WeaponSoundNames().end());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "s77.wav"), 1);
}

TEST_F(EnemyGunsTest, AnEnemysGunHitsTheShipBeyondItsAllyAndNeverTheAlly)
{
    // The enemy faces down the screen at the ship; an ally of its team stands between.
    const struct
    {
        int32_t id;
        int frames; // of 20 ms
        int32_t blow;
    } cases[] = {
        {CPhotonGun::kId, 300, 25},
        {CLaserBeamGun::kId, 30, 10},
        {CFireWorksGun::kId, 100, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ship.m_hits.clear();
        Target& ally = level.Add(1, 500.0f, 480.0f, 20);
        ArmedEnemy& enemy = AddEnemy(CreateWeapon(c.id), 500.0f, 300.0f, 0.0f);
        Frames(c.frames, 20.0);
        EXPECT_FALSE(ship.m_hits.empty());
        for (const Target::Hit& hit : ship.m_hits)
        {
            EXPECT_EQ(hit.amount, c.blow);
            EXPECT_FLOAT_EQ(hit.force, 0.5f);
            EXPECT_NEAR(hit.point.x, 500.0f, 30.0f);
            EXPECT_NEAR(hit.point.y, 700.0f, 30.0f);
        }
        EXPECT_TRUE(ally.m_hits.empty());
        EXPECT_EQ(enemy.m_health, 100);
        level.RemoveObject(&enemy);
        level.RemoveObject(&ally);
    }
}

TEST_F(EnemyGunsTest, APhotonShotLeavesAfterTheChargeAimedAtWhereTheShipIs)
{
    ship.m_x = 800.0f;
    ship.m_y = 600.0f;
    ArmedEnemy& enemy = AddEnemy(CreateWeapon(CPhotonGun::kId), 500.0f, 300.0f, 0.0f);
    auto& gun = dynamic_cast<CPhotonGun&>(*enemy.Weapon());
    // Fired in the first frame; the 2000 ms charge runs from the second.
    Frames(101, 20.0);
    EXPECT_EQ(AliveIn(gun.m_shots), 0);
    Frames(1, 20.0);
    EXPECT_EQ(AliveIn(gun.m_shots), 0);
    Frames(1, 20.0);
    ASSERT_EQ(AliveIn(gun.m_shots), 1);
    const CPhotonShot& shot = gun.m_shots[0];
    EXPECT_NEAR(shot.angle, kPi / 4.0, 1e-5);
    EXPECT_NEAR(shot.directionSin, std::sin(kPi / 4.0), 1e-5);
    // From the muzzle, 20 px ahead of the enemy, flown one frame in the same update.
    EXPECT_NEAR(shot.y, 320.0f + 20.0 * 0.15 * std::cos(kPi / 4.0), 1e-3);
    EXPECT_NEAR(shot.x, 500.0f + 20.0 * 0.15 * std::sin(kPi / 4.0), 1e-3);
    EXPECT_EQ(AliveIn(gun.m_flames), 10);
    EXPECT_FALSE(gun.IsSpent());
}

TEST_F(EnemyGunsTest, AFullPhotonPoolDropsTheShotButTheMuzzleFlamesStillRestart)
{
    CPhotonGun gun;
    gun.Attach(&ship, 0.0f, 0.0f);
    gun.m_preShotDelay = 0.0f;
    for (CPhotonShot& s : gun.m_shots)
        s = {100.0f, 100.0f, 0.0f, 0.0f, 1.0f, 4000, true, 0};
    for (CGunParticle& f : gun.m_flames)
        f = {0.0f, 0.0f, 0.0f, 0.0f, 1500, false};
    Shoot(gun);
    for (const CPhotonShot& s : gun.m_shots)
        EXPECT_EQ(s.age, 4000u);
    for (const CGunParticle& f : gun.m_flames)
    {
        EXPECT_TRUE(f.alive);
        EXPECT_EQ(f.age, 0u);
        EXPECT_FLOAT_EQ(f.x, 500.0f);
        EXPECT_NEAR(std::hypot(f.vx, f.vy), 0.5, 1e-5);
    }
}

TEST_F(EnemyGunsTest, APhotonShotOnAWallAndAnOpponentExplodesTwiceAndHitsOnce)
{
    ASSERT_TRUE(level.SetWalls({{3, 3}})); // pixels 192-255
    Target& enemyOfTheGun = level.Add(0, 200.0f, 200.0f);
    Target& owner = level.Add(1, 1000.0f, 1000.0f);
    CPhotonGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    gun.m_shots[0] = {200.0f, 196.0f, 0.0f, 0.0f, 1.0f, 0, true, 0};
    Step(gun, 10.0);
    EXPECT_FALSE(gun.m_shots[0].alive);
    EXPECT_EQ(enemyOfTheGun.m_hits.size(), 1u);
    EXPECT_EQ(level.SmallExplosions().size(), 2u);
}

TEST_F(EnemyGunsTest, PhotonShotsTrailSparksAndDieAfterFiveSeconds)
{
    Target& owner = level.Add(1, 100.0f, 100.0f);
    CPhotonGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    gun.m_shots[0] = {300.0f, 1000.0f, 1.5707963f, 1.0f, 0.0f, 0, true, 0};
    int sparkFrames = 0;
    for (int frame = 0; frame < 250; ++frame)
    {
        Step(gun, 20.0);
        sparkFrames += AliveIn(gun.m_sparks) > 0 ? 1 : 0;
    }
    EXPECT_TRUE(gun.m_shots[0].alive); // 5000 ms
    Step(gun, 20.0);
    EXPECT_FALSE(gun.m_shots[0].alive);
    EXPECT_GT(sparkFrames, 200);
    EXPECT_FALSE(gun.IsSpent()); // the last sparks fade for a second
    for (int frame = 0; frame < 51 && !gun.IsSpent(); ++frame)
        Step(gun, 20.0);
    EXPECT_TRUE(gun.IsSpent());
}

TEST_F(EnemyGunsTest, ThePhotonGunsBlowFollowsTheDifficulty)
{
    const struct
    {
        int32_t difficulty;
        int32_t power;
    } cases[] = {{0, 20}, {1, 25}, {2, 30}};
    for (const auto& c : cases)
    {
        g_levelDifficulty = c.difficulty;
        Target& owner = level.Add(1, 100.0f, 100.0f);
        CPhotonGun gun;
        gun.Attach(&owner, 0.0f, 0.0f);
        Step(gun, 20.0);
        Step(gun, 20.0);
        EXPECT_EQ(gun.m_power, c.power) << c.difficulty;
    }
}

TEST_F(EnemyGunsTest, TheLaserBeamStopsAtTheFirstWallOrOpponentAndHitsOncePerShot)
{
    struct Case
    {
        const char* what;
        bool wall;
        bool target;
        float length;
    } cases[] = {
        {"open", false, false, 1200.0f},
        {"wall", true, false, 320.0f}, // from the muzzle at y 320 to the wall's top row, 640
        {"opponent", false, true, 575.0f},
        {"wall before the opponent", true, true, 320.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TargetLevel l;
        if (c.wall)
        {
            ASSERT_TRUE(l.SetWalls({{4, 10}, {4, 11}}));
        }
        Target& player = l.Add(0, 300.0f, 900.0f, c.target ? 10 : 0, kTypePlayerShip);
        Target& ally = l.Add(1, 300.0f, 500.0f, 10);
        auto* enemy = new ArmedEnemy(new CLaserBeamGun(), 1, 300.0f, 300.0f, 0.0f);
        l.AddObject(enemy, false);
        auto& gun = dynamic_cast<CLaserBeamGun&>(*enemy->Weapon());
        FrameClock().SetFrameTimeMs(20.0);
        l.Update(20.0); // asks
        l.Update(20.0); // takes the request
        EXPECT_FALSE(gun.m_beamActive);
        l.Update(20.0); // shoots
        ASSERT_TRUE(gun.m_beamActive);
        EXPECT_FLOAT_EQ(gun.m_startX, 300.0f);
        EXPECT_FLOAT_EQ(gun.m_startY, 320.0f);
        EXPECT_FLOAT_EQ(gun.m_beamLength, c.length);
        EXPECT_FLOAT_EQ(gun.m_endY, 320.0f + c.length);
        EXPECT_NEAR(gun.m_endX, 300.0f, 1e-3);
        EXPECT_TRUE(ally.m_hits.empty());
        const size_t hits = c.target && !c.wall ? 1u : 0u;
        ASSERT_EQ(player.m_hits.size(), hits);
        if (hits != 0)
        {
            EXPECT_EQ(player.m_hits[0].amount, 10);
            EXPECT_FLOAT_EQ(player.m_hits[0].point.y, 895.0f);
        }
        // The beam shows on without a new blow until the next shot.
        enemy->m_firing = false;
        for (int i = 0; i < 20; ++i)
            l.Update(20.0);
        EXPECT_TRUE(gun.m_beamActive);
        EXPECT_EQ(player.m_hits.size(), hits);
        l.Clear();
    }
}

TEST_F(EnemyGunsTest, TheLaserBeamGoesOutAfterFiveHundredMsWhateverTheFrameTime)
{
    // Frame times that a truncation to whole milliseconds would stall (below 1 ms) or
    // stretch (1.9 ms counted as 1).
    for (const double dt : {0.3, 0.999, 1.0, 1.001, 1.9, 16.0, 33.3, 250.0})
    {
        SCOPED_TRACE(dt);
        Target& owner = level.Add(1, 300.0f, 300.0f);
        CLaserBeamGun gun;
        gun.Attach(&owner, 0.0f, 20.0f);
        Shoot(gun);
        ASSERT_TRUE(gun.m_beamActive);
        FrameClock().SetFrameTimeMs(dt);
        double shown = 0.0;
        int frames = 0;
        while (!gun.IsSpent() && frames < 10000)
        {
            gun.Update();
            shown += dt;
            ++frames;
        }
        EXPECT_GT(shown, 500.0 - 1e-6);
        EXPECT_LE(shown, 500.0 + dt + 1e-6);
        owner.m_health = 0;
    }
}

TEST_F(EnemyGunsTest, TheLaserBeamTurnsWithItsOwnerUntilTheOwnerIsGone)
{
    Target& owner = level.Add(1, 300.0f, 300.0f);
    CLaserBeamGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    owner.m_angle = 1.0f;
    Step(gun, 20.0);
    EXPECT_FLOAT_EQ(gun.m_beamAngle, 1.0f);
    gun.HandOver(&level.GetLeftovers());
    owner.m_angle = 2.0f;
    Step(gun, 20.0);
    EXPECT_FLOAT_EQ(gun.m_beamAngle, 1.0f);
}

TEST_F(EnemyGunsTest, AFireworksBallFallsAndBurstsIntoFifteenStarsAndFourExplosions)
{
    Target& owner = level.Add(1, 300.0f, 300.0f);
    CFireWorksGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    owner.m_angle = static_cast<float>(kPi); // thrown up the screen
    Step(gun, 0.0);
    Shoot(gun);
    ASSERT_EQ(AliveIn(gun.m_balls), 1);
    EXPECT_NEAR(gun.m_balls[0].vy, -1.5f, 1e-5);
    // 1500 ms of 20 ms frames: the ball slows on its way up under gravity, then bursts at
    // the first frame past its fuse.
    for (int i = 0; i < 75; ++i)
        Step(gun, 20.0);
    ASSERT_EQ(AliveIn(gun.m_balls), 1);
    EXPECT_NEAR(gun.m_balls[0].vy, -1.5f + 1.5f, 1e-4);
    EXPECT_NEAR(gun.m_balls[0].spin, 7.5f, 1e-3);
    EXPECT_GT(AliveIn(gun.m_sparks), 0);
    const float burstX = gun.m_balls[0].x;
    Step(gun, 20.0);
    EXPECT_EQ(AliveIn(gun.m_balls), 0);
    ASSERT_EQ(AliveIn(gun.m_stars), 15);
    for (int k = 0; k < 15; ++k)
    {
        const CFireWorksStar& star = gun.m_stars[k];
        ASSERT_NE(star.trail, nullptr);
        // 24 degrees apart, at 1.5; gravity has pulled for one frame already.
        EXPECT_NEAR(star.vx, std::cos(k * 2.0 * kPi / 15.0) * 1.5, 1e-4) << k;
        EXPECT_NEAR(star.vy, std::sin(k * 2.0 * kPi / 15.0) * 1.5 + 0.02, 1e-4) << k;
        EXPECT_NEAR(star.x, burstX + star.vx * 3.0f, 1e-2) << k;
    }
    // Four explosions round the burst, the later three held back by up to 250 ms.
    std::vector<CSmallExplosion*> explosions;
    for (CWorldObject* object : leveltest::ListObjects(level, 2))
        if (object->GetType() == kTypeSmallExplosion)
            explosions.insert(explosions.begin(), dynamic_cast<CSmallExplosion*>(object));
    ASSERT_EQ(explosions.size(), 4u);
    EXPECT_EQ(explosions[0]->GetDelay(), 0);
    for (const CSmallExplosion* e : explosions)
    {
        EXPECT_NEAR(e->m_x, burstX, 10.0f);
        EXPECT_GE(e->GetDelay(), 0);
        EXPECT_LT(e->GetDelay(), 251);
    }
}

TEST_F(EnemyGunsTest, TheUndergroundMonsterThrowsItsBallsSidewaysAndHarder)
{
    const struct
    {
        int32_t ownerType;
        float angle;
        float vx, vy;
    } cases[] = {
        {7, 0.0f, 0.0f, 1.5f},
        {7, 1.5707963f, 1.5f, 0.0f},
        {kTypeUnMonster, 0.0f, 2.3f, 0.0f},
        {kTypeUnMonster, static_cast<float>(kPi), -2.3f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ownerType) + " at " + std::to_string(c.angle));
        Target& owner = level.Add(1, 300.0f, 300.0f, 10, c.ownerType);
        owner.m_angle = c.angle;
        CFireWorksGun gun;
        gun.Attach(&owner, 0.0f, 0.0f);
        Step(gun, 0.0);
        Shoot(gun);
        ASSERT_TRUE(gun.m_balls[0].alive);
        EXPECT_NEAR(gun.m_balls[0].vx, c.vx, 1e-4);
        EXPECT_NEAR(gun.m_balls[0].vy, c.vy, 1e-4);
        EXPECT_FLOAT_EQ(gun.m_balls[0].launchAngle, c.angle);
        owner.m_health = 0;
    }
}

TEST_F(EnemyGunsTest, ABurstWithEveryStarInFlightAddsOnlyItsExplosions)
{
    Target& owner = level.Add(1, 300.0f, 300.0f);
    CFireWorksGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    for (CFireWorksStar& s : gun.m_stars)
    {
        s.x = 1000.0f;
        s.y = 1000.0f;
        s.alive = true;
    }
    gun.m_balls[0] = {600.0f, 600.0f, 0.0f, 0.0f, 0.0f, 1500, true, 0, 0.0f};
    Step(gun, 10.0);
    EXPECT_FALSE(gun.m_balls[0].alive);
    EXPECT_EQ(AliveIn(gun.m_stars), 40);
    for (const CFireWorksStar& s : gun.m_stars)
        EXPECT_EQ(s.trail, nullptr);
    EXPECT_EQ(level.SmallExplosions().size(), 4u);
}

TEST_F(EnemyGunsTest, AStarOnAWallAndAnOpponentExplodesTwiceHitsOnceAndHandsItsTrailOverOnce)
{
    ASSERT_TRUE(level.SetWalls({{3, 3}})); // pixels 192-255
    Target& opponent = level.Add(0, 200.0f, 200.0f);
    Target& owner = level.Add(1, 1000.0f, 1000.0f);
    CFireWorksGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    gun.m_stars[0].x = 200.0f;
    gun.m_stars[0].y = 199.0f;
    gun.m_stars[0].alive = true;
    gun.m_stars[0].trail = level.NewSmokeTrail();
    Step(gun, 10.0);
    EXPECT_FALSE(gun.m_stars[0].alive);
    EXPECT_EQ(gun.m_stars[0].trail, nullptr);
    EXPECT_EQ(level.GetLeftovers().GetTrailCount(), 1u);
    ASSERT_EQ(opponent.m_hits.size(), 1u);
    EXPECT_EQ(opponent.m_hits[0].amount, 40);
    EXPECT_EQ(level.SmallExplosions().size(), 2u);
    EXPECT_TRUE(gun.IsSpent());
}

TEST_F(EnemyGunsTest, AFireworksBallOnAWallAtTheEndOfItsFuseBurstsTwice)
{
    ASSERT_TRUE(level.SetWalls({{3, 3}}));
    Target& owner = level.Add(1, 1000.0f, 1000.0f);
    CFireWorksGun gun;
    gun.Attach(&owner, 0.0f, 0.0f);
    gun.m_balls[0] = {200.0f, 200.0f, 0.0f, 0.0f, 0.0f, 1500, true, 0, 0.0f};
    Step(gun, 10.0);
    // Two bursts of four; their thirty stars start in the wall and end there at once,
    // each with an explosion, their trails left to fade.
    EXPECT_EQ(level.SmallExplosions().size(), 8u + 30u);
    EXPECT_EQ(level.GetLeftovers().GetTrailCount(), 30u);
    EXPECT_TRUE(gun.IsSpent());
}

TEST_F(EnemyGunsTest, ShotsFlyOnAndEndAfterTheirOwnerIsDestroyed)
{
    // Each gun's enemy is destroyed while what it fired is in flight: the leftovers
    // holder runs the gun from the enemy's last place until it is spent, then deletes it.
    const struct
    {
        int32_t id;
        int framesToFire; // of 20 ms
        bool shipHitAfterwards;
    } cases[] = {
        {CPhotonGun::kId, 103, true},
        {CLaserBeamGun::kId, 3, false},
        {CFireWorksGun::kId, 10, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ArmedEnemy& enemy = AddEnemy(CreateWeapon(c.id), 500.0f, 300.0f, 0.0f);
        Frames(c.framesToFire, 20.0);
        ASSERT_FALSE(enemy.Weapon()->IsSpent());
        enemy.m_health = 0;
        Frames(1, 20.0);
        ASSERT_EQ(level.GetLeftovers().GetWeaponCount(), 1u);
        ship.m_hits.clear();
        int frames = 0;
        while (level.GetLeftovers().GetWeaponCount() != 0 && frames < 1000)
        {
            Frames(1, 20.0);
            ++frames;
        }
        EXPECT_LT(frames, 1000);
        // The photon shot keeps its team's target; the others' later blows hit neutral
        // objects only.
        EXPECT_EQ(!ship.m_hits.empty(), c.shipHitAfterwards);
        level.GetLeftovers().Reset();
    }
}

TEST_F(EnemyGunsTest, ALevelClearedWithStarsAndTrailsInFlightDeletesThem)
{
    ArmedEnemy& enemy = AddEnemy(CreateWeapon(CFireWorksGun::kId), 500.0f, 300.0f, kPi);
    Frames(90, 20.0);
    auto& gun = dynamic_cast<CFireWorksGun&>(*enemy.Weapon());
    ASSERT_GT(AliveIn(gun.m_stars), 0);
    // A second gun, in the holder's hands, with its stars in flight too.
    auto* adopted = new CFireWorksGun();
    adopted->Attach(&enemy, 0.0f, 0.0f);
    adopted->m_balls[0] = {600.0f, 600.0f, 0.0f, 0.0f, 0.0f, 1500, true, 0, 0.0f};
    level.GetLeftovers().AdoptWeapon(adopted);
    Frames(2, 20.0);
    ASSERT_GT(AliveIn(adopted->m_stars), 0);
    level.Clear(); // the sanitizer build finds what is left
    EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 0u);
}
} // namespace
