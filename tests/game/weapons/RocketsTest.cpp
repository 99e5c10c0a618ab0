// The rockets, the released packs and their launchers in a real level: launch geometry,
// flight into walls and targets, homing on a moving target, laser guidance that outlives
// its launcher, the nuke blasts, the mine salvo, and records with hostile values.
#include "game/weapons/Rockets.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/MissileLaunchers.h"
#include "game/weapons/ReleasedPacks.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/objects/PickupTestSupport.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

constexpr double kFrameMs = 20.0;
constexpr float kPi = 3.1415925f;

class RocketsTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer(); // for the pictures of the walls
        g_levelDifficulty = 1;
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    void TearDown() override
    {
        level.Clear();
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }

    void StepWeapon(CWeapon& weapon, double dt = kFrameMs)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    // Fires and runs the two frames to the shot, in no time.
    void Shoot(CWeapon& weapon)
    {
        ASSERT_TRUE(weapon.Fire());
        StepWeapon(weapon, 0.0);
        StepWeapon(weapon, 0.0);
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    // Level frames of 20 ms; each also runs weapon when given, as its owner would.
    void Frames(int count, CWeapon* weapon = nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            FrameClock().SetFrameTimeMs(kFrameMs);
            if (weapon != nullptr)
                weapon->Update();
            level.Update(kFrameMs);
        }
    }
    // The objects of type in list (0 or 2), oldest first.
    template <class T = CWorldObject> std::vector<T*> Objects(int32_t type, int32_t list = 0) const
    {
        std::vector<T*> found;
        for (CWorldObject* object : leveltest::ListObjects(level, list))
            if (object->GetType() == type)
                found.push_back(dynamic_cast<T*>(object));
        std::reverse(found.begin(), found.end());
        return found;
    }
    // Runs object alone (so that what it leaves stays to be seen) until it leaves the level
    // or limit frames have passed; the frames run.
    int Drive(CWorldObject& object, int limit)
    {
        FrameClock().SetFrameTimeMs(kFrameMs);
        int frames = 0;
        while (InLevel(&object) && frames < limit)
        {
            object.Update();
            ++frames;
        }
        return frames;
    }
    bool InLevel(const CWorldObject* object) const
    {
        for (CWorldObject* o : leveltest::ListObjects(level, 0))
            if (o == object)
                return true;
        return false;
    }
    // Removes every object of list 0 but the ship, and every effect.
    void ClearShots()
    {
        for (CWorldObject* object : leveltest::ListObjects(level, 0))
            if (object != &ship)
                level.RemoveObject(object);
        for (CWorldObject* object : leveltest::ListObjects(level, 2))
            level.RemoveObject(object);
    }
    template <class T> T& Spawn(int32_t type, float x, float y, float angle, int32_t team)
    {
        auto* object = dynamic_cast<T*>(level.SpawnObject(type, x, y));
        EXPECT_NE(object, nullptr);
        object->m_angle = angle;
        object->m_team = team;
        return *object;
    }
    std::unique_ptr<CWeapon> Make(int32_t id, CWorldObject& owner, int32_t rounds)
    {
        std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
        EXPECT_NE(weapon, nullptr) << id;
        weapon->Attach(&owner, 0.0f, 42.0f);
        weapon->m_ammunition = rounds;
        return weapon;
    }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
    Target& ship = level.Add(0, 1000.0f, 1000.0f, 25, kTypePlayerShip);
};

