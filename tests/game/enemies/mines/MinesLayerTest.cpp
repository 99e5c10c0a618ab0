// The mine layer an enemy carries: a mine dropped where its owner is at every cycle, on
// the layer's team with the layer's power, that then hunts the other side, spares its
// layer's owner and flies on once the owner is gone; and the enemies' weapon factory.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/enemies/mines/EnemyWeapons.h"
#include "game/enemies/mines/PersonalMine.h"
#include "game/enemies/mines/PersonalMinesLayer.h"
#include "game/weapons/WeaponFactory.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using weapontest::ArmedEnemy;
using weapontest::Target;
using weapontest::TargetLevel;

constexpr double kFrameMs = 20.0;

class MinesLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_levelDifficulty = 1;
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    void TearDown() override
    {
        level.Clear();
        FrameClock().SetFrameTimeMs(0.0);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            level.Update(kFrameMs);
    }
    ArmedEnemy& AddLayer(int32_t team, float x, float y)
    {
        auto* enemy = new ArmedEnemy(CreateEnemyWeapon(CPersonalMinesLayer::kId), team, x, y, 0.0f);
        level.AddObject(enemy, false);
        return *enemy;
    }
    std::vector<CPersonalMine*> Mines() const
    {
        std::vector<CPersonalMine*> mines;
        for (CWorldObject* object : leveltest::ListObjects(level, 0))
            if (auto* mine = dynamic_cast<CPersonalMine*>(object))
                mines.push_back(mine);
        return mines;
    }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
};

TEST_F(MinesLayerTest, TheEnemiesFactoryMakesTheLayerAndEveryOtherBuiltWeapon)
{
    for (int32_t id = kFirstWeaponId - 1; id <= kLastWeaponId + 1; ++id)
    {
        std::unique_ptr<CWeapon> weapon(CreateEnemyWeapon(id));
        std::unique_ptr<CWeapon> plain(CreateWeapon(id));
        if (id == CPersonalMinesLayer::kId)
        {
            ASSERT_NE(weapon, nullptr);
            EXPECT_NE(dynamic_cast<CPersonalMinesLayer*>(weapon.get()), nullptr);
            continue;
        }
        EXPECT_EQ(weapon == nullptr, plain == nullptr) << id;
        if (weapon != nullptr)
        {
            EXPECT_EQ(weapon->GetId(), id);
        }
    }
    CPersonalMinesLayer layer;
    EXPECT_EQ(layer.m_power, 52);
    EXPECT_FLOAT_EQ(layer.m_coolDown, 500.0f);
    EXPECT_FLOAT_EQ(layer.m_preShotDelay, 0.0f);
    EXPECT_EQ(layer.m_ammunition, CWeapon::kUnlimited);
    EXPECT_TRUE(layer.IsSpent());
}

TEST_F(MinesLayerTest, AnEnemyLaysAMineOfItsTeamWithTheLayersPowerEveryCycle)
{
    ArmedEnemy& enemy = AddLayer(1, 500.0f, 500.0f);
    enemy.Weapon()->SetPower(60);
    // Asked in the first frame, laid in the third; then 500 ms of cool-down, one frame
    // to be ready, and the next request.
    Frames(2);
    EXPECT_TRUE(Mines().empty());
    Frames(1);
    ASSERT_EQ(Mines().size(), 1u);
    const CPersonalMine& mine = *Mines()[0];
    EXPECT_FLOAT_EQ(mine.m_x, 500.0f);
    EXPECT_FLOAT_EQ(mine.m_y, 500.0f);
    EXPECT_EQ(mine.m_team, 1);
    EXPECT_EQ(mine.m_pOwner, &enemy);
    EXPECT_EQ(mine.m_damage, 60);
    Frames(3 + 25);
    EXPECT_EQ(Mines().size(), 2u);
}

TEST_F(MinesLayerTest, LaidMinesHuntTheOtherSideAndSpareTheirOwnerAndItsAllies)
{
    const struct
    {
        int32_t team;
        int32_t hunted;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.team);
        leveltest::RemoveAllObjects(level);
        // The layer stops after one mine; an ally sits next to the drop point and the
        // opponent 100 pixels off, within the mine's range.
        ArmedEnemy& owner = AddLayer(c.team, 500.0f, 500.0f);
        Target& ally = level.Add(c.team, 530.0f, 500.0f, 10);
        Target& opponent = level.Add(c.hunted, 500.0f, 600.0f, 10);
        Frames(3);
        owner.m_firing = false;
        ASSERT_EQ(Mines().size(), 1u);
        int frames = 0;
        while (!Mines().empty() && frames < 400)
        {
            Frames(1);
            ++frames;
        }
        ASSERT_LT(frames, 400);
        ASSERT_EQ(opponent.m_hits.size(), 1u);
        EXPECT_EQ(opponent.m_hits[0].amount, 52);
        EXPECT_TRUE(ally.m_hits.empty());
        EXPECT_EQ(owner.m_health, 100);
    }
}

TEST_F(MinesLayerTest, MinesFlyOnAfterTheirLayerAndItsOwnerAreGone)
{
    ArmedEnemy& enemy = AddLayer(1, 500.0f, 500.0f);
    Target& ship = level.Add(0, 500.0f, 640.0f, 25, kTypePlayerShip);
    Frames(3);
    ASSERT_EQ(Mines().size(), 1u);
    enemy.m_health = 0;
    Frames(1);
    // Nothing of the layer is in flight: the holder deletes it at once.
    EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), 0u);
    int frames = 0;
    while (!Mines().empty() && frames < 500)
    {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 500);
    // The mine's blow as it touches the ship (the level's contact blow follows it).
    ASSERT_FALSE(ship.m_hits.empty());
    EXPECT_EQ(ship.m_hits[0].amount, 52);
    EXPECT_FLOAT_EQ(ship.m_hits[0].force, CPersonalMine::kTouchForce);
}
} // namespace
