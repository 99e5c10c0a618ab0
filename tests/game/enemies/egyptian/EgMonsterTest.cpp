// The Egyptian monster in a real level: its sleep and its mode cycle with the ship in and
// out of range, the walkers it throws out, its walk and turn, the shield its parts hold
// over the body, damage routed to the part hit, the boss bar, part wrecks, its record
// built by hand from the layout and hostile records, and its death ending the level.
#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/Item.h"
#include "game/objects/LevelLeftovers.h"
#include "game/weapons/Weapon.h"
#include "tests/game/enemies/walkers/WalkerTestSupport.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using walkertest::Bytes;
using walkertest::Ship;
using walkertest::WalkerFixture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kBossX = 1000.0f;
constexpr float kBossY = 1000.0f;

class EgMonsterTest : public WalkerFixture
{
protected:
    CEgMonster& AddBoss() { return Place<CEgMonster>(kTypeEgMonster, kBossX, kBossY); }
    // Every part of the boss destroyed on the spot (their bursts run at the next update).
    static void BreakAllParts(CEgMonster& boss)
    {
        for (CBossPart* part : boss.GetParts())
            part->m_health = 0;
    }
};

TEST_F(EgMonsterTest, TheModeCycleRunsOnlyWhileTheShipIsInRangeAndEndsWithTwoWalkers)
{
    Ship& ship = AddShip(kBossX, kBossY + 400.0f);
    CEgMonster& boss = AddBoss();
    const float inRange = kBossY + 400.0f;
    const float outOfRange = kBossY + 1400.0f;
    // A mode ends in the update after its timer has passed its length (20 ms updates):
    // 3000 ms takes 151 updates before the switch, 1500 ms 76, 4000 ms 201.
    struct Step
    {
        float shipY;
        int updates;
        int32_t mode;
        float timer;
        size_t walkers;
    } timeline[] = {
        {outOfRange, 100, 0, 0.0f, 0}, // asleep: nothing runs
        {inRange, 151, 0, 3020.0f, 0},  {inRange, 1, 1, 20.0f, 0},
        {outOfRange, 300, 1, 20.0f, 0}, // the cycle stands still
        {inRange, 76, 2, 20.0f, 0},     {inRange, 151, 3, 20.0f, 0},
        {inRange, 151, 4, 20.0f, 0},    {inRange, 201, 5, 20.0f, 0},
        {inRange, 76, 6, 20.0f, 0},     {inRange, 75, 6, 1520.0f, 0},
        {inRange, 1, 0, 20.0f, 2},
    };
    int step = 0;
    for (const Step& s : timeline)
    {
        ship.m_y = s.shipY;
        ship.m_x = boss.m_x;
        Frames(s.updates);
        EXPECT_EQ(boss.m_mode, s.mode) << "step " << step;
        EXPECT_FLOAT_EQ(boss.m_modeTimer, s.timer) << "step " << step;
        EXPECT_EQ(boss.m_dormant, step == 0 ? 1 : 0) << "step " << step;
        EXPECT_EQ(OfType(kTypeArchanoid).size(), s.walkers) << "step " << step;
        ++step;
    }
    // The walkers fall from the boss, thrown up and out, each with a row of the table.
    const SBossItemRow rows[] = {{0, 0}, {1, 0}, {2, 0}, {7, 10}, {8, 10}, {9, 10}, {18, 200}, {19, 250}};
    for (CWorldObject* object : OfType(kTypeArchanoid))
    {
        auto& walker = dynamic_cast<CArchanoid&>(*object);
        EXPECT_EQ(walker.m_state, kWalkerFalling);
        EXPECT_FLOAT_EQ(walker.m_angle, 3.1415925f);
        EXPECT_LT(walker.m_dy, 0.0f);
        const bool listed = std::any_of(std::begin(rows), std::end(rows),
                                        [&](const SBossItemRow& row) {
                                            return row.kind == walker.m_droppedItemKind &&
                                                   row.amount == walker.m_droppedItemAmount;
                                        });
        EXPECT_TRUE(listed) << walker.m_droppedItemKind << " " << walker.m_droppedItemAmount;
    }
}