// Seen from a ship pointing up (angle pi) 42 pixels ahead of the mount: the left pod sits 20
// pixels left and 40 behind the muzzle; each pod class gives its own velocity, team and power.
TEST_F(RocketsTest, PodsLaunchTwoRocketsWithTheirGeometryTeamAndPower)
{
    struct Case
    {
        int32_t id;
        int32_t type;
        int32_t ownerTeam;
        int32_t difficulty;
        float velocityX, velocityY; // of the left rocket
        int32_t power;
    } cases[] = {
        {8, kTypeRocket, 0, 1, -2.0f, 4.0f, 40},
        {8, kTypeRocket, 1, 2, -2.0f, 4.0f, 48}, // an enemy's, on the hard setting
        {9, kTypeHeatSeekingRocket, 0, 1, -2.5f, 5.0f, CHeatSeekingRocket::kPower},
        {10, kTypeLaserGuidedRocket, 0, 0, -2.5f, 0.0f, 40}, // always 40, whatever the setting
        {11, kTypeHeatSeekingNukes, 0, 1, -2.5f, 5.0f, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ClearShots();
        g_levelDifficulty = c.difficulty;
        Target& owner = c.ownerTeam == 0 ? ship : level.Add(1, 1000.0f, 1000.0f, 20);
        owner.m_angle = kPi;
        std::unique_ptr<CWeapon> weapon = Make(c.id, owner, 3);
        Shoot(*weapon);
        EXPECT_EQ(weapon->m_ammunition, 2);
        const std::vector<CRocket*> rockets = Objects<CRocket>(c.type);
        ASSERT_EQ(rockets.size(), 2u);
        CRocket& left = *(rockets[0]->m_x < rockets[1]->m_x ? rockets[0] : rockets[1]);
        CRocket& right = *(rockets[0]->m_x < rockets[1]->m_x ? rockets[1] : rockets[0]);
        EXPECT_NEAR(left.m_x, 980.0f, 1e-3);
        EXPECT_NEAR(left.m_y, 998.0f, 1e-3);
        EXPECT_NEAR(right.m_x, 1020.0f, 1e-3);
        EXPECT_NEAR(left.m_velocityX, c.velocityX, 1e-4);
        EXPECT_NEAR(left.m_velocityY, c.velocityY, 1e-4);
        EXPECT_NEAR(right.m_velocityX, -c.velocityX, 1e-4);
        EXPECT_NEAR(left.m_angle, 2.0f * kPi, 1e-5);
        for (CRocket* rocket : rockets)
        {
            EXPECT_EQ(rocket->GetTeam(), c.ownerTeam);
            EXPECT_EQ(rocket->m_power, c.power);
            EXPECT_EQ(rocket->GetShooter(), &owner);
        }
        weapon.reset();
        if (&owner != &ship)
            level.RemoveObject(&owner);
    }
}

TEST_F(RocketsTest, NewPodsNeedRoundsAndTheMissilesPackStartsWithFive)
{
    for (int32_t id : {8, 9, 10, 11, 15, 16})
    {
        std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
        weapon->Attach(&ship, 0.0f, 42.0f);
        EXPECT_EQ(weapon->m_ammunition, 0) << id;
        EXPECT_FALSE(weapon->Fire()) << id;
    }
    std::unique_ptr<CWeapon> pack(CreateWeapon(14));
    EXPECT_EQ(pack->m_ammunition, 5);
}

// Only the player's ship adds twenty times its velocity to what it launches.
TEST_F(RocketsTest, TheShipsVelocityJoinsItsLaunchesButNotAnEnemys)
{
    auto* player = new pickuptest::Ship(1000.0f, 1000.0f);
    level.AddObject(player, false);
    ASSERT_EQ(level.GetPlayerShip(), player);
    player->m_angle = kPi;
    player->AddVelocity(0.5f, -0.25f);
    Target& enemy = level.Add(1, 1000.0f, 1000.0f, 20);
    enemy.m_angle = kPi;

    std::vector<Vec2> velocities;
    for (CWorldObject* owner : {static_cast<CWorldObject*>(player), static_cast<CWorldObject*>(&enemy)})
    {
        for (CRocket* rocket : Objects<CRocket>(kTypeRocket))
            level.RemoveObject(rocket);
        std::unique_ptr<CWeapon> weapon = Make(8, *owner, 1);
        Shoot(*weapon);
        const std::vector<CRocket*> rockets = Objects<CRocket>(kTypeRocket);
        ASSERT_EQ(rockets.size(), 2u);
        const CRocket& left = *(rockets[0]->m_x < rockets[1]->m_x ? rockets[0] : rockets[1]);
        velocities.push_back({left.m_velocityX, left.m_velocityY});
    }
    EXPECT_NEAR(velocities[0].x, -2.0f + 10.0f, 1e-4);
    EXPECT_NEAR(velocities[0].y, 4.0f - 5.0f, 1e-4);
    EXPECT_NEAR(velocities[1].x, -2.0f, 1e-4);
    EXPECT_NEAR(velocities[1].y, 4.0f, 1e-4);
}

// Every rocket flies along its heading into a wall, leaves its explosion there and hands its
// trail to the leftovers holder.
TEST_F(RocketsTest, EveryRocketExplodesAtAWallAndLeavesItsTrail)
{
    ASSERT_TRUE(level.SetWalls({{19, 15}})); // x 1216-1279 beside the ship's row
    const struct
    {
        int32_t type;
        int32_t explosion;
    } cases[] = {{kTypeRocket, kTypeMediumExplosion},
                 {kTypeHeatSeekingRocket, kTypeMediumExplosion},
                 {kTypeLaserGuidedRocket, kTypeMediumExplosion},
                 {kTypeHeatSeekingNukes, kTypeNukeExplosion},
                 {kTypeItemRocketPack, kTypeMediumExplosion}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ClearShots();
        level.GetLeftovers().Reset();
        // Angle -pi/2 heads right: (sin b, cos b) = (1, 0).
        auto& rocket = Spawn<CRocket>(c.type, 1050.0f, 1010.0f, -kPi / 2.0f, 0);
        rocket.SetShooter(&ship);
        float lastX = rocket.m_x;
        int frames = 0;
        while (InLevel(&rocket) && frames < 200)
        {
            lastX = rocket.m_x;
            frames += Drive(rocket, 1);
            if (InLevel(&rocket))
            {
                EXPECT_NEAR(rocket.m_y, 1010.0f, 1e-3) << frames;
                EXPECT_GT(rocket.m_x, lastX) << frames;
            }
        }
        ASSERT_FALSE(InLevel(&rocket));
        const std::vector<CWorldObject*> explosions = Objects(c.explosion, 2);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_GE(explosions[0]->m_x, 1216.0f);
        EXPECT_LT(explosions[0]->m_x, 1260.0f);
        EXPECT_EQ(level.GetLeftovers().GetTrailCount(), 1u);
    }
}

// A rocket strikes the opposing side and neutral objects, passes its own side and its
// shooter, and deals its power to what it strikes.
TEST_F(RocketsTest, RocketsStrikeOpponentsAndNeutralsButPassTheirSideAndShooter)
{
    const struct
    {
        int32_t targetTeam;
        bool isShooter;
        bool struck;
    } cases[] = {{1, false, true}, {2, false, true}, {0, false, false}, {1, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.targetTeam << (c.isShooter ? " shooter" : ""));
        ClearShots();
        Target& target = level.Add(c.targetTeam, 1150.0f, 1010.0f, 20);
        auto& rocket = Spawn<CRocket>(kTypeRocket, 1050.0f, 1010.0f, -kPi / 2.0f, 0);
        rocket.m_power = 33;
        rocket.SetShooter(c.isShooter ? static_cast<CWorldObject*>(&target) : &ship);
        EXPECT_FALSE(rocket.HitTest(rocket.m_x, rocket.m_y, 25, nullptr, rocket.GetShooter()));
        EXPECT_TRUE(rocket.HitTest(rocket.m_x, rocket.m_y, 25, nullptr, nullptr));
        Frames(40);
        EXPECT_EQ(InLevel(&rocket), !c.struck);
        ASSERT_EQ(target.m_hits.size(), c.struck ? 1u : 0u);
        if (c.struck)
        {
            EXPECT_EQ(target.m_hits[0].amount, 33);
            EXPECT_FLOAT_EQ(target.m_hits[0].force, CRocket::kHitForce);
        }
    }
}

// A heat-seeker holds its course for 750 ms, then turns onto a target that keeps moving and
// strikes it; the plain rocket on the same course misses; a target off the screen is
// ignored.
TEST_F(RocketsTest, AHeatSeekerHuntsAMovingTargetOnScreenOnly)
{
    const struct
    {
        int32_t type;
        float targetX;
        bool struck;
    } cases[] = {{kTypeHeatSeekingRocket, 1000.0f, true},
                 {kTypeHeatSeekingNukes, 1000.0f, true},
                 {kTypeRocket, 1000.0f, false},
                 {kTypeHeatSeekingRocket, 1500.0f, false}}; // right of the view (600-1400)
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.targetX);
        ClearShots();
        Target& target = level.Add(1, c.targetX, 800.0f, 20);
        // Straight up the screen from below and left of the target.
        auto& rocket = Spawn<CRocket>(c.type, 900.0f, 1250.0f, 0.0f, 0);
        rocket.SetShooter(&ship);
        bool held = true;
        for (int frame = 0; frame < 300 && InLevel(&rocket) && target.m_hits.empty(); ++frame)
        {
            if ((frame < 37 || c.targetX > 1400.0f) && rocket.m_angle != 0.0f)
                held = false;
            target.m_x += 1.0f;
            Frames(1);
        }
        EXPECT_TRUE(held) << "no turn in the first 750 ms, nor for a target off the screen";
        ASSERT_EQ(target.m_hits.size(), c.struck ? 1u : 0u);
        if (c.struck)
        {
            EXPECT_EQ(target.m_hits[0].amount, c.type == kTypeHeatSeekingNukes
                                                   ? CHeatSeekingNukes::kBlastDamage
                                                   : CHeatSeekingRocket::kPower);
        }
        level.RemoveObject(&target);
    }
}

