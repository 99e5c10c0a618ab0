// The Space monster in a real level: its sleep and its 15-state cycle with the slams
// against a wall to its left, the tentacles cut from the hand inwards, the deadly touch
// of a segment, the shield of the head and turbines over the body, the boss bar, the
// attacks of each state, its record built by hand from the layout and hostile records,
// and its death ending the level.
#include "game/enemies/space/SpMonster.h"
#include "engine/core/FloatToInt.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/Item.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"
#include "tests/game/enemies/walkers/WalkerTestSupport.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using walkertest::Bytes;
using walkertest::Ship;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFacingLeft = -1.5707963f;
constexpr float kBossX = 1200.0f;
constexpr float kBossY = 1000.0f;
constexpr int32_t kWallRight = 640; // the map is solid left of this

// What the turbines launch, standing in for the rocket classes: it only stays where it
// was put.
class Projectile : public CWorldObject
{
public:
    explicit Projectile(int32_t type) : m_type(type) {}
    int32_t GetType() override { return m_type; }
    int32_t GetList() override { return 0; }
    void Update() override {}

private:
    int32_t m_type;
};

CWorldObject* WithProjectiles(int32_t type)
{
    if (type == kTypeRocket || type == kTypeHeatSeekingNukes)
        return new Projectile(type);
    return CreateWorldObject(type);
}

class SpMonsterTest : public walkertest::WalkerFixture
{
protected:
    void SetUp() override
    {
        WalkerFixture::SetUp();
        // The monster's own pictures in a pack of their own.
        tools::ArtPackWriter writer;
        for (const char* name : CSpMonster::Resources().SpriteNames())
            EXPECT_TRUE(writer.Add(effecttest::MakeSprite(name, 16, 1, 10, true)));
        const std::string path = dir.File("spmonster.mvt");
        EXPECT_TRUE(writer.Write(path));
        ASSERT_TRUE(m_app->m_artPack.Open(path.c_str(), "rb"));
        CSpMonster::LoadSprites();
    }
    void TearDown() override
    {
        m_level.Clear();
        CSpMonster::UnloadResources();
        WalkerFixture::TearDown();
    }

    // The monster facing left, towards the wall.
    CSpMonster& AddBoss(float angle = kFacingLeft)
    {
        return Place<CSpMonster>(kTypeSpMonster, kBossX, kBossY, angle);
    }
    // Wakes the boss with the ship beside it, then sends the ship far off, out of the
    // arms' reach.
    Ship& Wake(CSpMonster& boss)
    {
        Ship& ship = AddShip(boss.m_x + 300.0f, boss.m_y);
        Frames(1);
        EXPECT_TRUE(boss.IsAwake());
        ship.m_x = 1950.0f;
        ship.m_y = 100.0f;
        return ship;
    }
    static void CutArm(CSpMonsterArm& arm)
    {
        for (CSpMonsterArm::SSegment& segment : arm.m_segments)
            segment.alive = 0;
        arm.m_outermost = -1;
    }
    void WallLeft()
    {
        ASSERT_TRUE(SetSolid([](int32_t x, int32_t) { return x < kWallRight; }));
    }
    // Marks the arm's segment i as the level's shot routing does, and deals amount to the boss.
    static void Shoot(CSpMonster& boss, CSpMonsterArm& arm, int32_t i, int32_t amount)
    {
        const CSpMonsterArm::SSegment& segment = arm.m_segments[static_cast<size_t>(i)];
        Vec2 out{};
        ASSERT_TRUE(arm.HitTest(segment.x, segment.y, 0, &out, nullptr)) << i;
        arm.m_lastHit = i; // the first living segment within reach may be a neighbour
        boss.Damage(amount, &out, 0.0f);
    }
};

TEST_F(SpMonsterTest, ItSleepsUntilTheShipComesWithin500PixelsAndThenShowsTheWholeBossBar)
{
    CSpMonster& boss = AddBoss(0.0f);
    // The dormant body rests at the start of its hover ellipse.
    Ship& ship = AddShip(boss.m_x + 50.0f + 500.5f, boss.m_y);
    Frames(50);
    EXPECT_FALSE(boss.IsAwake());
    EXPECT_EQ(boss.GetState(), 0);
    EXPECT_FLOAT_EQ(boss.GetStateTimer(), 0.0f);
    EXPECT_FLOAT_EQ(boss.m_hoverPhase, 0.0f);
    EXPECT_FLOAT_EQ(boss.m_x, kBossX + 50.0f);
    EXPECT_FALSE(m_hud.m_bossBarShown);

    ship.m_x = boss.m_x + 500.0f;
    Frames(1);
    EXPECT_TRUE(boss.IsAwake());
    EXPECT_TRUE(m_hud.m_bossBarShown);
    EXPECT_EQ(m_hud.m_bossHealth, 11550);
    EXPECT_EQ(m_hud.m_bossMaximum, 11550);
    EXPECT_FLOAT_EQ(boss.GetStateTimer(), 20.0f);
    // Once awake it stays awake, wherever the ship goes.
    ship.m_x = 1950.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(boss.GetStateTimer(), 220.0f);
}

