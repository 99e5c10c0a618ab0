// The Underground Monster in a real level: its sixteen fight states as timelines with
// the drill whole and shot off, the drives and the drilling, the mines it drops, the
// turning guns settling on the ship, the rockets it sends out, which probes reach the
// body, the flame thrower that burns the ship and is never destroyed, its death ending
// the level, and its record, golden and hostile.
#include "game/enemies/underground/UnMonster.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using weapontest::Target;

constexpr double kFrameMs = 20.0;
constexpr float kHomeX = 800.0f;
constexpr float kHomeY = 800.0f;
constexpr float kQuarterTurn = 1.57079f;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A level whose rockets may be plain markers, so that a test sees where and how the boss
// sent them without their flight.
class BossLevel : public weapontest::TargetLevel
{
public:
    CWorldObject* CreateObject(int32_t type) override
    {
        if (m_rocketMarkers && (type == kTypeRocket || type == kTypeHeatSeekingRocket))
            return new Target(2, 0.0f, 0.0f, 5, type);
        return TargetLevel::CreateObject(type);
    }

    bool m_rocketMarkers = true;
};

// Puts frames made in memory (no pictures) into a class-wide sprite, as a loaded
// animation of that many frames at fps would hold.
void FillSprite(CMVSprite& sprite, int32_t frames, int32_t fps)
{
    sprite.Release();
    CSprite** next = &sprite.m_pFirstFrame;
    for (int32_t i = 0; i < frames; ++i)
    {
        *next = new CSprite();
        next = &(*next)->m_pNext;
    }
    sprite.m_frameCount = frames;
    sprite.m_framesPerSecond = fps;
    sprite.m_loop = 0;
}

class UnMonsterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_levelDifficulty = 1;
        SeedGameRand(1);
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    void TearDown() override
    {
        level.Clear();
        CUnMonster::Resources().Sprite(CUnMonster::kFlameSprite).Release();
        FrameClock().SetFrameTimeMs(0.0);
    }

    // A new case on the same open map: no objects, the frame count from 0.
    void Restart()
    {
        leveltest::RemoveAllObjects(level);
        frames = 0;
    }
    // The boss from the factory at (x, y), at the end of list 0 and initialised.
    CUnMonster& AddBoss(float x = kHomeX, float y = kHomeY, float angle = 0.0f)
    {
        CWorldObject* object = level.CreateObject(kTypeUnMonster);
        EXPECT_NE(object, nullptr);
        object->m_x = x;
        object->m_y = y;
        object->m_angle = angle;
        level.AddObject(object, false);
        object->Init();
        return *dynamic_cast<CUnMonster*>(object);
    }
    // The player's ship: a target of type 0 that keeps its health and notes its hits.
    Target& AddShip(float x, float y) { return level.Add(0, x, y, 25, kTypePlayerShip); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            level.Update(kFrameMs);
            ++frames;
        }
    }
    // Runs until elapsed ms have passed since the first frame began.
    void RunTo(int32_t elapsed) { Frames(elapsed / static_cast<int>(kFrameMs) + 1 - frames); }
    int32_t Elapsed() const { return (frames - 1) * static_cast<int32_t>(kFrameMs); }
    template <class T> std::vector<T*> Objects(int32_t type) const
    {
        std::vector<T*> found;
        for (int32_t list = 0; list < CLevel::kListCount; ++list)
            for (CWorldObject* object : leveltest::ListObjects(level, list))
                if (object->GetType() == type)
                    found.push_back(dynamic_cast<T*>(object));
        return found;
    }

    CApplicationManager app{nullptr, false};
    BossLevel level;
    int frames = 0;
};

struct Entry
{
    int32_t state;
    int32_t atMs; // after the frame that woke it
    bool flameStarts;
};

