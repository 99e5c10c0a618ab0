// Every weapon id of the table, one row each: the factory makes it, it fires, its first
// shot lands where it should at a fixed frame time, it upgrades to level 4 with that
// level's cool-down and falls back a level on the player's ship. Ids whose class is not
// in this build yet are named in one list below; once a class arrives its id must leave
// that list, and then its row runs like every other.
#include "game/weapons/WeaponTable.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

// The ids whose weapon classes are still to come: each must make no weapon yet.
constexpr int32_t kIdsToCome[] = {8, 9, 10, 11, 14, 15, 16, 19, 20, 21, 22};

bool IsToCome(int32_t id)
{
    return std::find(std::begin(kIdsToCome), std::end(kIdsToCome), id) != std::end(kIdsToCome);
}

// Where a first shot lands. The scene: the player's ship at (400, 200) heading down the
// screen (angle 0), the weapon mounted 42 px ahead, so the muzzle is at (400, 242); one
// opponent of radius 10 straight ahead at (400, 442); frames of 20 ms.
struct Landing
{
    enum Kind
    {
        Hit,   // the opponent takes hits x amount, at (x, y), on update `updates`
        Spawn, // an object of type `amount` appears at (x, y) on update `updates`
        NotWritten,
    };
    Kind kind;
    int updates; // counted from the fire request
    int32_t amount;
    float x;
    float y;
    int hits = 1;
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
    {8, 5, 1500.0f, {Landing::Spawn, 2, kTypeRocket, 420.0f, 202.0f}},
    {9, 5, 1500.0f, {Landing::Spawn, 2, kTypeHeatSeekingRocket, 420.0f, 202.0f}},
    {10, 5, 1500.0f, {Landing::Spawn, 2, kTypeLaserGuidedRocket, 420.0f, 202.0f}},
    {11, 5, 1500.0f, {Landing::Spawn, 2, kTypeHeatSeekingNukes, 420.0f, 202.0f}},
    // 200 ms of pre-shot delay; both bolts strike the opponent where it stands.
    {12, 5, 400.0f, {Landing::Hit, 12, 10, kShipX, kTargetY, 2}},
    // Falling: 1.5 units down plus 0.02 a frame, so 4.5 + 0.06 k px in frame k.
    {13, 5, 400.0f, {Landing::Hit, 36, 80, kShipX, 437.3f}},
    {14, -1, 1000.0f, {Landing::Spawn, 2, kTypeItemRocketPack, 430.0f, 182.0f}},
    {15, 5, 500.0f, {Landing::Spawn, 2, kTypeItemMinesPack, kShipX, kShipY}},
    {16, 5, 1500.0f, {Landing::Spawn, 2, kTypeItemNukeBomb, kShipX, kShipY}},
    // The ball zaps the opponent, 197 px away, in the frame it is launched.
    {17, -1, 800.0f, {Landing::Hit, 2, 1, kShipX, kTargetY}},
    // The wave's timer runs from the shot frame on: the shake 50 frames after the shot,
    // then the circle grows 6.25 px a frame; it first holds the opponent, 242 px away, at
    // 2220 ms left.
    {18, 5, 4000.0f, {Landing::Hit, 90, 250, kShipX, kTargetY}},
    {19, -1, 2500.0f, {Landing::NotWritten, 0, 0, 0.0f, 0.0f}},
    {20, -1, 500.0f, {Landing::NotWritten, 0, 0, 0.0f, 0.0f}},
    {21, -1, 250.0f, {Landing::NotWritten, 0, 0, 0.0f, 0.0f}},
    {22, -1, 400.0f, {Landing::NotWritten, 0, 0, 0.0f, 0.0f}},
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
    void TearDown() override { GraphicsFixture::TearDown(); }