TEST_F(SpMonsterTest, TheCycleRunsItsTimedStatesAndWaitsForEachHandToMeetTheWall)
{
    WallLeft();
    CSpMonster& boss = AddBoss();
    Wake(boss);
    std::vector<std::pair<int32_t, int32_t>> starts{{0, 1}}; // (state, frame it began)
    int32_t frame = 1;
    while (starts.size() < 17 && frame < 6000)
    {
        const int32_t before = boss.GetState();
        Frames(1);
        ++frame;
        if (boss.GetState() == before)
            continue;
        starts.emplace_back(boss.GetState(), frame);
        if (before == 11 || before == 12)
        {
            // The slam ends in the frame whose hand probe, 20 pixels left of the hand, first
            // lies in the wall; the hand reaches 10 pixels a frame.
            const int32_t side = before - 11;
            const CSpMonsterArm::SSegment& hand = boss.m_arms[side].HandSegment();
            EXPECT_LT(TruncateToInt(hand.x - 20.0f), kWallRight) << before;
            EXPECT_GE(hand.x - 20.0f, kWallRight - 12.0f) << before;
            EXPECT_GT(m_level.m_shakeX, 20.0f) << before;
            EXPECT_FLOAT_EQ(boss.m_savedHandX[side], boss.m_arms[side].m_handX);
        }
    }
    ASSERT_EQ(starts.size(), 17u);
    // A timed state ends in the frame after its timer passed its length: 3000 ms states
    // last 151 frames of 20 ms, the laser state 301.
    const std::pair<int32_t, int32_t> timed[] = {
        {0, 1},    {1, 152},   {2, 303},   {3, 604}, {4, 755}, {5, 906}, {6, 1057}, {7, 1208}, {8, 1359},
        {9, 1510}, {10, 1661}, {11, 1812}, {12, -1}, {13, -1}, {14, -1}, {0, -1},   {1, -1}};
    for (size_t i = 0; i < starts.size(); ++i)
    {
        EXPECT_EQ(starts[i].first, timed[i].first) << i;
        if (timed[i].second > 0)
        {
            EXPECT_EQ(starts[i].second, timed[i].second) << i;
        }
    }
    // Each slam takes some reaching; the states after them are timed again.
    EXPECT_GT(starts[12].second - starts[11].second, 5);
    EXPECT_GT(starts[13].second - starts[12].second, 5);
    // A slam ends after its frame's timer has grown: the state after it starts at 0 and
    // waits one frame more than a timed state's successor.
    EXPECT_EQ(starts[14].second - starts[13].second, 152);
    EXPECT_EQ(starts[15].second - starts[14].second, 151);
    EXPECT_EQ(starts[16].second - starts[15].second, 151);
}

TEST_F(SpMonsterTest, TheHandsFollowEachStatesPoseLeftArmFirst)
{
    CSpMonster& boss = AddBoss(0.0f);
    Wake(boss);
    struct Case
    {
        int32_t state;
        float timer; // before the frame; it grows by 20
        float handX;
        float handY; // the right arm's; the left arm's is its negative
        float leftTurn;
    } cases[] = {
        {1, 1480.0f, -175.0f, 112.5f, 0.0f},      // halfway out
        {4, 1480.0f, -175.0f, 112.5f, 0.0f},      // halfway back
        {5, 730.0f, -100.0f, 75.0f, -1.5707963f}, // a quarter: the hands turn
        {6, 1480.0f, 0.0f, 425.0f, -1.5707963f},  // round the top of the sweep
        {10, 2980.0f, -100.0f, 150.0f, 0.0f},     // as in state 1
    };
    for (const Case& c : cases)
    {
        boss.m_mode = c.state;
        boss.m_modeTimer = c.timer;
        for (CSpMonsterArm& arm : boss.m_arms)
            arm.m_handTurn = 0.0f;
        Frames(1);
        SCOPED_TRACE(c.state);
        EXPECT_NEAR(boss.m_arms[0].m_handX, c.handX, 1e-3);
        EXPECT_NEAR(boss.m_arms[1].m_handX, c.handX, 1e-3);
        EXPECT_NEAR(boss.m_arms[0].m_handY, -c.handY, 1e-3);
        EXPECT_NEAR(boss.m_arms[1].m_handY, c.handY, 1e-3);
        EXPECT_NEAR(boss.m_arms[0].m_handTurn, c.leftTurn, 1e-4);
        EXPECT_NEAR(boss.m_arms[1].m_handTurn, -c.leftTurn, 1e-4);
    }
    // State 14 brings each hand back from where it met the wall.
    boss.m_savedHandX[0] = -600.0f;
    boss.m_savedHandX[1] = -500.0f;
    boss.m_mode = 14;
    boss.m_modeTimer = 1480.0f;
    Frames(1);
    EXPECT_NEAR(boss.m_arms[0].m_handX, -425.0f, 1e-3);
    EXPECT_NEAR(boss.m_arms[1].m_handX, -375.0f, 1e-3);
    EXPECT_NEAR(boss.m_arms[0].m_handY, -112.5f, 1e-3);
}

