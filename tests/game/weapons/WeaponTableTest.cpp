// One row a weapon id: the factory makes it, it fires at 20 ms frames, its first shot
// appears where its class puts it, it upgrades to level 4 and decays on the player's ship.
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
#include <memory>
#include <vector>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

constexpr double kFrameMs = 20.0;

// What the first shot of a weapon puts into the level, seen from a ship at (1000, 1000)
// pointing up (angle pi) with the weapon mounted 42 pixels ahead: the type and number of
// objects, and where the first of them (the leftmost, then the highest) appears.
struct Row
{
    int32_t id;
    int32_t rounds; // given before the first shot
    int32_t type;
    size_t count;
    float x, y;
};

// clang-format off
constexpr Row kRows[] = {
    {8, 1, kTypeRocket, 2, 980.0f, 998.0f},
    {9, 1, kTypeHeatSeekingRocket, 2, 980.0f, 998.0f},
    {10, 1, kTypeLaserGuidedRocket, 2, 980.0f, 998.0f},
    {11, 1, kTypeHeatSeekingNukes, 2, 980.0f, 998.0f},
    {14, 5, kTypeItemRocketPack, 7, 970.0f, 1018.0f},
    {15, 1, kTypeItemMinesPack, 1, 1000.0f, 1000.0f},
    {16, 1, kTypeItemNukeBomb, 1, 1000.0f, 1000.0f},
};
// clang-format on

class WeaponTableTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        g_levelDifficulty = 1;
        ship.m_angle = 3.1415925f;
    }
    void TearDown() override
    {
        level.Clear();
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }
    void Step(CWeapon& weapon, double dt = kFrameMs)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    std::vector<CWorldObject*> Launched(int32_t type) const
    {
        std::vector<CWorldObject*> found;
        for (CWorldObject* object : leveltest::ListObjects(level, 0))
            if (object->GetType() == type)
                found.push_back(object);
        return found;
    }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
    Target& ship = level.Add(0, 1000.0f, 1000.0f, 25, kTypePlayerShip);
};

TEST_F(WeaponTableTest, EveryWeaponIsMadeFiresUpgradesAndDecays)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.id);
        for (CWorldObject* object : leveltest::ListObjects(level, 0))
            if (object != &ship)
                level.RemoveObject(object);

        std::unique_ptr<CWeapon> weapon(CreateWeapon(row.id));
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetId(), row.id);
        ASSERT_NE(FindWeaponInfo(row.id), nullptr);
        weapon->Attach(&ship, 0.0f, 42.0f);
        weapon->m_ammunition = row.rounds;

        // The request is taken at once; the shot comes two frames later.
        ASSERT_TRUE(weapon->Fire());
        Step(*weapon);
        EXPECT_TRUE(Launched(row.type).empty());
        Step(*weapon);
        std::vector<CWorldObject*> shots = Launched(row.type);
        ASSERT_EQ(shots.size(), row.count);
        const auto first = std::min_element(shots.begin(), shots.end(),
                                            [](CWorldObject* a, CWorldObject* b)
                                            { return a->m_x != b->m_x ? a->m_x < b->m_x : a->m_y < b->m_y; });
        EXPECT_NEAR((*first)->m_x, row.x, 1e-3);
        EXPECT_NEAR((*first)->m_y, row.y, 1e-3);
        EXPECT_EQ(weapon->m_ammunition, row.rounds - 1);
        EXPECT_FALSE(weapon->Fire()) << "cooling down";

        for (int i = 0; i < 6; ++i)
            weapon->Upgrade();
        EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel);
        // 30 s at level 4, then one level down.
        for (int frame = 0; frame < 1500; ++frame)
            Step(*weapon);
        EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel);
        for (int frame = 0; frame < 2 && weapon->m_level == CWeapon::kMaxLevel; ++frame)
            Step(*weapon);
        EXPECT_EQ(weapon->m_level, CWeapon::kMaxLevel - 1);
    }
}
} // namespace
