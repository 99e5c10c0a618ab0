// The mines in a real level: the static mines' chain, the follower homing and letting go,
// the exploder arming and bursting, the personal mine homing, sparing its owner and
// expiring, their blows to the ship, and records with hostile values.
#include "engine/core/GameFile.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/enemies/mines/FollowerMine.h"
#include "game/enemies/mines/PersonalMine.h"
#include "game/enemies/mines/StaticMine.h"
#include "game/objects/Explosions.h"
#include "game/objects/LevelLeftovers.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using pickuptest::Block;
using pickuptest::PickupLevel;
using pickuptest::Ship;

// Health a ship from AddShip is expected to start with. The blows below are checked as differences
// from it, for example 250 - 100 = 150 after touching a static mine.
constexpr int32_t kShipHealth = 250;

class MinesTest : public PickupLevel
{
protected:
    // Compares addresses without reading through the pointer, so it may be asked about a mine the
    // level has already removed.
    bool InLevel(const CWorldObject* object) const
    {
        for (CWorldObject* o : leveltest::ListObjects(m_level, 0))
            if (o == object)
                return true;
        return false;
    }
    // Gives the first medium explosion in list 2, or null when there is none, so callers check for
    // null before reading its tint or delay.
    CSmallExplosion* FirstMediumExplosion() const
    {
        for (CWorldObject* o : leveltest::ListObjects(m_level, 2))
            if (o->GetType() == kTypeMediumExplosion)
                return dynamic_cast<CSmallExplosion*>(o);
        return nullptr;
    }
};

TEST_F(MinesTest, AStaticMineChainGoesOffNeighbourByNeighbourFiveHundredMsApart)
{
    // Four mines 80 pixels apart and a fifth 90 pixels beyond the last, out of reach; the
    // same drift phase keeps their spacing while they wander.
    const float xs[] = {200.0f, 280.0f, 360.0f, 440.0f, 530.0f};
    CStaticMine* mines[5] = {};
    for (size_t i = 0; i < 5; ++i)
    {
        mines[i] = &Place<CStaticMine>(kTypeStaticMine, xs[i], 500.0f);
        mines[i]->m_driftPhase = 0.0f;
    }
    // Zero health alone starts the chain: the first mine goes in frame 1 and lights its neighbour,
    // with no shot involved.
    mines[0]->m_health = 0;
    // -1 means still in the level. Later frames keep the first frame in which each mine was
    // missing, since only a negative entry is overwritten.
    int removedAt[5] = {-1, -1, -1, -1, -1};
    for (int frame = 1; frame <= 150; ++frame)
    {
        Frames(1);
        for (size_t i = 0; i < 5; ++i)
            if (removedAt[i] < 0 && !InLevel(mines[i]))
                removedAt[i] = frame;
    }
    EXPECT_EQ(removedAt[0], 1);
    // The expected frames are 1, 26, 51 and 76, so the 150 frames leave ample time for a fifth
    // blast if the last gap were within reach.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(removedAt[i] - removedAt[i - 1], 25) << i; // 500 ms of 20 ms frames
    EXPECT_EQ(removedAt[4], -1);
    EXPECT_FALSE(mines[4]->IsLit());
    EXPECT_EQ(m_level.m_levelScore, 4 * 50);
}