TEST_F(SpMonsterTest, ASpentArmStillEndsItsSlamAtTheWallButSilently)
{
    for (const bool whole : {true, false})
    {
        SCOPED_TRACE(whole);
        leveltest::RemoveAllObjects(m_level);
        WallLeft();
        m_level.m_shakeX = 0.0f;
        CSpMonster& boss = AddBoss();
        Wake(boss);
        if (!whole)
            CutArm(boss.m_arms[0]);
        boss.m_mode = 11;
        boss.m_modeTimer = 0.0f;
        int32_t frames = 0;
        while (boss.GetState() == 11 && frames < 500)
        {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(boss.GetState(), 12);
        EXPECT_LT(frames, 500);
        EXPECT_EQ(m_level.m_shakeX > 20.0f, whole);
        // The left arm's wave stood still while it reached.
        EXPECT_FLOAT_EQ(boss.m_arms[0].m_wavePhase, -1.57079f);
    }
}

TEST_F(SpMonsterTest, ATentacleIsCutFromTheHandInwardsOneSegmentAtATime)
{
    CSpMonster& boss = AddBoss(0.0f);
    Frames(1); // lays the segments
    CSpMonsterArm& arm = boss.m_arms[1];
    struct Step
    {
        int32_t segment, amount;
        int32_t outermostAfter;
        int32_t healthAfter; // of the segment hit
        int32_t score;       // the level's, from the start
        bool flash;
    } steps[] = {
        {20, 1000, 39, 25, 0, false},  // an inner segment absorbs the shot
        {38, 1000, 39, 25, 0, false},  // so does the one next to the hand
        {39, 299, 39, 1, 0, true},     // the hand takes it
        {39, 1, 39, 0, 0, true},       // at exactly 0 it still holds
        {39, 1, 38, 0, 50, true},      // below 0 it is cut off
        {38, 25, 38, 0, 50, true},     // the next one in, 25 to 0
        {38, 1, 37, 0, 100, true},     // and off
        {36, 500, 37, 25, 100, false}, // the new outermost is 37
        {37, 5000, 36, 0, 150, true},  // one blow cuts one segment only
        {36, 0, 36, 25, 150, true},    // a contact flashes without harm
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << s.segment << " takes " << s.amount);
        arm.m_hitFlash = 0.0f;
        Shoot(boss, arm, s.segment, s.amount);
        EXPECT_FALSE(arm.IsMarked());
        EXPECT_EQ(arm.m_outermost, s.outermostAfter);
        EXPECT_EQ(arm.m_segments[static_cast<size_t>(s.segment)].health, s.healthAfter);
        EXPECT_EQ(m_level.m_levelScore, s.score);
        EXPECT_EQ(arm.m_hitFlash > 0.0f, s.flash);
    }
    // The part itself is untouched, and the cut segments are gone from the tests.
    EXPECT_EQ(arm.m_health, CSpMonsterArm::kPartHealth);
    EXPECT_TRUE(arm.IsAlive());
    EXPECT_EQ(boss.m_health, CSpMonster::kHealth);
    const CSpMonsterArm::SSegment& cut = arm.m_segments[39];
    EXPECT_EQ(cut.alive, 0);
    // A probe that reaches one pixel finds a living segment where it lies, a cut one no more.
    EXPECT_FALSE(arm.HitTest(cut.x, cut.y, 1 - CSpMonsterArm::kSegmentReach, nullptr, nullptr));
    EXPECT_TRUE(arm.HitTest(arm.m_segments[30].x, arm.m_segments[30].y, 1 - CSpMonsterArm::kSegmentReach,
                            nullptr, nullptr));
    // Each cut segment left an explosion, its wreck and a "50" where it was.
    EXPECT_EQ(OfType(kTypeMediumExplosion).size(), 3u);
    EXPECT_EQ(OfType(kTypeDebris).size(), 3u);
    const std::vector<CWorldObject*> popUps = OfType(kTypeScoreEarnedObject);
    ASSERT_EQ(popUps.size(), 3u);
    EXPECT_STREQ(dynamic_cast<CScoreEarnedObject&>(*popUps[0]).GetText(), "50");
}