TEST_F(UnMonsterTest, TheFightStatesFollowOneAnotherAtTheirExactLengths)
{
    // Each state lasts one frame more than its length, since it ends only once its timer
    // has gone past it.
    const std::vector<Entry> whole = {
        {0, 0, false},      {1, 3020, false},   {2, 12040, false},  {3, 15060, false},  {4, 18080, false},
        {5, 27100, false},  {6, 30120, false},  {7, 33140, false},  {8, 36160, false},  {9, 39180, false},
        {10, 42200, false}, {11, 51220, false}, {12, 54240, false}, {13, 57260, false}, {14, 66280, false},
        {0, 71300, false},  {1, 74320, false},
    };
    // Without its drill it burns when the drive back and the heat-seekers end, and closes
    // in along the ground instead of drilling.
    const std::vector<Entry> drillless = {
        {0, 0, false},     {1, 3020, false},  {2, 12040, false}, {3, 15060, false},
        {4, 18080, false}, {5, 27100, true},  {6, 30120, false}, {7, 33140, false},
        {8, 36160, false}, {15, 39180, true}, {0, 42200, false}, {1, 45220, false},
    };
    const struct
    {
        bool drillDestroyed;
        const std::vector<Entry>& entries;
    } cases[] = {{false, whole}, {true, drillless}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.drillDestroyed ? "drill destroyed" : "drill whole");
        Restart();
        CUnMonster& boss = AddBoss();
        AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
        if (c.drillDestroyed)
            boss.GetDrill().m_health = 0;
        Frames(1);
        ASSERT_TRUE(boss.IsAwake());
        ASSERT_EQ(boss.GetDrill().IsAlive(), !c.drillDestroyed);
        std::vector<Entry> seen = {{boss.m_mode, 0, false}};
        while (Elapsed() < c.entries.back().atMs)
        {
            Frames(1);
            if (boss.m_mode == seen.back().state)
                continue;
            const CUnMonsterFlamer& flamer = boss.GetFlamer();
            seen.push_back({boss.m_mode, Elapsed(), flamer.IsBurning() && flamer.m_burstsLeft == 3});
        }
        ASSERT_EQ(seen.size(), c.entries.size());
        for (size_t i = 0; i < seen.size(); ++i)
        {
            EXPECT_EQ(seen[i].state, c.entries[i].state) << i;
            EXPECT_EQ(seen[i].atMs, c.entries[i].atMs) << i;
            EXPECT_EQ(seen[i].flameStarts, c.entries[i].flameStarts) << i;
        }
    }
}

TEST_F(UnMonsterTest, ItDrivesTiltsDrillsAndTurnsAboutItsHome)
{
    // (Moments after the waking frame, t ms into the state, what that state drives.) The
    // last frame of a state runs 20 ms past its length, so what it drives goes that much
    // further and the next state starts from there.
    const float past9000 = 9020.0f / 9000.0f;
    const float tilted = -0.349f * 3020.0f / 3000.0f;
    const struct
    {
        int32_t atMs;
        int32_t state;
        float x, y, angle;
        bool driving, drilling;
    } moments[] = {
        {7500, 1, kHomeX + 150.0f, kHomeY, 0.0f, true, false}, // half way right
        {13000, 2, kHomeX + 300.0f * past9000, kHomeY, 0.0f, false, false},
        {22560, 4, kHomeX - 140.0f + 220.0f, kHomeY, 0.0f, true, false}, // half way back
        {40660, 9, kHomeX - 140.0f + 440.0f * (1.0f - past9000), kHomeY, -0.1745f, true, true}, // half tilted
        {46680, 10, kHomeX - 140.0f + 433.5f, kHomeY + 150.0f, tilted, true, true},
        {52000, 11, kHomeX - 140.0f + 867.0f * past9000, kHomeY + 300.0f * past9000, tilted, false,
         true},                                                          // deep in the ground
        {54240, 12, kHomeX, kHomeY + 450.0f, kQuarterTurn, false, true}, // under its home, turned up
        {61740, 13, kHomeX, kHomeY + 225.0f, kQuarterTurn, false, true}, // half way up
        {68760, 14, kHomeX, kHomeY + 450.0f * (1.0f - past9000), kQuarterTurn / 2.0f, false, false},
        {71300, 0, kHomeX, kHomeY + 450.0f * (1.0f - past9000), kQuarterTurn * (1.0f - 5020.0f / 5000.0f),
         false, false},
    };
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    for (const auto& m : moments)
    {
        RunTo(m.atMs);
        SCOPED_TRACE(m.atMs);
        ASSERT_EQ(boss.m_mode, m.state);
        EXPECT_NEAR(boss.m_x, m.x, 0.01f);
        EXPECT_NEAR(boss.m_y, m.y, 0.01f);
        EXPECT_NEAR(boss.m_angle, m.angle, 1e-4f);
        EXPECT_EQ(boss.IsDriving(), m.driving);
        const CMVSprite* drill = boss.GetDrill().m_animation.m_pSprite;
        EXPECT_EQ(drill == &CUnMonster::Resources().Sprite(CUnMonster::kDrillSprite), m.drilling);
    }
}