TEST_F(MinesTest, TheShipTouchingALevelMineTakesItsBlow)
{
    // The mine lies 40 pixels from the ship and is probed with radius 25. destroyed tells whether
    // the touch itself brings the mine's health to 0.
    struct Case
    {
        int32_t type;
        int32_t blow;
        bool destroyed;
    } cases[] = {
        {kTypeStaticMine, 100, true},
        {kTypeFollowerMine, 100, true},
        {kTypeExploderMine, 50, false},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f, 500.0f);
        CWorldObject& mine = Place<CWorldObject>(c.type, 540.0f, 500.0f);
        Block other(0.0f, 0.0f, 1.0f, 1.0f);
        // Any other prober only gets the circle test.
        EXPECT_TRUE(mine.HitTest(ship.m_x, ship.m_y, 25, nullptr, &other)) << c.type;
        // The ship as prober, but 140 pixels from the mine: a miss must not cost it health, which
        // the next check confirms for both probes so far.
        EXPECT_FALSE(mine.HitTest(400.0f, 500.0f, 25, nullptr, &ship)) << c.type;
        EXPECT_EQ(ship.m_health, kShipHealth) << c.type;
        EXPECT_TRUE(mine.HitTest(ship.m_x, ship.m_y, 25, nullptr, &ship)) << c.type;
        EXPECT_EQ(ship.m_health, kShipHealth - c.blow) << c.type;
        // The exploder keeps its full health on touch. Its countdown is set to 0 instead, which
        // leaves the burst to its next update.
        EXPECT_EQ(mine.m_health, c.destroyed ? 0 : CLevelMine::kHealth) << c.type;
        if (c.type == kTypeExploderMine)
        {
            EXPECT_FLOAT_EQ(dynamic_cast<CExploderMine&>(mine).m_countdown, 0.0f);
            // It bursts at its next update.
            mine.Update();
            EXPECT_EQ(mine.m_health, 0);
            // The burst leaves one weapon with the level's leftovers, so it does not depend on the
            // mine staying in the level.
            EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u);
            m_level.GetLeftovers().Reset();
        }
    }
}

TEST_F(MinesTest, AFollowerMineHomesOnTheLivingShipWithinRangeOnly)
{
    // Speed grows as the ship gets nearer: one 20 ms frame moves the mine 0.5 pixels at distance
    // 300, 2.5 at 100 and just 0.01 at 349. At exactly 350 it is no longer engaged, and a ship
    // with health below 0 does not engage it at any distance.
    struct Case
    {
        float distance;
        int32_t shipHealth;
        bool engaged;
    } cases[] = {
        {300.0f, kShipHealth, true},  {100.0f, kShipHealth, true}, {349.0f, kShipHealth, true},
        {350.0f, kShipHealth, false}, {100.0f, -1, false},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(200.0f + c.distance, 500.0f);
        ship.m_health = c.shipHealth;
        auto& mine = Place<CFollowerMine>(kTypeFollowerMine, 200.0f, 500.0f);
        // One trail point is put far away, so that a mine which stays idle has to pull it back for
        // the checks below to hold.
        mine.m_trail[5] = Vec2{0.0f, 0.0f};
        Frames(1);
        EXPECT_EQ(mine.IsEngaged(), c.engaged) << c.distance << " " << c.shipHealth;
        if (c.engaged)
        {
            // (350 - d) x 0.5 pixels a second towards the ship.
            EXPECT_NEAR(mine.m_x - 200.0f, 20.0 * 0.001 * (350.0 - c.distance) * 0.5, 1e-3) << c.distance;
            EXPECT_NEAR(mine.m_y, 500.0f, 1e-4);
        }
        else
        {
            // Compared with the mine's present position, not with 200, because an idle mine may
            // have drifted during the frame.
            for (const Vec2& point : mine.m_trail)
            {
                EXPECT_FLOAT_EQ(point.x, mine.m_x) << c.distance;
                EXPECT_FLOAT_EQ(point.y, mine.m_y) << c.distance;
            }
        }
    }
}

TEST_F(MinesTest, AFollowerMineLetsGoWhenTheShipGetsAwayAndItsTrailCollapses)
{
    Ship& ship = AddShip(400.0f, 500.0f);
    auto& mine = Place<CFollowerMine>(kTypeFollowerMine, 200.0f, 500.0f);
    Frames(10);
    ASSERT_TRUE(mine.IsEngaged());
    // The mine moves right, so the greater x at index 0 shows that the trail runs from its newest
    // point to older ones.
    EXPECT_GT(mine.m_trail[0].x, mine.m_trail[9].x);
    // Puts the ship more than 600 pixels away, far beyond the 350 at which a follower lets go.
    ship.m_x = 900.0f;
    Frames(1);
    EXPECT_FALSE(mine.IsEngaged());
    for (const Vec2& point : mine.m_trail)
        EXPECT_FLOAT_EQ(point.x, mine.m_x);
}