TEST_F(EgMonsterTest, ItWalksItsCircleInTheWalkingModesAndFreezesWithoutLegsButStillTurns)
{
    AddShip(kBossX + 300.0f, kBossY + 100.0f);
    CEgMonster& boss = AddBoss();
    Frames(50); // mode 0: 50 x 20 x 0.005 of walk phase
    EXPECT_NEAR(boss.m_walkPhase, 5.0f, 1e-4f);
    EXPECT_NEAR(boss.m_x, kBossX + std::cos(1.0) * 50.0, 1e-3);
    EXPECT_NEAR(boss.m_y, kBossY + std::sin(1.0) * 50.0, 1e-3);
    EXPECT_GT(boss.m_homeAngle, 0.0f); // turning towards the ship on its right

    for (int i = 0; i < CEgMonster::kLegCount; ++i)
        boss.GetLeg(i).m_health = 0;
    Frames(1);
    const float x = boss.m_x;
    const float y = boss.m_y;
    const float angle = boss.m_angle;
    const float home = boss.m_homeAngle;
    Frames(20);
    EXPECT_FLOAT_EQ(boss.m_x, x);
    EXPECT_FLOAT_EQ(boss.m_y, y);
    EXPECT_FLOAT_EQ(boss.m_angle, angle);
    EXPECT_NE(boss.m_homeAngle, home);
}

TEST_F(EgMonsterTest, ThePartsShieldTheBodyFromShotsButNotFromTheShip)
{
    Ship& ship = AddShip(kBossX, kBossY - 400.0f);
    CEgMonster& boss = AddBoss();
    weapontest::Target shot(0, 0.0f, 0.0f);
    Frames(1);
    struct Case
    {
        bool partsAlive;
        CWorldObject* prober;
        bool hits;
    } cases[] = {
        {true, nullptr, false}, {true, &shot, false}, {true, &ship, true},
        {false, nullptr, true}, {false, &shot, true}, {false, &ship, true},
    };
    for (const Case& c : cases)
    {
        if (!c.partsAlive && boss.AnyPartAlive())
        {
            BreakAllParts(boss);
            Frames(1);
        }
        // A probe on the body 20 pixels behind its centre, clear of every part's box.
        Vec2 out{};
        EXPECT_EQ(boss.HitTest(boss.m_x, boss.m_y - 20.0f, 1, &out, c.prober), c.hits)
            << c.partsAlive << " " << (c.prober == &ship);
    }
}

TEST_F(EgMonsterTest, DamageGoesToThePartHitAndTheBossBarAddsTheLiveParts)
{
    AddShip(kBossX, kBossY - 400.0f);
    CEgMonster& boss = AddBoss();
    boss.m_walkPhase = 0.0f;
    Frames(1);
    EXPECT_TRUE(m_hud.m_bossBarShown);
    EXPECT_EQ(m_hud.m_bossHealth, 1500 + 1500 + 8 * 750);
    EXPECT_EQ(m_hud.m_bossMaximum, 9000);

    // The head lies 40 pixels ahead of the body along its heading.
    const Vec2 head = boss.GetHead().GetCentre();
    ASSERT_TRUE(boss.HitTest(head.x, head.y + 20.0f, 1, nullptr, nullptr));
    EXPECT_TRUE(boss.GetHead().IsMarked());
    EXPECT_TRUE(boss.Damage(100, nullptr, 0.0f));
    EXPECT_EQ(boss.GetHead().m_health, 1400);
    EXPECT_FALSE(boss.GetHead().IsMarked());
    EXPECT_EQ(boss.m_health, CEgMonster::kHealth);
    Frames(1);
    EXPECT_EQ(m_hud.m_bossHealth, 9000 - 100);

    // Destroyed, the head hands its guns to the leftovers (which keep the plasma cannon
    // of mode 0, its shots still in flight) and throws off its wreck, which falls through
    // the floor.
    boss.GetHead().m_health = 0;
    const size_t debris = OfType(kTypeDebris).size();
    Frames(1);
    EXPECT_FALSE(boss.GetHead().IsAlive());
    EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u);
    EXPECT_EQ(boss.GetHead().GetLaser(), nullptr);
    EXPECT_EQ(boss.GetHead().GetBasicGun(), nullptr);
    EXPECT_EQ(boss.GetHead().GetPlasma(), nullptr);
    const std::vector<CWorldObject*> pieces = OfType(kTypeDebris);
    EXPECT_EQ(pieces.size(), debris + 4 + 1);
    bool wreck = false;
    for (CWorldObject* piece : pieces)
    {
        auto& d = dynamic_cast<CDebris&>(*piece);
        if (d.m_pSprite == &CEgMonster::Resources().Sprite(CEgMonster::kHeadSprite))
        {
            wreck = true;
            EXPECT_EQ(d.m_verticalTest, 0);
            EXPECT_GE(d.m_velocityY, 0.0f);
        }
    }
    EXPECT_TRUE(wreck);
    EXPECT_EQ(m_hud.m_bossHealth, 9000 - 1500);
}

