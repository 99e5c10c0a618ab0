// The weapon base: the fire cycle frame by frame, upgrades and their decay, the
// difficulty factor, the owner frame, the hand-over to the leftovers holder, and the
// weapon table and factory.
#include "game/weapons/Weapon.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/WeaponFactory.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

// A weapon that only counts its shots.
class CountingWeapon : public CWeapon
{
public:
    int32_t GetId() override { return 1; }
    void Shoot() override
    {
        // The base shot still runs, so the tests see its effects on the weapon as well as the
        // count.
        CWeapon::Shoot();
        ++shots;
    }
    int shots = 0;
};

class WeaponTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Later tests depend on this ship being the level's own player ship: upgrades decay on it,
        // and the difficulty factor treats it differently from an enemy.
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        g_levelDifficulty = 1;
    }
    // The difficulty is a global that one test rewrites in each of its cases, so it goes back to 1
    // before another test runs.
    void TearDown() override { g_levelDifficulty = 1; }

    // The frame time stays in the shared clock after the call, so a bare Update would run with the
    // time of the last Step.
    void Step(CWeapon& weapon, double dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }

    CApplicationManager app{nullptr, false};
    // Declared before ship, whose initialiser calls level.Add. The level owns the target behind
    // that reference.
    TargetLevel level;
    Target& ship = level.Add(0, 100.0f, 100.0f, 25, kTypePlayerShip);
};