TEST_F(SpMonsterTest, ASegmentsTouchKillsTheShipWhateverItsShieldUnlessItIsInvulnerable)
{
    CSpMonster& boss = AddBoss(0.0f);
    Frames(1);
    // One segment alone, so that the reach is its own.
    CSpMonsterArm& arm = boss.m_arms[0];
    for (CSpMonsterArm::SSegment& segment : arm.m_segments)
        segment.alive = 0;
    const CSpMonsterArm::SSegment& segment = arm.m_segments[10];
    arm.m_segments[10].alive = 1;
    struct Case
    {
        float invulnerability;
        int32_t shield;
        float distance; // across from the segment; the ship's radius is 25
        bool touches, dies;
    } cases[] = {
        {0.0f, 0, 39.5f, true, true},  {0.0f, 250, 39.5f, true, true},    {0.5f, 250, 20.0f, true, true},
        {1.0f, 0, 20.0f, true, false}, {5000.0f, 250, 0.0f, true, false}, {0.0f, 250, 40.5f, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.invulnerability << " ms, shield " << c.shield << ", " << c.distance);
        Ship& ship = AddShip(segment.x + c.distance, segment.y);
        ship.m_invulnerability = c.invulnerability;
        ship.m_shield = c.shield;
        Vec2 out{};
        EXPECT_EQ(boss.HitTest(ship.m_x, ship.m_y, 25, &out, &ship), c.touches);
        EXPECT_EQ(ship.m_health == 0, c.dies);
        EXPECT_EQ(ship.m_shield, c.dies ? 0 : c.shield);
        if (c.touches)
        {
            EXPECT_FLOAT_EQ(out.x, segment.x);
            EXPECT_EQ(arm.m_lastHit, 10);
        }
        boss.Damage(0, &out, 0.0f);
        m_level.RemoveObject(&ship);
    }
    // Any other object that touches a segment is only told so.
    weapontest::Target other(0, segment.x, segment.y);
    EXPECT_TRUE(boss.HitTest(other.m_x, other.m_y, 5, nullptr, &other));
    EXPECT_EQ(other.m_health, 1000);
}

TEST_F(SpMonsterTest, TheHeadAndTurbinesShieldTheBodyFromShotsButNotFromTheShip)
{
    CSpMonster& boss = AddBoss(0.0f);
    Frames(1);
    // Far up the tail: inside the body's box, clear of every part.
    const float x = boss.m_x;
    const float y = boss.m_y - 150.0f;
    Ship& ship = AddShip(x, y);
    ship.m_invulnerability = 10000.0f;
    struct Case
    {
        bool head, leftTurbine, rightTurbine;
        bool shotHits;
    } cases[] = {
        {true, true, true, false},   {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.head << c.leftTurbine << c.rightTurbine);
        boss.m_head.m_alive = c.head ? 1 : 0;
        boss.m_turbines[0].m_alive = c.leftTurbine ? 1 : 0;
        boss.m_turbines[1].m_alive = c.rightTurbine ? 1 : 0;
        EXPECT_EQ(boss.HitTest(x, y, 3, nullptr, nullptr), c.shotHits);
        Vec2 out{};
        EXPECT_TRUE(boss.HitTest(x + 60.0f, y, 25, &out, &ship)); // (x - r, y) touches
        EXPECT_FLOAT_EQ(out.x, x + 35.0f);
        // The box is the body's: beside it nothing is hit.
        EXPECT_FALSE(boss.HitTest(x + 38.0f, y, 0, nullptr, &ship));
        EXPECT_FALSE(boss.HitTest(x, y - 181.0f, 0, nullptr, &ship));
    }
}