    static void Step(CWeapon& weapon, float dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    // The object of type spawned first, or null.
    static CWorldObject* FirstOfType(const TargetLevel& level, int32_t type)
    {
        CWorldObject* found = nullptr;
        for (int32_t list = 0; list < CLevel::kListCount; ++list)
            for (CWorldObject* object : leveltest::ListObjects(level, list))
                if (object->GetType() == type)
                    found = object; // objects join at the front: the last one came first
        return found;
    }

    CApplicationManager app{nullptr, false};
};

TEST_F(WeaponTableTest, EveryIdHasOneRowAndIsMadeByTheFactoryOrStillToCome)
{
    std::multiset<int32_t> ids;
    for (const Row& row : kRows)
        ids.insert(row.id);
    for (int32_t id = kFirstWeaponId; id <= kLastWeaponId; ++id)
        EXPECT_EQ(ids.count(id), 1u) << id;
    for (const Row& row : kRows)
    {
        std::unique_ptr<CWeapon> weapon(CreateWeapon(row.id));
        if (IsToCome(row.id))
        {
            EXPECT_EQ(weapon, nullptr) << row.id << " is made now: take it off the ids to come";
            continue;
        }
        ASSERT_NE(weapon, nullptr) << row.id;
        EXPECT_EQ(weapon->GetId(), row.id);
        EXPECT_EQ(weapon->m_level, 0u);
        EXPECT_TRUE(weapon->IsSpent()) << row.id << ": nothing fired yet";
        if (FindWeaponInfo(row.id)->kind == WeaponKind::Primary)
        {
            EXPECT_EQ(weapon->m_ammunition, CWeapon::kUnlimited) << row.id;
        }
    }
}

TEST_F(WeaponTableTest, EveryWeaponFiresAndItsFirstShotLandsWhereItShould)
{
    for (const Row& row : kRows)
    {
        if (IsToCome(row.id))
            continue;
        SCOPED_TRACE(row.id);
        TargetLevel level;
        Target& ship = level.Add(0, kShipX, kShipY, 25, kTypePlayerShip);
        Target& enemy = level.Add(1, kShipX, kTargetY);
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        std::unique_ptr<CWeapon> weapon(CreateWeapon(row.id));
        ASSERT_NE(weapon, nullptr);
        weapon->Attach(&ship, 0.0f, 42.0f);
        if (row.rounds >= 0)
            weapon->m_ammunition = row.rounds;
        ASSERT_TRUE(weapon->Fire());
        const Landing& l = row.first;
        if (l.kind == Landing::NotWritten)
        {
            ADD_FAILURE() << "the row of weapon " << row.id << " does not say where its first shot lands";
            continue;
        }
        for (int i = 1; i < l.updates; ++i)
            Step(*weapon, kDt);
        if (l.kind == Landing::Hit)
        {
            EXPECT_TRUE(enemy.m_hits.empty()) << "hit early";
        }
        else
        {
            EXPECT_EQ(FirstOfType(level, l.amount), nullptr) << "launched early";
        }
        Step(*weapon, kDt);
        if (l.kind == Landing::Hit)
        {
            ASSERT_EQ(enemy.m_hits.size(), static_cast<size_t>(l.hits));
            for (const Target::Hit& hit : enemy.m_hits)
            {
                EXPECT_EQ(hit.amount, l.amount);
                EXPECT_NEAR(hit.point.x, l.x, 0.01f);
                EXPECT_NEAR(hit.point.y, l.y, 0.01f);
            }
        }
        else
        {
            CWorldObject* shot = FirstOfType(level, l.amount);
            ASSERT_NE(shot, nullptr) << "nothing launched";
            EXPECT_NEAR(shot->m_x, l.x, 0.01f);
            EXPECT_NEAR(shot->m_y, l.y, 0.01f);
        }
        EXPECT_FALSE(ship.m_hits.size() > 0) << "a weapon struck its own ship";
        weapon.reset();
    }
}

TEST_F(WeaponTableTest, EveryWeaponUpgradesToLevelFourAndFallsBackOnThePlayersShip)
{
    for (const Row& row : kRows)
    {
        if (IsToCome(row.id))
            continue;
        SCOPED_TRACE(row.id);
        TargetLevel level;
        Target& ship = level.Add(0, kShipX, kShipY, 25, kTypePlayerShip);
        std::unique_ptr<CWeapon> weapon(CreateWeapon(row.id));
        ASSERT_NE(weapon, nullptr);
        weapon->Attach(&ship, 0.0f, 42.0f);
        for (int i = 0; i < 5; ++i)
            weapon->Upgrade();
        EXPECT_EQ(weapon->m_level, 4u);
        EXPECT_FLOAT_EQ(weapon->m_upgradeTimer, 30000.0f);
        EXPECT_FLOAT_EQ(weapon->m_coolDown, row.topCoolDown);
        // 30 s at level 4, and the frame on which the timer runs out.
        for (int i = 0; i < 30; ++i)
            Step(*weapon, 1000.0f);
        EXPECT_EQ(weapon->m_level, 4u);
        Step(*weapon, 1000.0f);
        EXPECT_EQ(weapon->m_level, 3u);
        EXPECT_FLOAT_EQ(weapon->m_upgradeTimer, 120000.0f);
    }
}
} // namespace