// Laser-guided rockets steer to the launcher's marker on the target, and go on to the last
// point marked when their launcher is deleted, handed to the leftovers holder or its owner
// is destroyed mid-flight.
TEST_F(RocketsTest, LaserGuidedRocketsReachTheMarkWhateverDiesMidFlight)
{
    enum class Ending
    {
        None,
        LauncherDeleted,
        LauncherAdopted,
        OwnerDestroyed,
    };
    for (Ending ending :
         {Ending::None, Ending::LauncherDeleted, Ending::LauncherAdopted, Ending::OwnerDestroyed})
    {
        SCOPED_TRACE(static_cast<int>(ending));
        ClearShots();
        level.GetLeftovers().Reset();
        // An enemy owner pointing right (heading (1, 0)) at a ship-side target 300 ahead.
        Target* owner = &level.Add(1, 900.0f, 1100.0f, 20);
        owner->m_angle = kPi / 2.0f;
        Target& target = level.Add(0, 1200.0f, 1100.0f, 20);
        std::unique_ptr<CWeapon> weapon = Make(CLaserGuidedMissiles::kId, *owner, 2);
        auto& launcher = dynamic_cast<CLaserGuidedMissiles&>(*weapon);
        Shoot(launcher);
        EXPECT_NEAR(launcher.m_markerX, 1180.0f, 5.0f); // the target's rim
        EXPECT_NEAR(launcher.m_markerY, 1100.0f, 1e-3);
        const std::vector<CLaserGuidedRocket*> rockets = Objects<CLaserGuidedRocket>(kTypeLaserGuidedRocket);
        ASSERT_EQ(rockets.size(), 2u);
        Frames(5, weapon.get());

        switch (ending)
        {
        case Ending::None:
            break;
        case Ending::LauncherDeleted:
            weapon.reset();
            break;
        case Ending::LauncherAdopted:
            level.GetLeftovers().AdoptWeapon(weapon.release());
            break;
        case Ending::OwnerDestroyed:
            level.GetLeftovers().AdoptWeapon(weapon.release());
            level.RemoveObject(owner);
            owner = nullptr;
            for (CLaserGuidedRocket* rocket : rockets)
            {
                EXPECT_EQ(rocket->GetShooter(), nullptr);
                EXPECT_TRUE(rocket->HasShooter());
            }
            break;
        }
        for (int frame = 0; frame < 150 && target.m_hits.size() < 2; ++frame)
            Frames(1, weapon.get());
        ASSERT_EQ(target.m_hits.size(), 2u);
        EXPECT_EQ(target.m_hits[0].amount, 40);
        EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 0u);
        weapon.reset();
        level.RemoveObject(&target);
        if (owner != nullptr)
            level.RemoveObject(owner);
    }
}