// The ship is 200 pixels away, so an unhindered mine would make at least 75 pixels a second and
// reach the block in under 1.4 seconds. The 500 frames are 10 seconds, so standing between 390 and
// 400 means it was stopped, while still engaged.
TEST_F(MinesTest, AFollowerMineStopsShortOfANeutralObstacle)
{
    AddShip(500.0f, 500.0f);
    // A gate-like block across the way, from x 400 on.
    auto* gate = new Block(400.0f, 300.0f, 420.0f, 700.0f);
    // The level takes over the block allocated above, so it is not deleted here.
    m_level.AddObject(gate, false);
    auto& mine = Place<CFollowerMine>(kTypeFollowerMine, 300.0f, 500.0f);
    Frames(500);
    EXPECT_TRUE(mine.IsEngaged());
    EXPECT_LT(mine.m_x, 400.0f);
    EXPECT_GT(mine.m_x, 390.0f);
}

// With mine and ship on the same point the direction between them has length zero, and dividing by
// it would give NaN. The second update starts from the first one's result, so a bad position would
// also spread into the trail.
TEST_F(MinesTest, AFollowerMineRightOnTheShipStaysFinite)
{
    AddShip(500.0f, 500.0f);
    auto& mine = Place<CFollowerMine>(kTypeFollowerMine, 500.0f, 500.0f);
    mine.Update();
    mine.Update();
    EXPECT_TRUE(std::isfinite(mine.m_x));
    EXPECT_TRUE(std::isfinite(mine.m_y));
    for (const Vec2& point : mine.m_trail)
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST_F(MinesTest, AnExploderMineArmsOnTheShipOrItsOwnCountAndBurstsAfterItsCountdown)
{
    // The first two rows bracket the 200 pixel arming range. A self-arming count of 3 arms in the
    // third update, so it falls by one an update rather than by milliseconds. For the countdown,
    // 2499 - 124 x 20 = 19 is still running and the 125th update brings it to -1; the self-armed
    // mine has spent one of those in its arming update, hence 124.
    struct Case
    {
        float shipDistance;
        float selfArming; // < 0: none
        int armedAfter;   // updates; 0: stays dormant for 10
        int burstAfter;   // updates after the arming one
    } cases[] = {
        // 2499 ms of 20 ms updates: the 125th crosses 0. A mine that arms itself counts down
        // in the update it arms in already.
        {199.0f, -1.0f, 1, 125},
        {201.0f, -1.0f, 0, 0},
        {900.0f, 3.0f, 3, 124},
        {900.0f, -1.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        m_level.GetLeftovers().Reset();
        AddShip(500.0f + c.shipDistance, 500.0f);
        auto& mine = Place<CExploderMine>(kTypeExploderMine, 500.0f, 500.0f);
        // Keep it where it is, so that the distance stays the case's.
        mine.m_driftPhase = 0.0f;
        // A negative value leaves the mine's own setting alone, so that the ship's distance is all
        // that can arm it.
        if (c.selfArming >= 0.0f)
            mine.m_selfArming = c.selfArming;
        int armedAt = 0;
        for (int update = 1; update <= 10 && armedAt == 0; ++update)
        {
            // Put back before each update, since even a small drift could carry the 199 or 201
            // pixel case across the range limit.
            mine.m_x = 500.0f;
            mine.m_y = 500.0f;
            mine.Update();
            if (!mine.IsDormant())
                armedAt = update;
        }
        EXPECT_EQ(armedAt, c.armedAfter) << c.shipDistance << " " << c.selfArming;
        if (armedAt == 0)
            continue;
        // Arming clears the self-arming count, whichever way the mine was armed.
        EXPECT_FALSE(mine.m_selfArming.has_value());
        int burstAt = 0;
        for (int update = 1; update <= 200 && burstAt == 0; ++update)
        {
            mine.Update();
            // A burst sets the health to 0 but leaves the mine in the level when Update is called
            // directly, so it can still be read here.
            if (mine.m_health == 0)
                burstAt = update;
        }
        EXPECT_EQ(burstAt, c.burstAfter) << c.shipDistance;
        EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u);
    }
}

// Five frames are 100 ms of the 2499 ms countdown, so the mine is armed but far from its own
// burst. Shot down, it scores 75 and leaves no weapon behind, unlike a mine whose countdown runs
// out.
TEST_F(MinesTest, AnExploderMineShotDownBeforeItsCountdownEndsBurstsIntoNothing)
{
    AddShip(600.0f, 500.0f);
    auto& mine = Place<CExploderMine>(kTypeExploderMine, 500.0f, 500.0f);
    Frames(5);
    ASSERT_FALSE(mine.IsDormant());
    EXPECT_TRUE(mine.Damage(CLevelMine::kHealth, nullptr, 0.0f));
    Frames(1);
    EXPECT_FALSE(InLevel(&mine));
    EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 0u);
    EXPECT_EQ(m_level.m_levelScore, 75);
}