TEST_F(SpMonsterTest, ShotsAreRoutedToThePartTheyHitAndTheBossBarSumsWhatLives)
{
    CSpMonster& boss = AddBoss(0.0f);
    Wake(boss);
    const Vec2 head = boss.m_head.GetCentre();
    const Vec2 turbine = boss.m_turbines[0].GetCentre();
    struct Case
    {
        Vec2 at;
        CBossPart* part;
    } cases[] = {
        {{head.x, head.y + 40.0f}, &boss.m_head},
        {{turbine.x + 40.0f, turbine.y - 20.0f}, &boss.m_turbines[0]},
    };
    for (const Case& c : cases)
    {
        const int32_t before = c.part->m_health;
        ASSERT_TRUE(boss.HitTest(c.at.x, c.at.y, 0, nullptr, nullptr));
        EXPECT_TRUE(c.part->IsMarked());
        boss.Damage(100, nullptr, 0.0f);
        EXPECT_EQ(c.part->m_health, before - 100);
    }
    EXPECT_EQ(boss.m_health, CSpMonster::kHealth);
    CutArm(boss.m_arms[1]);
    Frames(1);
    EXPECT_EQ(m_hud.m_bossHealth, 11550 - 200 - 1275);
    // The turbines' wrecks stay out of the sum, and the bar is empty once the body is.
    boss.m_turbines[0].m_health = 0;
    Frames(1);
    EXPECT_FALSE(boss.m_turbines[0].IsAlive());
    EXPECT_EQ(m_hud.m_bossHealth, 11550 - 200 - 1275 - 1400);
    EXPECT_EQ(OfType(kTypeDebris).size(), 4u + 1u); // the burst and the wreck
}