TEST_F(UnMonsterTest, WithoutItsDrillItClosesInAlongTheGroundDroppingMines)
{
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    boss.GetDrill().m_health = 0;
    RunTo(40660); // half way through the close-in
    ASSERT_EQ(boss.m_mode, CUnMonster::kCloseIn);
    EXPECT_NEAR(boss.m_x, kHomeX - 70.0f, 0.01f);
    EXPECT_FLOAT_EQ(boss.m_angle, 0.0f);
}

TEST_F(UnMonsterTest, TheDriveRightDropsAnArmedMineBehindItEverySecond)
{
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    // One second into the drive right (which begins at 3020 ms) the first mine falls
    // 120 pixels behind the machine, counting down to arm itself, not yet grown in.
    RunTo(3020 + 980);
    std::vector<CExploderMine*> mines = Objects<CExploderMine>(kTypeExploderMine);
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_NEAR(mines[0]->m_x, boss.m_x - 120.0f, 0.01f);
    EXPECT_NEAR(mines[0]->m_x, kHomeX + 300.0f * 1000.0f / 9000.0f - 120.0f, 0.01f);
    EXPECT_FLOAT_EQ(mines[0]->m_y, kHomeY);
    ASSERT_TRUE(mines[0]->m_selfArming.has_value());
    EXPECT_FLOAT_EQ(*mines[0]->m_selfArming, 10000.0f);
    EXPECT_FLOAT_EQ(mines[0]->m_growIn, 0.0f);
    // Nine in the whole drive, none on the way back.
    RunTo(27100);
    EXPECT_EQ(Objects<CExploderMine>(kTypeExploderMine).size(), 9u);
}

TEST_F(UnMonsterTest, ItWakesWithTheShipAt600PixelsAndStartsWithAFullBossBar)
{
    const struct
    {
        float distance;
        bool wakes;
    } cases[] = {{601.0f, false}, {600.0f, true}, {100.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        Restart();
        CUnMonster& boss = AddBoss();
        AddShip(kHomeX + c.distance, kHomeY).m_health = -1;
        Frames(10);
        EXPECT_EQ(boss.IsAwake(), c.wakes);
        EXPECT_FLOAT_EQ(boss.m_modeTimer, c.wakes ? 200.0f : 0.0f);
        EXPECT_EQ(boss.BossBarValue(), CUnMonster::kBossBarMaximum);
    }
}

TEST_F(UnMonsterTest, TheTurningGunsSettleOnTheShipWithinTheirLimits)
{
    const float pi = 3.1415925f;
    // Where the ship is from the gun and the turn the gun ends at: pointing at it, or
    // held at the limit nearest to it.
    const struct
    {
        float dx, dy;
        float turn;
    } cases[] = {
        {800.0f, 0.0f, 0.0f},
        {0.0f, -800.0f, pi / 2.0f},
        {-800.0f, -8.0f, pi},
        {0.0f, 800.0f, -kQuarterTurn},
        {566.0f, -566.0f, pi / 4.0f},
        {-566.0f, 566.0f, -kQuarterTurn},
        {-566.0f, -566.0f, 3.0f * pi / 4.0f},
    };
    for (const bool launcher : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(launcher ? "launcher " : "laser gun ") + std::to_string(c.dx) + ", " +
                         std::to_string(c.dy));
            Restart();
            // Far from the ship, the machine sleeps and stands still while its guns turn.
            CUnMonster& boss = AddBoss(1200.0f, 1200.0f);
            CBossPart& part = launcher ? static_cast<CBossPart&>(boss.GetRocketLauncher())
                                       : static_cast<CBossPart&>(boss.GetLaserGun());
            Frames(1);
            const Vec2 centre = part.GetCentre();
            AddShip(centre.x + c.dx, centre.y + c.dy);
            Frames(400);
            ASSERT_FALSE(boss.IsAwake());
            EXPECT_NEAR(part.m_turnAngle, c.turn, 0.02f);
            EXPECT_GE(part.m_turnAngle, CUnMonsterAimingPart::kMinTurn);
            EXPECT_LE(part.m_turnAngle, CUnMonsterAimingPart::kMaxTurn);
        }
}