// After 5 seconds the engine is out: no thrust, no trail, no sound, the rocket falls under
// the capped velocity and still explodes on the floor.
TEST_F(RocketsTest, ABurntOutLaserGuidedRocketFallsAndStillExplodes)
{
    ASSERT_TRUE(level.SetWalls({{14, 18}, {15, 18}, {16, 18}})); // floor at y 1152
    auto& rocket = Spawn<CLaserGuidedRocket>(kTypeLaserGuidedRocket, 1000.0f, 1060.0f, -kPi / 2.0f, 0);
    rocket.SetShooter(&ship);
    rocket.m_age = CLaserGuidedRocket::kBurnMs - 20;
    rocket.m_velocityX = 30.0f;
    rocket.m_velocityY = 30.0f; // longer than 35: cut back
    Drive(rocket, 1);
    EXPECT_TRUE(rocket.IsBurning());
    EXPECT_NEAR(std::hypot(rocket.m_velocityX, rocket.m_velocityY), CLaserGuidedRocket::kMaxVelocity, 1e-3);
    Drive(rocket, 1);
    ASSERT_FALSE(rocket.IsBurning());
    EXPECT_EQ(rocket.m_speed, 0.0f);
    auto* trail = dynamic_cast<CSmokeTrail*>(rocket.GetTrail());
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->IsActive());
    EXPECT_FALSE(rocket.GetEngineSound()->IsPlaying());
    float lastVy = rocket.m_velocityY;
    for (int frame = 0; frame < 100 && InLevel(&rocket); ++frame)
    {
        EXPECT_LE(std::hypot(rocket.m_velocityX, rocket.m_velocityY),
                  CLaserGuidedRocket::kMaxVelocity + 1e-3);
        lastVy = rocket.m_velocityY;
        Drive(rocket, 1);
    }
    EXPECT_GT(lastVy, 0.0f);
    EXPECT_FALSE(InLevel(&rocket));
    EXPECT_EQ(Objects(kTypeMediumExplosion, 2).size(), 1u);
}