TEST_F(EgMonsterTest, ThePartsAreTestedInTheirBoxesAtTheBossesAngle)
{
    CEgMonster& boss = AddBoss();
    // Leg 0 sits 17 to the right and 56 ahead at angle 0, turned by -30 degrees, its box
    // reaching 127 along its length; mirrored leg 1 reaches out to the left.
    struct Case
    {
        float angle;
        float x, y; // offsets from the boss
        int part;   // index in hit order, -1 none
    } cases[] = {
        {0.0f, 0.0f, 60.0f, 0},                           // the head
        {0.0f, 17.0f + 60.0f * 0.866f, 56.0f + 30.0f, 1}, // along leg 0
        {0.0f, -17.0f - 60.0f * 0.866f, 56.0f + 30.0f, 2},
        {3.1415925f, 0.0f, -60.0f, 0}, // turned about, the head is behind
        {3.1415925f, -17.0f - 60.0f * 0.866f, -56.0f - 30.0f, 1},
        {0.0f, 0.0f, -200.0f, -1},
    };
    for (const Case& c : cases)
    {
        boss.m_angle = c.angle;
        for (CBossPart* part : boss.GetParts())
        {
            part->Update();
            part->m_hit = 0;
        }
        const bool hit = boss.HitTest(boss.m_x + c.x, boss.m_y + c.y, 1, nullptr, nullptr);
        int marked = -1;
        for (size_t i = 0; i < boss.GetParts().size(); ++i)
            if (boss.GetParts()[i]->IsMarked() && marked < 0)
                marked = static_cast<int>(i);
        EXPECT_EQ(hit, c.part >= 0) << c.angle << " " << c.x << " " << c.y;
        EXPECT_EQ(marked, c.part) << c.angle << " " << c.x << " " << c.y;
    }
}