TEST_F(SpMonsterTest, EachStateFiresItsOwnWeaponsFromTheirParts)
{
    CSpMonster& boss = AddBoss();
    Wake(boss);
    struct Case
    {
        int32_t state;
        bool lasers, pulser, cannon;
        size_t mines; // after the whole state
    } cases[] = {
        {0, false, false, false, 0}, {2, true, false, false, 0}, {5, false, false, false, 12},
        {8, false, true, false, 0},  {9, false, false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        for (CWorldObject* mine : OfType(kTypeExploderMine))
            m_level.RemoveObject(mine);
        boss.m_mode = c.state;
        boss.m_modeTimer = 0.0f;
        boss.m_head.m_pSonicPulser->SetFireState(CWeapon::kReady);
        boss.m_head.m_pProtonCannon->SetFireState(CWeapon::kReady);
        for (CSpMonsterArm& arm : boss.m_arms)
            arm.m_pLaser->SetFireState(CWeapon::kReady);
        Frames(1);
        for (const CSpMonsterArm& arm : boss.m_arms)
            EXPECT_EQ(arm.m_pLaser->m_fireState != CWeapon::kReady, c.lasers);
        EXPECT_EQ(boss.m_head.m_pSonicPulser->m_fireState != CWeapon::kReady, c.pulser);
        EXPECT_EQ(boss.m_head.m_pProtonCannon->m_fireState != CWeapon::kReady, c.cannon);
        Frames(150);
        const std::vector<CWorldObject*> mines = OfType(kTypeExploderMine);
        EXPECT_EQ(mines.size(), c.mines);
        for (CWorldObject* object : mines)
        {
            auto& mine = dynamic_cast<CExploderMine&>(*object);
            ASSERT_TRUE(mine.m_selfArming.has_value());
            EXPECT_LE(*mine.m_selfArming, 10000.0f);
            EXPECT_GT(*mine.m_selfArming, 9000.0f);
        }
    }
    // The laser runs from the hand, not from the body.
    const CSpMonsterArm& arm = boss.m_arms[0];
    EXPECT_FLOAT_EQ(arm.m_pLaser->OwnerX(), arm.HandSegment().x);
    EXPECT_FLOAT_EQ(arm.m_pLaser->OwnerY(), arm.HandSegment().y);
    EXPECT_NE(arm.m_pLaser->OwnerX(), boss.m_x);
}

TEST_F(SpMonsterTest, LivingTurbinesLaunchNukesAndRocketPairsAtTheirPace)
{
    m_level.SetObjectFactory(&WithProjectiles);
    CSpMonster& boss = AddBoss();
    Wake(boss);
    struct Case
    {
        int32_t state;
        bool rightTurbineAlive;
        int32_t type;
        size_t launched; // over the whole state
    } cases[] = {
        {3, true, kTypeHeatSeekingNukes, 2 * 4}, // at 0, 800, 1600 and 2400 ms
        {6, true, kTypeRocket, 2 * 2 * 8},       // a pair every 400 ms
        {6, false, kTypeRocket, 2 * 8},
        {7, true, kTypeRocket, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        for (CWorldObject* object : OfType(c.type))
            m_level.RemoveObject(object);
        boss.m_turbines[1].m_alive = c.rightTurbineAlive ? 1 : 0;
        for (CSpMonsterTurbine& turbine : boss.m_turbines)
            turbine.m_launchCountdown = 0.0f;
        boss.m_mode = c.state;
        boss.m_modeTimer = 0.0f;
        // The turbines launch before the body moves on in the frame.
        const Vec2 at = boss.m_turbines[c.rightTurbineAlive ? 1 : 0].LaunchPoint();
        Frames(1);
        if (c.launched > 0)
        {
            // Added at the end of the list, heading out of the monster's face.
            std::vector<CWorldObject*> list = leveltest::ListObjects(m_level, 0);
            ASSERT_EQ(list.back()->GetType(), c.type);
            EXPECT_NEAR(list.back()->m_angle, kFacingLeft + 3.1415925f, 1e-5);
            EXPECT_FLOAT_EQ(list.back()->m_x, at.x);
            EXPECT_NEAR(list.back()->m_y, at.y + (c.type == kTypeRocket ? 15.0f : 0.0f), 1e-3);
        }
        Frames(150);
        EXPECT_EQ(OfType(c.type).size(), c.launched);
    }
    // Facing left, the left turbine launches from 80 behind the boss's centre and 78 up.
    const Vec2 left = boss.m_turbines[0].LaunchPoint();
    EXPECT_NEAR(left.x, boss.m_x - 80.0f, 1e-3);
    EXPECT_NEAR(left.y, boss.m_y - 78.0f, 1e-3);
    m_level.SetObjectFactory(&CreateWorldObject);
}

TEST_F(SpMonsterTest, ItsNukesAndRocketsFlyForItsSideAndSpareIt)
{
    CSpMonster& boss = AddBoss();
    Wake(boss);
    for (const int32_t state : {3, 6})
    {
        SCOPED_TRACE(state);
        boss.m_mode = state;
        boss.m_modeTimer = 0.0f;
        for (CSpMonsterTurbine& turbine : boss.m_turbines)
            turbine.m_launchCountdown = 0.0f;
        Frames(1);
        const std::vector<CWorldObject*> launched = OfType(state == 3 ? kTypeHeatSeekingNukes : kTypeRocket);
        ASSERT_EQ(launched.size(), state == 3 ? 2u : 4u);
        for (CWorldObject* object : launched)
        {
            auto& rocket = dynamic_cast<CRocket&>(*object);
            EXPECT_EQ(rocket.GetTeam(), 1);
            EXPECT_EQ(rocket.GetShooter(), &boss);
            if (auto* nuke = dynamic_cast<CHeatSeekingNukes*>(object))
            {
                EXPECT_FLOAT_EQ(nuke->m_dragFactor, 4.0f);
                EXPECT_FLOAT_EQ(nuke->m_turnFactor, 0.001f);
            }
        }
    }
}

TEST_F(SpMonsterTest, ASpentArmNeitherFiresNorDropsMines)
{
    CSpMonster& boss = AddBoss();
    Wake(boss);
    CutArm(boss.m_arms[0]);
    for (const int32_t state : {2, 5})
    {
        SCOPED_TRACE(state);
        boss.m_mode = state;
        boss.m_modeTimer = 0.0f;
        boss.m_arms[0].m_pLaser->SetFireState(CWeapon::kReady);
        Frames(150);
        EXPECT_EQ(boss.m_arms[0].m_pLaser->m_fireState, CWeapon::kReady);
    }
    EXPECT_EQ(OfType(kTypeExploderMine).size(), 6u); // the right arm's alone
}

TEST_F(SpMonsterTest, ItsRecordIs1730BytesAfterTheCommonOneInTheLayoutsOrder)
{
    CSpMonster& boss = AddBoss(0.25f);
    boss.m_mode = 12;
    boss.m_dormant = 0;
    boss.m_modeTimer = 1500.5f;
    boss.m_hoverPhase = 3.25f;
    boss.m_homeX = 1190.0f;
    boss.m_homeY = 990.0f;
    boss.m_homeAngle = -1.5f;
    boss.m_savedHandX[0] = -420.0f;
    boss.m_savedHandX[1] = -390.5f;
    boss.m_health = 2900;
    boss.m_head.m_health = 2500;
    boss.m_turbines[0].m_alive = 0;
    boss.m_turbines[0].m_health = 0;
    boss.m_turbines[1].m_launchCountdown = 250.0f;
    for (int side = 0; side < 2; ++side)
    {
        CSpMonsterArm& arm = boss.m_arms[side];
        arm.m_wavePhase = 0.75f + side;
        arm.m_handX = -300.0f;
        arm.m_handY = side == 0 ? -80.0f : 80.0f;
        arm.m_handTurn = 0.5f;
        arm.m_handAngle = 2.0f;
        arm.m_mineTimer = 120.0f;
        for (int i = 0; i < CSpMonsterArm::kSegments; ++i)
        {
            CSpMonsterArm::SSegment& segment = arm.m_segments[static_cast<size_t>(i)];
            segment.x = 1000.0f + i;
            segment.y = 900.0f + 2.0f * i + side;
            segment.angle = 0.125f * i;
        }
    }
    boss.m_arms[0].m_outermost = 37;
    boss.m_arms[0].m_segments[39].alive = 0;
    boss.m_arms[0].m_segments[39].health = 0;
    boss.m_arms[0].m_segments[38].alive = 0;
    boss.m_arms[0].m_segments[38].health = 0;
    boss.m_arms[0].m_segments[37].health = 10;

    Bytes golden;
    golden.Common(kTypeSpMonster, 2900, kBossX, kBossY, 0.25f, 14, 3)
        .I32(12)
        .U8(0)
        .F32(1500.5f)
        .F32(3.25f)
        .F32(1190.0f)
        .F32(990.0f)
        .F32(-1.5f)
        .F32(-420.0f)
        .F32(-390.5f)
        .U8(1)
        .I32(2500); // head
    for (int side = 0; side < 2; ++side)
    {
        golden.U8(1)
            .I32(1500)
            .F32(0.75f + side)
            .F32(-300.0f)
            .F32(side == 0 ? -80.0f : 80.0f)
            .F32(0.5f)
            .F32(2.0f)
            .F32(side == 0 ? 3.1415925f : 0.0f)
            .I32(side == 0 ? 37 : 39)
            .F32(120.0f);
        for (int i = 0; i < 40; ++i)
        {
            const bool cut = side == 0 && i >= 38;
            const int32_t health = cut ? 0 : (side == 0 && i == 37 ? 10 : (i == 39 ? 300 : 25));
            golden.U8(i == 39 ? 1 : 0)
                .U8(cut ? 0 : 1)
                .U8(0)
                .U8(0)
                .F32(1000.0f + i)
                .F32(900.0f + 2.0f * i + side)
                .F32(0.125f * i)
                .I32(health);
        }
    }
    golden.U8(0).I32(0).F32(0.0f).U8(1).I32(1500).F32(250.0f); // turbines
    EXPECT_EQ(golden.Size(), 36u + 1730u);
    EXPECT_EQ(Saved(boss), golden.Get());

    bool whole = false;
    auto loaded = Loaded(kTypeSpMonster, golden.Get(), &whole);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(whole);
    auto& back = dynamic_cast<CSpMonster&>(*loaded);
    EXPECT_EQ(back.GetState(), 12);
    EXPECT_FALSE(back.m_turbines[0].IsAlive());
    EXPECT_EQ(back.m_arms[0].m_outermost, 37);
    EXPECT_EQ(back.m_arms[0].m_segments[37].health, 10);
    EXPECT_EQ(Saved(back), golden.Get());

    // The padding is ignored when read; a loaded arm keeps its pose through Init.
    std::vector<uint8_t> padded = golden.Get();
    const size_t firstPad = 36 + 38 + 37 + 2;
    padded[firstPad] = 0xAB;
    padded[firstPad + 1] = 0xCD;
    auto read = Loaded(kTypeSpMonster, padded);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Saved(*read), golden.Get());
    read->Init();
    EXPECT_FLOAT_EQ(dynamic_cast<CSpMonster&>(*read).m_arms[1].m_handX, -300.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<CSpMonster&>(*read).m_arms[1].m_wavePhase, 1.75f);
}

TEST_F(SpMonsterTest, AFreshRecordTakesItsHomeAndRestingPoseFromInit)
{
    std::unique_ptr<CWorldObject> made(CreateWorldObject(kTypeSpMonster));
    made->m_x = 700.0f;
    made->m_y = 600.0f;
    const std::vector<uint8_t> fresh = Saved(*made);
    ASSERT_EQ(fresh.size(), 36u + 1730u);
    auto loaded = Loaded(kTypeSpMonster, fresh);
    ASSERT_NE(loaded, nullptr);
    auto& boss = dynamic_cast<CSpMonster&>(*loaded);
    EXPECT_TRUE(boss.m_dormant);
    EXPECT_EQ(boss.m_arms[0].m_outermost, 39);
    m_level.AddObject(loaded.release(), false);
    boss.Init();
    EXPECT_FLOAT_EQ(boss.m_homeX, 700.0f);
    EXPECT_FLOAT_EQ(boss.m_homeY, 600.0f);
    for (int side = 0; side < 2; ++side)
    {
        EXPECT_FLOAT_EQ(boss.m_arms[side].m_handX, -250.0f);
        EXPECT_FLOAT_EQ(boss.m_arms[side].m_handY, side == 0 ? -75.0f : 75.0f);
        EXPECT_FLOAT_EQ(boss.m_arms[side].m_rootAngle, side == 0 ? 3.1415925f : 0.0f);
        EXPECT_LE(std::fabs(boss.m_arms[side].m_wavePhase), 1.5707963f);
        EXPECT_EQ(boss.m_arms[side].m_side, side);
    }
    EXPECT_EQ(boss.m_turbines[1].m_side, 1);
}

TEST_F(SpMonsterTest, HostileRecordsFailToLoad)
{
    CSpMonster& boss = AddBoss();
    const std::vector<uint8_t> good = Saved(boss);
    ASSERT_NE(Loaded(kTypeSpMonster, good), nullptr);
    const auto f32 = [](float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return std::vector<uint8_t>{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                    static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    };
    const auto i32 = [&](int32_t v)
    {
        std::vector<uint8_t> b = f32(0.0f);
        for (int i = 0; i < 4; ++i)
            b[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    // Offsets in the whole record, the type word included.
    constexpr size_t kCommon = 36;
    constexpr size_t kLeftArm = kCommon + 38;
    constexpr size_t kFirstSegment = kLeftArm + 37;
    struct Case
    {
        const char* what;
        size_t at;
        std::vector<uint8_t> value;
    } cases[] = {
        {"state 15", kCommon, i32(15)},
        {"state -1", kCommon, i32(-1)},
        {"NaN x", 16, f32(kNaN)},
        {"negative state timer", kCommon + 5, f32(-1.0f)},
        {"infinite hover phase", kCommon + 9, f32(kInf)},
        {"NaN home x", kCommon + 13, f32(kNaN)},
        {"far home y", kCommon + 17, f32(1.0e30f)},
        {"NaN saved hand", kCommon + 25, f32(kNaN)},
        {"indestructible head", kCommon + 34, i32(-1)},
        {"NaN wave", kLeftArm + 5, f32(kNaN)},
        {"far hand x", kLeftArm + 9, f32(-3.0e38f)},
        {"outermost 40", kLeftArm + 29, i32(40)},
        {"outermost -2", kLeftArm + 29, i32(-2)},
        {"NaN mine timer", kLeftArm + 33, f32(kNaN)},
        {"NaN segment x", kFirstSegment + 4, f32(kNaN)},
        {"negative segment health", kFirstSegment + 16, i32(-5)},
        {"NaN turbine countdown", good.size() - 4, f32(kNaN)},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(Loaded(kTypeSpMonster, bytes), nullptr) << c.what;
    }
    for (size_t cut = 1; cut <= 1730; cut += 97)
        EXPECT_EQ(Loaded(kTypeSpMonster, std::vector<uint8_t>(good.begin(), good.end() - cut)), nullptr)
            << cut;
}

TEST_F(SpMonsterTest, DestroyingTheBodyCompletesTheLevel)
{
    CSpMonster& boss = AddBoss(0.0f);
    Wake(boss);
    boss.m_head.m_health = 0;
    boss.m_turbines[0].m_health = 0;
    boss.m_turbines[1].m_health = 0;
    Frames(1);
    EXPECT_EQ(boss.m_head.m_pSonicPulser, nullptr); // handed to the leftovers holder
    EXPECT_FALSE(m_level.m_completed);
    const int32_t score = m_level.m_levelScore;

    ASSERT_TRUE(boss.HitTest(boss.m_x, boss.m_y - 150.0f, 1, nullptr, nullptr));
    EXPECT_TRUE(boss.Damage(CSpMonster::kHealth, nullptr, 0.0f));
    Frames(1);
    EXPECT_FALSE(InLevel(&boss));
    EXPECT_TRUE(m_level.m_completed);
    ASSERT_NE(m_hud.m_bigMessageText.Get(), nullptr);
    EXPECT_STREQ(m_hud.m_bigMessageText.Get(), " Level Completed! ");
    EXPECT_EQ(m_level.m_levelScore, score + 5000);
    EXPECT_EQ(OfType(kTypeHeavyExplosion).size(), 10u);
    const std::vector<CWorldObject*> items = OfType(kTypeItem);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(dynamic_cast<CItem&>(*items[0]).m_kind, 14u);
    EXPECT_EQ(dynamic_cast<CItem&>(*items[0]).m_amount, 3);
}
} // namespace