TEST_F(MinesTest, APersonalMineNeverReactsToItsOwner)
{
    Ship& ship = AddShip(500.0f, 500.0f);
    auto& mine = Place<CPersonalMine>(kTypePersonalMine, 500.0f, 500.0f);
    // Team 1 is the side whose personal mine hurts the ship in the next case, so here the owner
    // pointer alone must spare it, although both lie on the same spot.
    mine.m_pOwner = &ship;
    mine.m_team = 1;
    mine.m_age = 0.0f;
    EXPECT_FALSE(mine.HitTest(ship.m_x, ship.m_y, 25, nullptr, &ship));
    Frames(20);
    EXPECT_TRUE(InLevel(&mine));
    EXPECT_EQ(ship.m_health, kShipHealth);
}

TEST_F(MinesTest, APersonalMineTouchingTheShipHurtsItAndGoesOffWithADelayedGreenBlast)
{
    Ship& ship = AddShip(500.0f, 500.0f);
    auto& mine = Place<CPersonalMine>(kTypePersonalMine, 510.0f, 500.0f);
    mine.m_team = 1;
    mine.m_damage = 40;
    // The hit test does all the work itself: it deals the damage, zeroes the mine's health and
    // adds the explosion, so no frame has to run before the checks.
    EXPECT_TRUE(mine.HitTest(ship.m_x, ship.m_y, 25, nullptr, &ship));
    EXPECT_EQ(ship.m_health, kShipHealth - 40);
    EXPECT_EQ(mine.m_health, 0);
    CSmallExplosion* blast = FirstMediumExplosion();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->m_tint, CPersonalMine::kExplosionTint);
    EXPECT_EQ(blast->GetDelay(), CPersonalMine::kTouchExplosionDelay);
}

TEST_F(MinesTest, APersonalMineHomesOnTheNearestOpponentAndExplodesOnIt)
{
    // Another mine serves as the opponent. It is 100 pixels away, inside the 150 pixel range of
    // the homing formula, and it stays put because just the personal mine is updated.
    auto& target = Place<CStaticMine>(kTypeStaticMine, 600.0f, 500.0f);
    target.m_driftPhase = 0.0f;
    auto& mine = Place<CPersonalMine>(kTypePersonalMine, 500.0f, 500.0f);
    mine.m_team = 0;
    mine.m_age = 0.0f;
    // Driven alone, so that its explosion is still there to be seen afterwards.
    mine.Update();
    // (150 - d) x 2/3 pixels a second.
    EXPECT_NEAR(mine.m_x - 500.0f, 20.0 * 0.001 * (150.0 - 100.0) * 2.0 / 3.0, 0.05);
    bool exploded = false;
    // At most 401 updates, or 8020 ms, run in all. That is short of the nine second expiry, so an
    // explosion within them must come from reaching the target.
    for (int update = 0; update < 400 && !exploded; ++update)
    {
        mine.Update();
        // A personal mine leaves the level within its own update, so its presence is checked
        // rather than its health.
        exploded = !InLevel(&mine);
    }
    ASSERT_TRUE(exploded);
    // The health stops at 0 instead of going down to 30 - 52 = -22.
    EXPECT_EQ(target.m_health, 0); // its 52 points outweigh the target's 30
    ASSERT_NE(FirstMediumExplosion(), nullptr);
    EXPECT_EQ(FirstMediumExplosion()->m_tint, CPersonalMine::kExplosionTint);
}