TEST_F(UnMonsterTest, TheLauncherSendsRocketsFromItsMuzzleAtTheirOwnPace)
{
    const struct
    {
        int32_t state;
        int32_t type;
        size_t count; // in the state's 3040 ms
    } cases[] = {{CUnMonster::kRockets, kTypeRocket, 8}, {CUnMonster::kSeekers, kTypeHeatSeekingRocket, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        Restart();
        CUnMonster& boss = AddBoss();
        AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
        Frames(1);
        boss.m_mode = c.state;
        boss.m_modeTimer = 0.0f;
        CUnMonsterRocketLauncher& launcher = boss.GetRocketLauncher();
        // The ship has no health to aim at: the launcher keeps its turn of 0.
        Frames(1);
        std::vector<Target*> rockets = Objects<Target>(c.type);
        ASSERT_EQ(rockets.size(), 1u);
        const Vec2 muzzle = launcher.GetCentre();
        EXPECT_NEAR(rockets[0]->m_x, muzzle.x + 45.0f, 0.01f);
        EXPECT_NEAR(rockets[0]->m_y, muzzle.y, 0.01f);
        EXPECT_NEAR(rockets[0]->m_angle, -kQuarterTurn, 1e-5f);
        // Added behind the boss in its list, so it flies in the frame it was sent.
        EXPECT_EQ(leveltest::ListObjects(level, 0).back(), rockets[0]);
        Frames(151);
        EXPECT_EQ(Objects<Target>(c.type).size(), c.count);
        EXPECT_EQ(boss.m_mode, c.state + 1);
    }

    // The real rockets go out on the boss's side with the boss as their shooter, the
    // heat-seekers dragged harder and turning slower than their own kind.
    Restart();
    level.m_rocketMarkers = false;
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    Frames(1);
    boss.m_mode = CUnMonster::kSeekers;
    boss.m_modeTimer = 0.0f;
    Frames(1);
    const std::vector<CHeatSeekingRocket*> seekers = Objects<CHeatSeekingRocket>(kTypeHeatSeekingRocket);
    ASSERT_EQ(seekers.size(), 1u);
    EXPECT_EQ(seekers[0]->m_team, 1);
    EXPECT_EQ(seekers[0]->GetShooter(), &boss);
    EXPECT_FLOAT_EQ(seekers[0]->m_dragFactor, 4.0f);
    EXPECT_FLOAT_EQ(seekers[0]->m_turnFactor, 0.001f);
}

TEST_F(UnMonsterTest, WhileTheLauncherLivesOnlyThePartsAndTheShipReachTheBody)
{
    CUnMonster& boss = AddBoss();
    Target& shot = level.Add(0, 0.0f, 0.0f, 2); // a probe of the player's side
    Frames(1);
    Vec2 out{};
    // The body's centre: refused to a shot while the launcher lives, never to the ship.
    EXPECT_FALSE(boss.HitTest(kHomeX, kHomeY, 2, &out, &shot));
    Target& ship = AddShip(kHomeX, kHomeY - 2000.0f);
    EXPECT_TRUE(boss.HitTest(kHomeX, kHomeY, 25, &out, &ship));

    // The drill's tip is hit and takes the damage that follows; the body keeps its own.
    const Vec2 drill = boss.GetDrill().GetCentre();
    ASSERT_TRUE(boss.HitTest(drill.x + 200.0f, drill.y - 20.0f, 0, nullptr, &shot));
    EXPECT_TRUE(boss.GetDrill().IsMarked());
    boss.Damage(150, nullptr, 0.0f);
    EXPECT_EQ(boss.GetDrill().m_health, CUnMonsterDrill::kHealth - 150);
    EXPECT_EQ(boss.m_health, CUnMonster::kHealth);
    // Past the drill's tip nothing is hit.
    EXPECT_FALSE(boss.HitTest(drill.x + 230.0f, drill.y - 20.0f, 0, nullptr, &shot));

    // The launcher shot off, the body is open to every shot.
    boss.GetRocketLauncher().m_health = 0;
    Frames(1);
    EXPECT_FALSE(boss.GetRocketLauncher().IsAlive());
    EXPECT_TRUE(boss.HitTest(kHomeX, kHomeY, 2, &out, &shot));
    boss.Damage(300, nullptr, 0.0f);
    EXPECT_EQ(boss.m_health, CUnMonster::kHealth - 300);
    EXPECT_EQ(boss.BossBarValue(),
              CUnMonster::kHealth - 300 + CUnMonsterDrill::kHealth - 150 + CUnMonsterLaserGun::kHealth);
}

TEST_F(UnMonsterTest, TheFlameReachesFurtherAsItGrowsAndOnlyAlongItsBox)
{
    CUnMonster& boss = AddBoss();
    CUnMonsterFlamer& flamer = boss.GetFlamer();
    // Turned straight up the picture, so the box's frame is the screen's.
    flamer.m_turnAngle = 0.0f;
    Frames(1);
    const Vec2 centre = flamer.GetCentre();
    ASSERT_EQ(centre.x, std::trunc(centre.x));
    const struct
    {
        int32_t frame;
        int32_t u, v;
        bool hits;
    } cases[] = {
        {0, 0, -20, false},    {1, 0, -20, false},  {2, 0, -20, true},    {2, 0, -25, false},
        {8, 0, -97, true},     {8, 0, -98, false},  {16, 0, -194, true},  {30, 0, -194, true},
        {30, 0, -195, false},  {30, 0, -19, false}, {30, 25, -100, true}, {30, -25, -100, true},
        {30, 26, -100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flamer.FlameHits(static_cast<int32_t>(centre.x) + c.u, static_cast<int32_t>(centre.y) + c.v,
                                   c.frame),
                  c.hits)
            << c.frame << " " << c.u << ", " << c.v;

    // At its own turn the flame leans up and to the right of the drill's place.
    flamer.m_turnAngle = CUnMonsterFlamer::kTurn;
    Frames(1);
    const Vec2 turned = flamer.GetCentre();
    EXPECT_TRUE(
        flamer.FlameHits(static_cast<int32_t>(turned.x + 70.0f), static_cast<int32_t>(turned.y - 70.0f), 30));
    EXPECT_FALSE(
        flamer.FlameHits(static_cast<int32_t>(turned.x - 70.0f), static_cast<int32_t>(turned.y - 70.0f), 30));
}

TEST_F(UnMonsterTest, TheFlameBurnsInFourBurstsAndCostsTheShipAllItsHealth)
{
    // 25 frames at 25 a second: each burst lasts a second.
    FillSprite(CUnMonster::Resources().Sprite(CUnMonster::kFlameSprite), 25, 25);
    CUnMonster& boss = AddBoss();
    CUnMonsterFlamer& flamer = boss.GetFlamer();
    Frames(1);
    // The ship 110 pixels out along the flame.
    const Vec2 centre = flamer.GetCentre();
    const float along = 110.0f * std::sqrt(0.5f);
    Target& ship = AddShip(centre.x + along, centre.y - along);
    flamer.StartFlame();
    ASSERT_TRUE(flamer.IsBurning());
    int32_t burningMs = 0;
    int32_t firstHitFrame = -1;
    std::vector<int32_t> bursts;
    while (flamer.IsBurning() && burningMs < 10000)
    {
        const size_t hits = ship.m_hits.size();
        Frames(1);
        burningMs += static_cast<int32_t>(kFrameMs);
        if (bursts.empty() || bursts.back() != flamer.m_burstsLeft)
            bursts.push_back(flamer.m_burstsLeft);
        for (size_t i = hits; i < ship.m_hits.size() && firstHitFrame < 0; ++i)
            if (ship.m_hits[i].force == 0.1f)
                firstHitFrame = flamer.m_animation.m_frameIndex;
    }
    EXPECT_GE(burningMs, 4000);
    EXPECT_LE(burningMs, 4200);
    EXPECT_EQ(bursts, (std::vector<int32_t>{3, 2, 1, 0}));
    // Its near edge reaches the ship's side once the flame is 97 pixels long.
    EXPECT_EQ(firstHitFrame, 8);
    ASSERT_FALSE(ship.m_hits.empty());
    for (const Target::Hit& hit : ship.m_hits)
    {
        if (hit.force != 0.1f)
            continue; // the laser turret's, the machine being awake
        EXPECT_EQ(hit.amount, ship.m_health);
    }
}

TEST_F(UnMonsterTest, TheFlameThrowerIsNeverHitDamagedOrDestroyed)
{
    CUnMonster& boss = AddBoss();
    CUnMonsterFlamer& flamer = boss.GetFlamer();
    Target& shot = level.Add(0, 0.0f, 0.0f, 2);
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        const Vec2 centre = flamer.GetCentre();
        EXPECT_FALSE(flamer.HitTest(centre.x, centre.y, 50, nullptr, &shot));
        flamer.Damage(5000, nullptr, 0.0f);
    }
    EXPECT_TRUE(flamer.IsAlive());
    EXPECT_EQ(flamer.m_health, -1);
    // Nothing burst: no explosion, no wreck.
    EXPECT_TRUE(leveltest::ListObjects(level, 2).empty());
    EXPECT_EQ(boss.BossBarValue(), CUnMonster::kBossBarMaximum);
}

TEST_F(UnMonsterTest, ShotOffTheLaserGunHandsItsLasersToTheLevel)
{
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    ASSERT_NE(boss.GetLaserGun().GetLaserCannon(), nullptr);
    ASSERT_NE(boss.GetLaserGun().GetLaserTurret(), nullptr);
    // Awake in its first state, the turret has shots in flight.
    Frames(5);
    ASSERT_FALSE(boss.GetLaserGun().GetLaserTurret()->IsSpent());
    boss.GetLaserGun().m_health = 0;
    Frames(1);
    EXPECT_FALSE(boss.GetLaserGun().IsAlive());
    EXPECT_EQ(boss.GetLaserGun().GetLaserCannon(), nullptr);
    EXPECT_EQ(boss.GetLaserGun().GetLaserTurret(), nullptr);
    // The turret's shots fly on with the level; the cannon, which never fired, is gone.
    EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 1u);
    // The burst of the part and its wreck.
    EXPECT_EQ(Objects<CWorldObject>(kTypeDebris).size(), 4u + 1u);
    Frames(10);
}