// A heat-seeking nuke that hits a wall still blasts every opponent whose centre lies within
// 95 pixels (squared distance below 9025), and no one else.
TEST_F(RocketsTest, ANukeBlastsOpponentsWithinNinetyFivePixelsOfAWallHit)
{
    ASSERT_TRUE(level.SetWalls({{17, 15}})); // x 1088-1151
    // At rest inside the wall, heading down: it moves a hair along y in its only frame.
    auto& nuke = Spawn<CHeatSeekingNukes>(kTypeHeatSeekingNukes, 1100.0f, 990.0f, kPi, 0);
    nuke.SetShooter(&ship);
    Target& near = level.Add(1, 1100.0f - 94.9f, 990.0f);
    Target& edge = level.Add(1, 1100.0f + 95.0f, 990.0f);
    Target& friendly = level.Add(0, 1100.0f, 950.0f);
    Target& neutral = level.Add(2, 1100.0f, 1030.0f);
    Drive(nuke, 1);
    EXPECT_FALSE(InLevel(&nuke));
    ASSERT_EQ(near.m_hits.size(), 1u);
    EXPECT_EQ(near.m_hits[0].amount, CHeatSeekingNukes::kBlastDamage);
    EXPECT_TRUE(edge.m_hits.empty());
    EXPECT_TRUE(friendly.m_hits.empty());
    EXPECT_TRUE(neutral.m_hits.empty());
    EXPECT_EQ(Objects(kTypeNukeExplosion, 2).size(), 1u);
}