TEST_F(WeaponTest, FireCycleShootsTwoFramesAfterTheRequestAndTakesTheNextAfterTheCoolDown)
{
    // Each row: the frame time, whether Fire is asked before that frame's update, and
    // what the row expects: Fire's answer and the shots after the update.
    struct Row
    {
        double dt;
        bool fire;
        bool accepted;
        int shots;
    };
    // In the first case the shot falls in frame 1. Its cool-down of 250 needs frames 2 to 4 to
    // reach -50, and frame 5 only turns the weapon ready, so requests in frames 4 and 5 are
    // refused and the one in frame 6 is accepted.
    const struct
    {
        const char* name;
        float delay;
        float coolDown;
        std::vector<Row> rows;
    } cases[] = {
        {"no delay, cool-down 250",
         0.0f,
         250.0f,
         {{100, true, true, 0},   // state 1: the zero delay still takes a frame
          {100, true, false, 1},  // state 2 shoots; a request meanwhile is refused
          {100, false, false, 1}, // cool-down 250 -> 150
          {100, false, false, 1}, // -> 50
          {100, true, false, 1},  // -> -50
          {100, true, false, 1},  // <= 0: ready after this frame
          {100, true, true, 1},   // the next cycle
          {100, false, false, 2}}},
        {"delay 150",
         150.0f,
         0.0f,
         {{100, true, true, 0},   // delay 150 -> 50
          {100, false, false, 0}, // -> -50
          {100, false, false, 0}, // <= 0: shooting next
          {100, false, false, 1},
          {100, false, false, 1}, // zero cool-down: ready
          {16, true, true, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new weapon for each case starts ready and with no shots counted.
        CountingWeapon weapon;
        weapon.m_preShotDelay = c.delay;
        weapon.m_coolDown = c.coolDown;
        weapon.Attach(&ship, 0.0f, 42.0f);
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Row& row = c.rows[i];
            // The accepted column counts only in rows that ask; in the others its false is a
            // filler.
            if (row.fire)
            {
                EXPECT_EQ(weapon.Fire(), row.accepted);
            }
            Step(weapon, row.dt);
            EXPECT_EQ(weapon.shots, row.shots);
        }
    }
}

TEST_F(WeaponTest, AmmunitionCountsDownToZeroAndUnlimitedNeverChanges)
{
    CountingWeapon limited;
    limited.Attach(&ship, 0, 0);
    limited.m_ammunition = 1;
    ASSERT_TRUE(limited.Fire());
    Step(limited, 10);
    Step(limited, 10);
    EXPECT_EQ(limited.m_ammunition, 0);
    Step(limited, 10);
    Step(limited, 10);
    EXPECT_FALSE(limited.Fire());
    // The weapon is ready again, so the refusal above comes from the empty ammunition and not from
    // a cool-down still running.
    EXPECT_EQ(limited.m_fireState, CWeapon::kReady);

    CountingWeapon unlimited;
    // Called directly, without owner or request: the weapon starts out unlimited, and a shot
    // leaves that marker as it is.
    unlimited.Shoot();
    EXPECT_EQ(unlimited.m_ammunition, CWeapon::kUnlimited);
}

TEST_F(WeaponTest, UpgradesRestartTheTimerAndDecayOnlyOnThePlayersShip)
{
    CountingWeapon weapon;
    weapon.Attach(&ship, 0, 42);
    // Four calls reach level 4 from 0; the fifth must not pass it.
    for (int i = 0; i < 5; ++i)
        weapon.Upgrade();
    EXPECT_EQ(weapon.m_level, 4u);
    EXPECT_FLOAT_EQ(weapon.m_upgradeTimer, 30000.0f);
    // Cut short first, because a timer still at 30000 could not show that the next call restarts
    // it.
    weapon.m_upgradeTimer = 5.0f;
    weapon.Upgrade(); // at level 4 the level stays and its timer restarts
    EXPECT_EQ(weapon.m_level, 4u);
    EXPECT_FLOAT_EQ(weapon.m_upgradeTimer, 30000.0f);

    // 4 -> 3 after 30 s, -> 2 after 120 s more, -> 1 after 240 s, -> 0 after 480 s.
    const struct
    {
        // The steps come in pairs: the first uses up the level's time exactly and the level still
        // holds, then 1 ms more drops it. That 1 ms is not charged to the next level: level 3
        // starts with a full 120000, or the following 120000 step would already drop it to 2. The
        // last step shows that level 0 is the floor.
        double ms;
        uint32_t level;
    } decay[] = {{30000, 4}, {1, 3}, {120000, 3}, {1, 2}, {240000, 2}, {1, 1}, {480000, 1}, {1, 0}, {1e6, 0}};
    for (const auto& d : decay)
    {
        Step(weapon, d.ms);
        EXPECT_EQ(weapon.m_level, d.level) << "after " << d.ms;
    }
    EXPECT_FLOAT_EQ(weapon.m_upgradeTimer, 0.0f);

    Target& enemy = level.Add(1, 300, 300);
    CountingWeapon enemyWeapon;
    enemyWeapon.Attach(&enemy, 0, 0);
    enemyWeapon.Upgrade();
    // Far longer than the 870 s that the whole decay takes on the player's ship, yet the enemy's
    // weapon keeps its level.
    Step(enemyWeapon, 1e7);
    EXPECT_EQ(enemyWeapon.m_level, 1u);
    // The first call goes from level 1 to 0, and the second finds nothing left to take.
    enemyWeapon.Downgrade();
    enemyWeapon.Downgrade();
    EXPECT_EQ(enemyWeapon.m_level, 0u);
}

TEST_F(WeaponTest, DifficultyScalesThePowerOnceAtTheFirstUpdate)
{
    Target& enemy = level.Add(1, 300, 300);
    // The expected powers follow factors of 1.2 and 0.8 with the fraction dropped: 4 gives 4.8 and
    // so 4, 5 gives 6, and 1 at 0.8 gives 0. Difficulty 0 favours the player and 2 the enemy,
    // while 1 changes nothing.
    const struct
    {
        int32_t difficulty;
        CWorldObject* owner;
        int32_t power, expected;
    } cases[] = {
        {0, &ship, 4, 4},  {0, &ship, 5, 6},   {0, &ship, 10, 12}, {2, &enemy, 10, 12},
        {2, &ship, 10, 8}, {1, &ship, 10, 10}, {0, &enemy, 10, 8}, {2, &ship, 1, 0},
    };
    for (const auto& c : cases)
    {
        g_levelDifficulty = c.difficulty;
        CountingWeapon weapon;
        weapon.SetPower(c.power);
        weapon.Update(); // no owner: nothing is applied yet
        EXPECT_EQ(weapon.m_power, c.power);
        weapon.Attach(c.owner, 0, 0);
        // Two updates, because a factor applied on each of them would turn 10 into 12 and then 14.
        Step(weapon, 16);
        Step(weapon, 16);
        EXPECT_EQ(weapon.m_power, c.expected) << "difficulty " << c.difficulty << " power " << c.power;
        EXPECT_TRUE(weapon.m_difficultyApplied);
    }
}

TEST_F(WeaponTest, TheOwnerFrameAndTheHandOverToTheLeftoversHolder)
{
    ship.m_angle = 3.1415925f; // facing up the screen
    CountingWeapon weapon;
    weapon.Attach(&ship, 0.0f, 42.0f);
    Step(weapon, 16);
    // The muzzle is an offset from the owner, not a place in the level. Half a turn takes the
    // mount (0, 42) to (0, -42), which is up, since y grows down the screen.
    EXPECT_NEAR(weapon.m_muzzleX, 0.0f, 1e-4);
    EXPECT_NEAR(weapon.m_muzzleY, -42.0f, 1e-4);
    // u to the right as seen on screen, v forward.
    const Vec2 p = weapon.OwnerFramePoint(10.0f, 5.0f);
    // Points are measured from the muzzle: 100 + 10 across, and 100 - 42 - 5 = 53 up the screen.
    EXPECT_NEAR(p.x, 110.0f, 1e-3);
    EXPECT_NEAR(p.y, 100.0f - 42.0f - 5.0f, 1e-3);

    // The holder neither gives its team nor moves the weapon to its own place.
    Target& enemy = level.Add(1, 500, 600);
    CountingWeapon enemyWeapon;
    enemyWeapon.Attach(&enemy, 0, 0);
    EXPECT_EQ(enemyWeapon.m_team, 1);
    enemyWeapon.HandOver(&level.GetLeftovers());
    // Moved after the hand-over, so a weapon still following its old owner would report 0 instead
    // of 500.
    enemy.m_x = 0;
    Step(enemyWeapon, 16);
    EXPECT_EQ(enemyWeapon.GetOwner(), &level.GetLeftovers());
    EXPECT_EQ(enemyWeapon.m_team, 1);
    EXPECT_FLOAT_EQ(enemyWeapon.OwnerX(), 500.0f);
    EXPECT_FLOAT_EQ(enemyWeapon.OwnerY(), 600.0f);
    EXPECT_EQ(enemyWeapon.GetLevel(), &level);
    CountingWeapon adopted;
    // Set by hand before attaching, since attaching to an ordinary owner takes over that owner's
    // team, as the 1 of enemyWeapon shows.
    adopted.m_team = 1;
    adopted.Attach(&level.GetLeftovers(), 0, 0);
    EXPECT_EQ(adopted.m_team, 1);
}

TEST(WeaponTable, IdsKindsAndTheFactoryForIdsOutsideTheTable)
{
    // The kinds take unbroken runs of ids: 1 to 7, 8 to 13, 14 to 18, and the rest for enemies
    // only. A weapon inserted between them shifts these bounds.
    for (int32_t id = kFirstWeaponId; id <= kLastWeaponId; ++id)
    {
        const CWeaponInfo* info = FindWeaponInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        const WeaponKind expected = id <= 7    ? WeaponKind::Primary
                                    : id <= 13 ? WeaponKind::Secondary
                                    : id <= 18 ? WeaponKind::Item
                                               : WeaponKind::EnemyOnly;
        EXPECT_EQ(info->kind, expected) << id;
        // Checked both ways: an enemy-only weapon has no pick-up name, and every other one must
        // have one.
        EXPECT_EQ(info->pickUpName == nullptr, expected == WeaponKind::EnemyOnly) << id;
    }
    EXPECT_STREQ(FindWeaponInfo(10)->pickUpName, "Laser-Guided Missiles");
    EXPECT_EQ(FindWeaponInfo(0), nullptr);
    EXPECT_EQ(FindWeaponInfo(23), nullptr);
    // The strength order is not the id order: 6 stands between 3 and 4.
    EXPECT_EQ(std::vector<int32_t>(PrimaryStrengthOrder().begin(), PrimaryStrengthOrder().end()),
              (std::vector<int32_t>{1, 2, 3, 6, 4, 5, 7}));
    // Null does not prove that an id is outside the table: CreateWeapon also refuses 20, which
    // WeaponTableTest makes through the enemies' factory.
    for (const int32_t id : {0, 23, -1, 1000})
        EXPECT_EQ(CreateWeapon(id), nullptr) << id;
}
} // namespace