TEST_F(UnMonsterTest, ItsDeathEndsTheLevelAndItsFireworksGunFinishesWithTheLevel)
{
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    ASSERT_NE(boss.GetFireworksGun(), nullptr);
    boss.GetRocketLauncher().m_health = 0;
    Frames(1);
    // A salvo in the air when it dies.
    boss.GetFireworksGun()->Shoot();
    const int32_t score = level.m_levelScore;
    Target& shot = level.Add(0, 0.0f, 0.0f, 2);
    ASSERT_TRUE(boss.HitTest(kHomeX, kHomeY, 2, nullptr, &shot));
    boss.Damage(CUnMonster::kHealth, nullptr, 0.0f);
    Frames(1);
    EXPECT_TRUE(Objects<CUnMonster>(kTypeUnMonster).empty());
    EXPECT_TRUE(level.m_completed);
    EXPECT_EQ(level.m_levelScore, score + 4000);
    EXPECT_EQ(Objects<CWorldObject>(kTypeHeavyExplosion).size(), 10u);
    EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 1u);
    Frames(5);
}

TEST_F(UnMonsterTest, ALevelClearedWithTheMachineAwakeLeavesNothingBehind)
{
    // The sanitizer build checks that the guns, the sounds and the mines go with it.
    CUnMonster& boss = AddBoss();
    AddShip(kHomeX, kHomeY - 500.0f).m_health = -1;
    RunTo(5000);
    ASSERT_EQ(boss.m_mode, CUnMonster::kDriveRight);
    ASSERT_NE(boss.GetFireworksGun(), nullptr);
    level.Clear();
    EXPECT_TRUE(leveltest::ListObjects(level, 0).empty());
}