// Seven packs in one frame; only the centre one makes the salvo's engine sound.
TEST_F(RocketsTest, TheMissilesPackReleasesSevenAndOnlyTheCentreOneIsHeard)
{
    ship.m_angle = kPi;
    std::unique_ptr<CWeapon> weapon = Make(CMissilesPackLauncher::kId, ship, 5);
    Shoot(*weapon);
    const std::vector<CItemRocketPack*> packs = Objects<CItemRocketPack>(kTypeItemRocketPack);
    ASSERT_EQ(packs.size(), 7u);
    Frames(1);
    int heard = 0;
    for (CItemRocketPack* pack : packs)
    {
        EXPECT_EQ(pack->m_power, CItemRocketPack::kPower);
        EXPECT_EQ(pack->GetTeam(), 0);
        EXPECT_EQ(pack->GetShooter(), &ship);
        if (pack->GetEngineSound() != nullptr)
        {
            ++heard;
            EXPECT_TRUE(pack->m_soundFlag);
        }
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(weapon->m_ammunition, 4);
}

// Three mines where the owner is at the shot and 200 and 400 ms later; a launcher handed to
// the leftovers holder mid-salvo lays at most one more, at the owner's last position.
TEST_F(RocketsTest, TheMineSalvoFollowsItsOwnerAndFinishesWhereItDied)
{
    {
        std::unique_ptr<CWeapon> weapon = Make(CMinesPackLauncher::kId, ship, 1);
        ASSERT_TRUE(weapon->Fire());
        std::vector<float> laidAt; // the ship's x when each mine appeared
        for (int frame = 0; frame < 40; ++frame)
        {
            const size_t before = Objects(kTypeItemMinesPack).size();
            ship.m_x += 5.0f;
            StepWeapon(*weapon);
            const std::vector<CItemMinesPack*> mines = Objects<CItemMinesPack>(kTypeItemMinesPack);
            if (mines.size() > before)
            {
                laidAt.push_back(static_cast<float>(frame));
                EXPECT_EQ(mines.back()->m_x, ship.m_x);
                EXPECT_EQ(mines.back()->GetTeam(), 0);
                EXPECT_EQ(mines.back()->GetShooter(), &ship);
            }
        }
        ASSERT_EQ(laidAt.size(), 3u);
        EXPECT_EQ(laidAt[1] - laidAt[0], 11.0f); // 200 ms of 20 ms frames, then one to lay
        EXPECT_EQ(laidAt[2] - laidAt[1], 11.0f);
    }
    ClearShots();
    ship.m_x = 1000.0f;
    std::unique_ptr<CWeapon> weapon = Make(CMinesPackLauncher::kId, ship, 1);
    auto& launcher = dynamic_cast<CMinesPackLauncher&>(*weapon);
    Shoot(launcher);
    ASSERT_EQ(launcher.m_packsLeft, 2);
    while (launcher.m_releaseCountdown > 0.0f)
        StepWeapon(launcher);
    const float lastX = ship.m_x;
    level.GetLeftovers().AdoptWeapon(weapon.release());
    ship.m_x = 1500.0f;
    Frames(1);
    EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 0u);
    const std::vector<CItemMinesPack*> mines = Objects<CItemMinesPack>(kTypeItemMinesPack);
    ASSERT_EQ(mines.size(), 2u);
    EXPECT_NEAR(mines.back()->m_x, lastX, 1.0f); // it has wandered for no more than a frame
}

// The laid mine drifts without a target in reach, homes on one within 350 pixels and deals
// it 20; a neutral object in its way sets it off harmlessly.
TEST_F(RocketsTest, AMinesPackWandersHomesAndStrikes)
{
    const struct
    {
        float enemyX;
        bool neutralInTheWay;
        size_t enemyHits;
        bool exploded;
    } cases[] = {{1360.0f, false, 0, false}, {1200.0f, false, 1, true}, {1200.0f, true, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.enemyX);
        ClearShots();
        Target& enemy = level.Add(1, c.enemyX, 900.0f, 10);
        Target* neutral = c.neutralInTheWay ? &level.Add(2, 1100.0f, 900.0f, 10) : nullptr;
        auto& mine = Spawn<CItemMinesPack>(kTypeItemMinesPack, 1000.0f, 900.0f, 0.0f, 0);
        mine.SetShooter(&ship);
        mine.m_wanderPhase = 0.0f;
        // Its own side, its layer among them, never touches it; the other side does.
        EXPECT_FALSE(mine.HitTest(mine.m_x, mine.m_y, 25, nullptr, &ship));
        EXPECT_TRUE(mine.HitTest(mine.m_x, mine.m_y, 25, nullptr, &enemy));
        Frames(150);
        EXPECT_EQ(enemy.m_hits.size(), c.enemyHits);
        if (c.enemyHits > 0)
        {
            EXPECT_EQ(enemy.m_hits[0].amount, CItemMinesPack::kPower);
        }
        if (neutral != nullptr)
        {
            EXPECT_TRUE(neutral->m_hits.empty());
        }
        EXPECT_EQ(!InLevel(&mine), c.exploded);
        if (!c.exploded)
        {
            // 3 s of the ellipse: x swings within 5 pixels, y within 10, about the start.
            EXPECT_NEAR(mine.m_x, 1000.0f + 5.0f * (1.0f - std::cos(3.0f)), 0.5f);
            EXPECT_NEAR(mine.m_y, 900.0f + 10.0f * std::sin(3.0f), 0.5f);
            EXPECT_EQ(mine.GetMaxHealth(), -1);
            EXPECT_EQ(mine.m_health, CItemMinesPack::kHealth);
        }
        level.RemoveObject(&enemy);
        if (neutral != nullptr)
            level.RemoveObject(neutral);
    }
}