TEST_F(EgMonsterTest, ItsRecordIsSeventyBytesAfterTheCommonOneInTheLayoutsOrder)
{
    CEgMonster& boss = AddBoss();
    boss.m_mode = 4;
    boss.m_dormant = 0;
    boss.m_modeTimer = 1234.5f;
    boss.m_walkPhase = 42.25f;
    boss.m_homeX = 990.0f;
    boss.m_homeY = 1010.0f;
    boss.m_homeAngle = 0.5f;
    boss.m_health = 1200;
    boss.GetHead().m_health = 900;
    boss.GetLeg(2).m_alive = 0;
    boss.GetLeg(2).m_health = 0;
    boss.GetPod(1).m_health = 10;
    Bytes golden;
    golden.Common(kTypeEgMonster, 1200, kBossX, kBossY, 0.0f, 14, 3)
        .I32(4)
        .U8(0)
        .F32(1234.5f)
        .F32(42.25f)
        .F32(990.0f)
        .F32(1010.0f)
        .F32(0.5f)
        .U8(1)
        .I32(900); // head
    for (int leg = 0; leg < 6; ++leg)
        golden.U8(leg == 2 ? 0 : 1).I32(leg == 2 ? 0 : 750);
    golden.U8(1).I32(750).U8(1).I32(10); // pods
    EXPECT_EQ(golden.Size(), 36u + 70u);
    EXPECT_EQ(Saved(boss), golden.Get());

    bool whole = false;
    auto loaded = Loaded(kTypeEgMonster, golden.Get(), &whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(whole);
    auto& back = dynamic_cast<CEgMonster&>(*loaded);
    EXPECT_EQ(back.m_mode, 4);
    EXPECT_EQ(back.m_dormant, 0);
    EXPECT_FALSE(back.GetLeg(2).IsAlive());
    EXPECT_EQ(back.GetPod(1).m_health, 10);
    EXPECT_EQ(Saved(back), golden.Get());
}

TEST_F(EgMonsterTest, HostileRecordsFailToLoad)
{
    const auto record = [](int32_t mode, float homeX, float phase, int32_t headHealth)
    {
        Bytes b;
        b.Common(kTypeEgMonster, 1500, kBossX, kBossY, 0.0f, 14, 3)
            .I32(mode)
            .U8(1)
            .F32(0.0f)
            .F32(phase)
            .F32(homeX)
            .F32(kBossY)
            .F32(0.0f)
            .U8(1)
            .I32(headHealth);
        for (int i = 0; i < 8; ++i)
            b.U8(1).I32(750);
        return b.Get();
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"mode 7", record(7, kBossX, 0.0f, 1500)},
        {"mode -1", record(-1, kBossX, 0.0f, 1500)},
        {"NaN home", record(0, kNaN, 0.0f, 1500)},
        {"infinite walk phase", record(0, kBossX, std::numeric_limits<float>::infinity(), 1500)},
        {"indestructible head", record(0, kBossX, 0.0f, -1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loaded(kTypeEgMonster, c.bytes), nullptr) << c.what;
    const std::vector<uint8_t> whole = record(6, kBossX, 0.0f, 1500);
    ASSERT_NE(Loaded(kTypeEgMonster, whole), nullptr);
    for (size_t cut = 1; cut <= 70; cut += 3)
        EXPECT_EQ(Loaded(kTypeEgMonster, std::vector<uint8_t>(whole.begin(), whole.end() - cut)), nullptr)
            << cut;
}

TEST_F(EgMonsterTest, DestroyingTheBodyCompletesTheLevel)
{
    AddShip(kBossX, kBossY - 300.0f);
    CEgMonster& boss = AddBoss();
    BreakAllParts(boss);
    Frames(1);
    ASSERT_FALSE(boss.AnyPartAlive());
    EXPECT_FALSE(m_level.m_completed);
    const int32_t score = m_level.m_levelScore;

    // The last blow lands on the body as the level routes a shot.
    Vec2 out{};
    ASSERT_TRUE(boss.HitTest(boss.m_x, boss.m_y, 1, &out, nullptr));
    EXPECT_TRUE(boss.Damage(CEgMonster::kHealth, nullptr, 0.0f));
    EXPECT_EQ(boss.m_health, 0);
    Frames(1);
    EXPECT_FALSE(InLevel(&boss));
    EXPECT_TRUE(m_level.m_completed);
    ASSERT_NE(m_hud.m_bigMessageText.Get(), nullptr);
    EXPECT_STREQ(m_hud.m_bigMessageText.Get(), " Level Completed! ");
    EXPECT_EQ(m_level.m_levelScore, score + 3500);
    EXPECT_EQ(OfType(kTypeHeavyExplosion).size(), 10u);
    const std::vector<CWorldObject*> items = OfType(kTypeItem);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(dynamic_cast<CItem&>(*items[0]).m_kind, 14u);
    EXPECT_EQ(dynamic_cast<CItem&>(*items[0]).m_amount, 3);
}

TEST_F(EgMonsterTest, TheNetIsSceneryThatNothingHits)
{
    auto& net = Place<CEgMonsterNet>(kTypeEgMonsterNet, kBossX, kBossY);
    EXPECT_EQ(net.m_health, -1);
    EXPECT_EQ(net.GetTeam(), 2);
    EXPECT_FALSE(net.HitTest(kBossX, kBossY, 50, nullptr, nullptr));
    const std::vector<uint8_t> bytes = Saved(net);
    EXPECT_EQ(bytes.size(), 36u);
}
} // namespace
