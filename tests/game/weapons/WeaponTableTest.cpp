// Every weapon id of the table, one row each: the factory makes it, it fires, its first
// shot lands where it should at a fixed frame time, it upgrades to level 4 with that
// level's cool-down and falls back a level on the player's ship. A null weapon fails.
#include "game/weapons/WeaponTable.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/enemies/mines/EnemyWeapons.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

// The mine layer lays mines, whose class ranks above the weapons: the enemies' factory
// makes it, and the weapons' own factory must not.
constexpr int32_t kMinesLayerId = 20;

CWeapon* MakeWeapon(int32_t id)
{
    return id == kMinesLayerId ? CreateEnemyWeapon(id) : CreateWeapon(id);
}

// Where a first shot lands. The scene: the player's ship at (400, 200) heading down the
// screen (angle 0), the weapon mounted 42 px ahead, so the muzzle is at (400, 242); one
// opponent of radius 10 straight ahead at (400, 442); frames of 20 ms.
struct Landing
{
    enum Kind
    {
        Hit,   // the opponent takes hits x amount on update `updates`, the first at (x, y)
        Spawn, // `count` objects of type `amount` appear on update `updates`, the first
               // launched at (x, y), the leftmost (then highest) at (leftX, leftY)
    };
    Kind kind;
    int updates; // counted from the fire request
    int32_t amount;
    float x;
    float y;
    int hits = 1;
    float spread = 0.0f; // how far from (x, y) the other hits may land
    size_t count = 0;
    float leftX = 0.0f;
    float leftY = 0.0f;
};

struct Row
{
    int32_t id;
    int32_t rounds;    // given before the request; -1 keeps the weapon's own count
    float topCoolDown; // ms at level 4
    Landing first;
};

constexpr float kDt = 20.0f;
constexpr float kShipX = 400.0f;
constexpr float kShipY = 200.0f;
constexpr float kTargetY = 442.0f;

Landing Launch(int32_t type, float x, float y, size_t count, float leftX, float leftY)
{
    return {Landing::Spawn, 2, type, x, y, 1, 0.0f, count, leftX, leftY};
}

// The straight shots move speed x 3 px a frame from the muzzle (the shot frame
// included) and hit once within 10 px of the opponent's centre; the beams sample every
// 5 px from the muzzle; the pods eject at (-20, -40) of the owner's frame, the missiles
// pack at (-30, -60), the mines and the nuke bomb packs at the owner.
const Row kRows[] = {
    {1, -1, 300.0f, {Landing::Hit, 17, 4, kShipX, 434.0f}},  // 12 px a frame
    {2, -1, 200.0f, {Landing::Hit, 23, 5, kShipX, 440.0f}},  // 9 px
    {3, -1, 300.0f, {Landing::Hit, 12, 10, kShipX, 440.0f}}, // 18 px
    {4, -1, 600.0f, {Landing::Hit, 27, 8, kShipX, 437.0f}},  // 7.5 px, nothing to turn to
    {5, -1, 400.0f, {Landing::Hit, 20, 15, kShipX, 441.5f}}, // 10.5 px
    // 100 ms of pre-shot delay, then the beam: its 40th sample is the first inside.
    {6, -1, 250.0f, {Landing::Hit, 7, 20, kShipX, 437.0f}},
    {7, -1, 250.0f, {Landing::Hit, 7, 20, kShipX, 437.0f}}, // aimed straight at it
    // The pods' two rockets, one at each side; the last round still fires.
    {8, 1, 1500.0f, Launch(kTypeRocket, 420.0f, 202.0f, 2, 380.0f, 202.0f)},
    {9, 1, 1500.0f, Launch(kTypeHeatSeekingRocket, 420.0f, 202.0f, 2, 380.0f, 202.0f)},
    {10, 1, 1500.0f, Launch(kTypeLaserGuidedRocket, 420.0f, 202.0f, 2, 380.0f, 202.0f)},
    {11, 1, 1500.0f, Launch(kTypeHeatSeekingNukes, 420.0f, 202.0f, 2, 380.0f, 202.0f)},
    // 200 ms of pre-shot delay; both bolts strike the opponent where it stands.
    {12, 5, 400.0f, {Landing::Hit, 12, 10, kShipX, kTargetY, 2}},
    // Falling: 1.5 units down plus 0.02 a frame, so 4.5 + 0.06 k px in frame k.
    {13, 5, 400.0f, {Landing::Hit, 36, 80, kShipX, 437.3f}},
    // A fan of seven small rockets.
    {14, 5, 1000.0f, Launch(kTypeItemRocketPack, 430.0f, 182.0f, 7, 370.0f, 182.0f)},
    {15, 1, 500.0f, Launch(kTypeItemMinesPack, kShipX, kShipY, 1, kShipX, kShipY)},
    {16, 1, 1500.0f, Launch(kTypeItemNukeBomb, kShipX, kShipY, 1, kShipX, kShipY)},
    // The ball zaps the opponent, 197 px away, in the frame it is launched.
    {17, -1, 800.0f, {Landing::Hit, 2, 1, kShipX, kTargetY}},
    // The wave's timer runs from the shot frame on: the shake 50 frames after the shot,
    // then the circle grows 6.25 px a frame; it first holds the opponent, 242 px away, at
    // 2220 ms left.
    {18, 5, 4000.0f, {Landing::Hit, 90, 250, kShipX, kTargetY}},
    // 2000 ms of charge, then a shot of 3 px a frame towards the level's player ship:
    // here its own owner, so straight ahead.
    {19, -1, 2500.0f, {Landing::Hit, 165, 25, kShipX, 434.0f}},
    {20, -1, 500.0f, Launch(kTypePersonalMine, kShipX, kShipY, 1, kShipX, kShipY)},
    // The beam steps 5 px before its first sample.
    {21, -1, 250.0f, {Landing::Hit, 2, 10, kShipX, 437.0f}},
    // The ball falls as the fire ball does and bursts on the opponent; the fifteen stars
    // of the burst take their first step of 4.5 px in the same frame and all strike too.
    {22, -1, 400.0f, {Landing::Hit, 36, 40, kShipX, 437.3f, 16, 4.6f}},
};

class WeaponTableTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        g_levelDifficulty = 1;
    }
    void TearDown() override
    {
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }

    static void Step(CWeapon& weapon, float dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    static std::vector<CWorldObject*> OfType(const TargetLevel& level, int32_t type)
    {
        std::vector<CWorldObject*> found;
        for (int32_t list = 0; list < CLevel::kListCount; ++list)
            for (CWorldObject* object : leveltest::ListObjects(level, list))
                if (object->GetType() == type)
                    found.push_back(object);
        return found;
    }
    // The object of type spawned first, or null.
    static CWorldObject* FirstOfType(const TargetLevel& level, int32_t type)
    {
        const std::vector<CWorldObject*> found = OfType(level, type);
        // Objects join at the front: the last one came first.
        return found.empty() ? nullptr : found.back();
    }

    CApplicationManager app{nullptr, false};
};

TEST_F(WeaponTableTest, EveryIdHasOneRowAndIsMadeByTheFactory)
{
    std::multiset<int32_t> ids;
    for (const Row& row : kRows)
        ids.insert(row.id);
    for (int32_t id = kFirstWeaponId; id <= kLastWeaponId; ++id)
        EXPECT_EQ(ids.count(id), 1u) << id;
    EXPECT_EQ(std::unique_ptr<CWeapon>(CreateWeapon(kMinesLayerId)), nullptr);
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.id);
        std::unique_ptr<CWeapon> weapon(MakeWeapon(row.id));
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetId(), row.id);
        EXPECT_EQ(weapon->m_level, 0u);
        EXPECT_TRUE(weapon->IsSpent()) << "nothing fired yet";
        const CWeaponInfo* info = FindWeaponInfo(row.id);
        ASSERT_NE(info, nullptr);
        if (info->kind == WeaponKind::Primary)
        {
            EXPECT_EQ(weapon->m_ammunition, CWeapon::kUnlimited);
        }
    }
}