// The bomb falls straight until a solid tile, then blasts the opposing side within 400
// pixels (a boss takes a quarter), shakes, flashes green once and is gone 4800 ms later.
TEST_F(RocketsTest, TheNukeBombFallsDetonatesOnTheGroundAndFades)
{
    ASSERT_TRUE(level.SetWalls({{15, 20}})); // y 1280-1343 below the ship
    ship.m_angle = 4.0f;
    std::unique_ptr<CWeapon> weapon = Make(CNukeBombLauncher::kId, ship, 1);
    Shoot(*weapon);
    const std::vector<CItemNukeBomb*> bombs = Objects<CItemNukeBomb>(kTypeItemNukeBomb);
    ASSERT_EQ(bombs.size(), 1u);
    CItemNukeBomb& bomb = *bombs[0];
    EXPECT_FLOAT_EQ(bomb.m_angle, 4.0f + 3.1415925f - 6.283185f);
    EXPECT_EQ(bomb.GetShooter(), &ship);
    bomb.m_x = 1010.0f;

    Target& ordinary = level.Add(1, 1010.0f + 399.0f, 1282.0f);
    Target& far = level.Add(1, 1010.0f + 401.0f, 1282.0f);
    Target& boss = level.Add(1, 1010.0f, 1000.0f, 10, kTypeEgMonster);
    Target& friendly = level.Add(0, 1050.0f, 1282.0f);

    float lastY = bomb.m_y;
    int frames = 0;
    while (!bomb.HasDetonated() && frames < 200)
    {
        EXPECT_FLOAT_EQ(bomb.m_x, 1010.0f);
        lastY = bomb.m_y;
        frames += Drive(bomb, 1);
        EXPECT_GE(bomb.m_y, lastY);
    }
    ASSERT_TRUE(bomb.HasDetonated());
    EXPECT_GE(bomb.m_y, 1280.0f);
    ASSERT_EQ(ordinary.m_hits.size(), 1u);
    EXPECT_EQ(ordinary.m_hits[0].amount, 250);
    EXPECT_FLOAT_EQ(ordinary.m_hits[0].force, 0.0f);
    ASSERT_EQ(boss.m_hits.size(), 1u);
    EXPECT_EQ(boss.m_hits[0].amount, 62);
    EXPECT_TRUE(far.m_hits.empty());
    EXPECT_TRUE(friendly.m_hits.empty());
    EXPECT_EQ(Objects(kTypeMediumExplosion, 2).size(), 1u);

    EXPECT_FALSE(layer->m_fadeRunning);
    Frames(11); // 220 ms: below 4600
    EXPECT_TRUE(layer->m_fadeRunning);
    EXPECT_TRUE(layer->m_fadeIn);
    EXPECT_EQ(layer->m_fadeColour & 0xFFFFFFu, CItemNukeBomb::kFlashColour);
    layer->m_fadeRunning = false;
    Frames(200); // 4.0 s more: the bomb stays, the flash is not repeated
    EXPECT_TRUE(InLevel(&bomb));
    EXPECT_FALSE(layer->m_fadeRunning);
    Frames(29);
    EXPECT_TRUE(InLevel(&bomb));
    Frames(1);
    EXPECT_FALSE(InLevel(&bomb));
}

// A bomb over open ground keeps falling; one read back from a record has no shooter and
// still detonates safely.
TEST_F(RocketsTest, ABombWithoutShooterDetonatesAndOneOverOpenSpaceKeepsFalling)
{
    auto& falling = Spawn<CItemNukeBomb>(kTypeItemNukeBomb, 900.0f, 100.0f, 0.0f, 0);
    Frames(150);
    EXPECT_FALSE(falling.HasDetonated());
    EXPECT_GT(falling.m_y, 500.0f);
    EXPECT_EQ(falling.m_x, 900.0f);
    EXPECT_GT(falling.m_velocityY, 0.0f);

    ASSERT_TRUE(level.SetWalls({{15, 20}}));
    auto& orphan = Spawn<CItemNukeBomb>(kTypeItemNukeBomb, 1000.0f, 1279.9f, kPi, 1);
    EXPECT_EQ(orphan.GetShooter(), nullptr);
    Frames(3);
    EXPECT_TRUE(orphan.HasDetonated());
    EXPECT_EQ(ship.m_hits.size(), 1u); // 250 for the ship of the other side
}