TEST_F(MinesTest, APersonalMineWithoutATargetExplodesAfterNineSecondsWithoutScore)
{
    auto& mine = Place<CPersonalMine>(kTypePersonalMine, 500.0f, 500.0f);
    mine.m_team = 0;
    mine.m_age = 0.0f;
    Frames(450); // 9000 ms: not yet beyond
    ASSERT_TRUE(InLevel(&mine));
    // Driven alone, so that its explosion is still there to be seen afterwards.
    mine.Update();
    // The limit is strict: at an age of 9000 ms the mine is still there, and this update takes it
    // to 9020.
    EXPECT_FALSE(InLevel(&mine));
    EXPECT_NE(FirstMediumExplosion(), nullptr);
    EXPECT_EQ(m_level.m_levelScore, 0);
}

// Records are the common one for every mine; values a hostile file may hold load and
// play without a crash, a reloaded personal mine fights for the enemies, and a record cut
// short fails.
TEST_F(MinesTest, HostileAndCutRecordsOfEveryMine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Not a number, infinities, finite values close to the largest float, and an ordinary row that
    // puts the mine 20 pixels from the ship.
    struct Value
    {
        float x, y, angle;
    } values[] = {{nan, nan, nan}, {inf, -inf, inf}, {3.0e38f, -3.0e38f, 1.0e30f}, {500.0f, 500.0f, 0.0f}};
    const int32_t types[] = {kTypeStaticMine, kTypeFollowerMine, kTypeExploderMine, kTypePersonalMine};
    // Gives each of the 16 pairs of type and values a file name of its own.
    int file = 0;
    for (int32_t type : types)
        for (const Value& v : values)
        {
            leveltest::RemoveAllObjects(m_level);
            AddShip(500.0f, 520.0f);
            const std::string path = m_dir.File("mine" + std::to_string(file++) + ".rec");
            {
                CWorldObject* source = m_level.CreateObject(type);
                ASSERT_NE(source, nullptr);
                source->m_x = v.x;
                source->m_y = v.y;
                source->m_angle = v.angle;
                // The writer lives in this inner block, so it is gone before the same path is
                // opened for reading.
                CGameFile out;
                ASSERT_TRUE(out.Open(path.c_str(), "wb"));
                ASSERT_TRUE(source->Save(&out));
                // The source was never added to the level, so it has to be deleted here.
                delete source;
            }
            CGameFile in;
            ASSERT_TRUE(in.Open(path.c_str(), "rb"));
            uint32_t read = 0;
            // Save writes the type word first and Load starts behind it, so the word is read off
            // before each load.
            ASSERT_TRUE(in.ReadU32(read));
            CWorldObject* mine = m_level.CreateObject(type);
            ASSERT_TRUE(mine->Load(&in)) << type;
            EXPECT_EQ(in.Tell(), in.GetSize()) << type << ": the common record only";
            EXPECT_EQ(mine->GetTeam(), 1) << type;
            // From here the level owns the loaded mine. It may be gone after the 30 frames, so it
            // is not touched again.
            m_level.AddObject(mine, false);
            mine->Init();
            Frames(30);

            // Cut by one byte.
            CGameFile whole;
            ASSERT_TRUE(whole.Open(path.c_str(), "rb"));
            std::string bytes(static_cast<size_t>(whole.GetSize()) - 1, '\0');
            ASSERT_TRUE(whole.Read(bytes.data(), bytes.size()));
            testsupport::TempDir::WriteAll(path + ".cut", bytes);
            CGameFile cut;
            ASSERT_TRUE(cut.Open((path + ".cut").c_str(), "rb"));
            ASSERT_TRUE(cut.ReadU32(read));
            // This one stays out of the level, so the smart pointer frees it after the failed
            // load.
            std::unique_ptr<CWorldObject> other(m_level.CreateObject(type));
            EXPECT_FALSE(other->Load(&cut)) << type;
        }
}
} // namespace