TEST_F(WeaponTableTest, EveryWeaponFiresAndItsFirstShotLandsWhereItShould)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.id);
        TargetLevel level;
        Target& ship = level.Add(0, kShipX, kShipY, 25, kTypePlayerShip);
        Target& enemy = level.Add(1, kShipX, kTargetY);
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        std::unique_ptr<CWeapon> weapon(MakeWeapon(row.id));
        ASSERT_NE(weapon, nullptr);
        weapon->Attach(&ship, 0.0f, 42.0f);
        if (row.rounds >= 0)
            weapon->m_ammunition = row.rounds;
        const int32_t rounds = weapon->m_ammunition;
        ASSERT_TRUE(weapon->Fire());
        const Landing& l = row.first;
        for (int i = 1; i < l.updates; ++i)
            Step(*weapon, kDt);
        if (l.kind == Landing::Hit)
        {
            EXPECT_TRUE(enemy.m_hits.empty()) << "hit early";
        }
        else
        {
            EXPECT_TRUE(OfType(level, l.amount).empty()) << "launched early";
        }
        Step(*weapon, kDt);
        if (l.kind == Landing::Hit)
        {
            ASSERT_EQ(enemy.m_hits.size(), static_cast<size_t>(l.hits));
            EXPECT_NEAR(enemy.m_hits.front().point.x, l.x, 0.01f);
            EXPECT_NEAR(enemy.m_hits.front().point.y, l.y, 0.01f);
            for (const Target::Hit& hit : enemy.m_hits)
            {
                EXPECT_EQ(hit.amount, l.amount);
                EXPECT_LE(std::hypot(hit.point.x - l.x, hit.point.y - l.y), l.spread + 0.01f);
            }
        }
        else
        {
            const std::vector<CWorldObject*> shots = OfType(level, l.amount);
            ASSERT_EQ(shots.size(), l.count) << "launched";
            CWorldObject* shot = FirstOfType(level, l.amount);
            EXPECT_NEAR(shot->m_x, l.x, 0.01f);
            EXPECT_NEAR(shot->m_y, l.y, 0.01f);
            const auto left =
                std::min_element(shots.begin(), shots.end(),
                                 [](CWorldObject* a, CWorldObject* b)
                                 { return a->m_x != b->m_x ? a->m_x < b->m_x : a->m_y < b->m_y; });
            EXPECT_NEAR((*left)->m_x, l.leftX, 0.01f);
            EXPECT_NEAR((*left)->m_y, l.leftY, 0.01f);
            EXPECT_FALSE(weapon->Fire()) << "cooling down";
        }
        if (rounds != CWeapon::kUnlimited)
        {
            EXPECT_EQ(weapon->m_ammunition, rounds - 1);
        }
        EXPECT_FALSE(ship.m_hits.size() > 0) << "a weapon struck its own ship";
        weapon.reset();
    }
}

TEST_F(WeaponTableTest, EveryWeaponUpgradesToLevelFourAndFallsBackOnThePlayersShip)
{
    // The 30 s at level 4 in whole seconds and in play frames: the level holds to the end
    // of the time and drops on the frame that runs it out.
    struct Timing
    {
        float dt;
        int framesHeld;
        int framesToDrop;
    };
    constexpr Timing kTimings[] = {{1000.0f, 30, 1}, {kDt, 1500, 2}};
    for (const Row& row : kRows)
        for (const Timing& timing : kTimings)
        {
            SCOPED_TRACE(testing::Message() << row.id << " at " << timing.dt << " ms");
            TargetLevel level;
            Target& ship = level.Add(0, kShipX, kShipY, 25, kTypePlayerShip);
            std::unique_ptr<CWeapon> weapon(MakeWeapon(row.id));
            ASSERT_NE(weapon, nullptr);
            weapon->Attach(&ship, 0.0f, 42.0f);
            for (int i = 0; i < 5; ++i)
                weapon->Upgrade();
            EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel);
            weapon->Upgrade();
            EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel) << "past the top level";
            EXPECT_FLOAT_EQ(weapon->m_upgradeTimer, 30000.0f);
            EXPECT_FLOAT_EQ(weapon->m_coolDown, row.topCoolDown);
            for (int i = 0; i < timing.framesHeld; ++i)
                Step(*weapon, timing.dt);
            EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel);
            for (int i = 0; i < timing.framesToDrop && weapon->m_level == CWeapon::kMaxLevel; ++i)
                Step(*weapon, timing.dt);
            EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel - 1);
            EXPECT_FLOAT_EQ(weapon->m_upgradeTimer, 120000.0f);
        }
}
} // namespace