// The record.

std::string Write(CWorldObject& object, const std::string& path)
{
    CGameFile out;
    EXPECT_TRUE(out.Open(path.c_str(), "wb"));
    EXPECT_TRUE(object.Save(&out));
    out.Close();
    CGameFile in;
    EXPECT_TRUE(in.Open(path.c_str(), "rb"));
    std::string bytes(static_cast<size_t>(in.GetSize()), '\0');
    EXPECT_TRUE(in.Read(bytes.data(), bytes.size()));
    return bytes;
}

// Little-endian fields, as a record lays them out.
struct Bytes
{
    std::string data;
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return I32(static_cast<int32_t>(bits));
    }
    Bytes& U8(uint8_t v)
    {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    // A game string: its length with the closing zero, then its bytes; none when empty.
    Bytes& Text(const std::string& text)
    {
        if (text.empty())
            return I32(0);
        I32(static_cast<int32_t>(text.size() + 1));
        data += text;
        data.push_back('\0');
        return *this;
    }
};

class UnMonsterRecordTest : public UnMonsterTest
{
protected:
    // The boss read from bytes after their type id; null when the read fails.
    std::unique_ptr<CUnMonster> Read(const std::string& bytes)
    {
        const std::string path = dir.File("in" + std::to_string(files++));
        testsupport::TempDir::WriteAll(path, bytes);
        CGameFile in;
        EXPECT_TRUE(in.Open(path.c_str(), "rb"));
        uint32_t id = 0;
        EXPECT_TRUE(in.ReadU32(id));
        std::unique_ptr<CUnMonster> boss(dynamic_cast<CUnMonster*>(level.CreateObject(kTypeUnMonster)));
        if (!boss->Load(&in))
            return nullptr;
        return boss;
    }
    // An awake boss in state 6 with its drill gone and its laser gun worn down.
    static Bytes Golden(int32_t state = 6, float timer = 1500.5f, float homeX = 640.0f,
                        int32_t drillHealth = 0)
    {
        Bytes b;
        b.I32(kTypeUnMonster)
            .Text("Digger")
            .Text("")
            .I32(2000)
            .F32(700.0f)
            .F32(660.0f)
            .F32(0.25f)
            .I32(4)
            .I32(0);
        b.I32(state).U8(0).F32(timer).F32(homeX).F32(660.0f).F32(-0.5f);
        b.U8(0).I32(drillHealth).U8(1).I32(640).U8(1).I32(1000);
        return b;
    }