// What a record holds: the common record, and the team of the rocket pack and the mines
// pack; values a hostile file may hold load and play without a crash, a team outside 0-2
// and a record cut short fail.
TEST_F(RocketsTest, RecordsRoundTripAndHostileOnesLoadSafelyOrFail)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float x, y, angle;
    } values[] = {{nan, nan, nan}, {inf, -inf, inf}, {3.0e38f, -3.0e38f, 1.0e30f}, {1000.0f, 900.0f, 0.5f}};
    const struct
    {
        int32_t type;
        bool savesTeam;
    } types[] = {
        {kTypeRocket, false},           {kTypeHeatSeekingRocket, false}, {kTypeLaserGuidedRocket, false},
        {kTypeHeatSeekingNukes, false}, {kTypeItemRocketPack, true},     {kTypeItemNukeBomb, false},
        {kTypeItemMinesPack, true}};
    testsupport::TempDir records;
    int file = 0;
    for (const auto& t : types)
        for (const auto& v : values)
        {
            SCOPED_TRACE(testing::Message() << t.type << " at " << v.x);
            ClearShots();
            const std::string path = records.File("record" + std::to_string(file++));
            {
                std::unique_ptr<CWorldObject> source(level.CreateObject(t.type));
                source->m_x = v.x;
                source->m_y = v.y;
                source->m_angle = v.angle;
                if (auto* rocket = dynamic_cast<CRocket*>(source.get()))
                    rocket->m_team = 1;
                if (auto* mine = dynamic_cast<CItemMinesPack*>(source.get()))
                    mine->m_team = 1;
                CGameFile out;
                ASSERT_TRUE(out.Open(path.c_str(), "wb"));
                ASSERT_TRUE(source->Save(&out));
            }
            CGameFile in;
            ASSERT_TRUE(in.Open(path.c_str(), "rb"));
            uint32_t type = 0;
            ASSERT_TRUE(in.ReadU32(type));
            EXPECT_EQ(type, static_cast<uint32_t>(t.type));
            CWorldObject* object = level.CreateObject(t.type);
            ASSERT_TRUE(object->Load(&in));
            EXPECT_EQ(in.Tell(), in.GetSize());
            EXPECT_EQ(object->GetTeam(), t.savesTeam ? 1 : CRocket::kNeutralTeam);
            if (!std::isnan(v.x))
            {
                EXPECT_EQ(object->m_x, v.x);
            }
            level.AddObject(object, false);
            object->Init();
            Frames(30);

            // Cut by one byte.
            const std::string whole = testsupport::TempDir::ReadAll(path);
            testsupport::TempDir::WriteAll(path + ".cut", whole.substr(0, whole.size() - 1));
            CGameFile cut;
            ASSERT_TRUE(cut.Open((path + ".cut").c_str(), "rb"));
            ASSERT_TRUE(cut.ReadU32(type));
            std::unique_ptr<CWorldObject> other(level.CreateObject(t.type));
            EXPECT_FALSE(other->Load(&cut));
        }

    // A team outside 0-2 fails the read of the two packs that store one.
    for (int32_t type : {kTypeItemRocketPack, kTypeItemMinesPack})
        for (int32_t team : {-1, 3, 1000})
        {
            const std::string path = records.File("team" + std::to_string(file++));
            {
                std::unique_ptr<CWorldObject> source(level.CreateObject(type));
                CGameFile out;
                ASSERT_TRUE(out.Open(path.c_str(), "wb"));
                ASSERT_TRUE(source->Save(&out));
                out.Close();
                std::string bytes = testsupport::TempDir::ReadAll(path);
                for (size_t i = 0; i < 4; ++i)
                    bytes[bytes.size() - 4 + i] =
                        static_cast<char>((static_cast<uint32_t>(team) >> (8 * i)) & 0xFF);
                testsupport::TempDir::WriteAll(path, bytes);
            }
            CGameFile in;
            ASSERT_TRUE(in.Open(path.c_str(), "rb"));
            uint32_t read = 0;
            ASSERT_TRUE(in.ReadU32(read));
            std::unique_ptr<CWorldObject> object(level.CreateObject(type));
            EXPECT_FALSE(object->Load(&in)) << type << " team " << team;
        }
}
} // namespace