    testsupport::TempDir dir;
    int files = 0;
};

TEST_F(UnMonsterRecordTest, TheRecordAppends36BytesInItsLayout)
{
    CUnMonster& boss = AddBoss(700.0f, 660.0f, 0.25f);
    boss.m_name.Assign("Digger");
    boss.m_mode = 6;
    boss.m_dormant = 0;
    boss.m_modeTimer = 1500.5f;
    boss.m_homeX = 640.0f;
    boss.m_homeAngle = -0.5f;
    boss.GetDrill().m_alive = 0;
    boss.GetDrill().m_health = 0;
    boss.GetLaserGun().m_health = 640;
    const std::string bytes = Write(boss, dir.File("boss"));
    const std::string golden = Golden().data;
    EXPECT_EQ(bytes.size(), golden.size());
    EXPECT_EQ(bytes, golden);

    // Read back, it resumes awake where it was, its home kept though it stands elsewhere.
    std::unique_ptr<CUnMonster> read = Read(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_mode, 6);
    EXPECT_TRUE(read->IsAwake());
    EXPECT_FLOAT_EQ(read->m_modeTimer, 1500.5f);
    EXPECT_FLOAT_EQ(read->m_homeX, 640.0f);
    EXPECT_FLOAT_EQ(read->m_homeY, 660.0f);
    EXPECT_FLOAT_EQ(read->m_homeAngle, -0.5f);
    EXPECT_FLOAT_EQ(read->m_x, 700.0f);
    EXPECT_FALSE(read->GetDrill().IsAlive());
    EXPECT_EQ(read->GetLaserGun().m_health, 640);
    EXPECT_EQ(read->GetRocketLauncher().m_health, 1000);
    EXPECT_EQ(read->GetFlamer().m_health, -1);
    CUnMonster* placed = read.release();
    level.AddObject(placed, false);
    placed->Init();
    EXPECT_FLOAT_EQ(placed->m_homeX, 640.0f);
    Frames(3);
}

TEST_F(UnMonsterRecordTest, HostileRecordsFailTheReadCleanly)
{
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"state 16", Golden(16).data},
        {"state -1", Golden(-1).data},
        {"a timer that is no number", Golden(6, kNan).data},
        {"an infinite home", Golden(6, 0.0f, kInf).data},
        {"a negative part health", Golden(6, 0.0f, 640.0f, -5).data},
        {"a record cut in the state", Golden().data.substr(0, Golden().data.size() - 34)},
        {"a record cut in the last part", Golden().data.substr(0, Golden().data.size() - 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
    // Every cut of the appended fields fails too.
    const std::string whole = Golden().data;
    for (size_t cut = 1; cut <= 36; ++cut)
        EXPECT_EQ(Read(whole.substr(0, whole.size() - cut)), nullptr) << cut;
    EXPECT_NE(Read(whole), nullptr);
}
} // namespace
