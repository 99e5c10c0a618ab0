// The Space world's flyers in a real level: how each is tuned and armed, the mines ship
// that only flies its route laying mines and goes back to it when hit, and their route
// records, round trip and cut.
#include "engine/core/GameFile.h"
#include "game/enemies/mines/EnemyWeapons.h"
#include "game/enemies/mines/PersonalMine.h"
#include "game/enemies/space/SpFlyers.h"
#include "game/objects/GameRandom.h"
#include "game/weapons/Weapon.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using pickuptest::PickupLevel;
using pickuptest::Ship;

// Flyers under test run in a live level with the difficulty and the random seed pinned, so tuning,
// timing and random choices repeat from run to run. PlaceOnRoute gives a test a started flyer, and
// Mines shows which mines are in the level at that moment.
class SpaceFlyersTest : public PickupLevel
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so whatever it does to the difficulty or the random sequence
        // is overridden by the two lines below.
        PickupLevel::SetUp();
        g_levelDifficulty = 1;
        SeedGameRand(1);
    }
    void TearDown() override
    {
        // Objects go while the fixture still stands; the base tear-down comes after them.
        m_level.Clear();
        PickupLevel::TearDown();
    }

    // A flyer of type at (x, y) on a square patrol route round it, started as the level
    // starts it.
    CSpFlyer& PlaceOnRoute(int32_t type, float x, float y)
    {
        // The type must be one of the CSpFlyer kinds, since the result of the cast below is used
        // directly.
        CWorldObject* object = m_level.CreateObject(type);
        EXPECT_NE(object, nullptr);
        object->m_x = x;
        object->m_y = y;
        auto* flyer = dynamic_cast<CSpFlyer*>(object);
        // Three corners of a 300 pixel square with the flyer at its centre: for (500, 500) they
        // are (350, 350), (650, 350) and (650, 650).
        for (const auto& [dx, dy] : {std::pair{-150.0f, -150.0f}, {150.0f, -150.0f}, {150.0f, 150.0f}})
        {
            SPathPoint* point = flyer->m_patrolRoute.Append();
            point->x = x + dx;
            point->y = y + dy;
        }
        // Position and route are filled in before Init, so the flyer starts with both in place.
        // The level holds the object from here on and the caller gets a reference.
        m_level.AddObject(object, false);
        object->Init();
        return *flyer;
    }
    std::vector<CPersonalMine*> Mines() const
    {
        // These point at the level's own objects. A later frame may remove a mine, so ask again
        // after running frames rather than keep the list.
        std::vector<CPersonalMine*> mines;
        for (CWorldObject* object : leveltest::ListObjects(m_level, 0))
            if (auto* mine = dynamic_cast<CPersonalMine*>(object))
                mines.push_back(mine);
        return mines;
    }
};

TEST_F(SpaceFlyersTest, EachFlyerIsTunedAndArmedAsItsTableSays)
{
    // One row per flyer kind. The mines ship's sight and pursuit ranges of 1 stand out against 300
    // or 400 and 100000 for the others, and the tests below show it keeping to its route.
    const struct
    {
        int32_t type;
        const char* name;
        int32_t health, score, radius;
        uint32_t sight, pursuit, nearRange, firing, attack, tolerance, dodgeSpan, dodgeBase;
        float patrol, engaged;
        int32_t weaponId;
        float mountY, coolDown;
        uint32_t level;
        int32_t power;
        bool unlimited;
    } cases[] = {
        {kTypeSpFighter,
         "Egyptian Scout Fighter",
         50,
         450,
         24,
         400,
         100000,
         150,
         280,
         200,
         25,
         3000,
         1000,
         0.3f,
         1.0f,
         10,
         42.0f,
         4000.0f,
         0,
         40,
         true},
        {kTypeSpScanner, "S_Scanner", 40,   600,  24, 300,   100000, 150, 280, 180,  10,
         3000,           1000,        0.5f, 2.2f, 5,  42.0f, 600.0f, 0,   30,  false},
        {kTypeSpOrbiter, "S_Orbiter", 60,   500,  21, 300,   100000,  300, 300, 220,  15,
         1500,           500,         0.2f, 1.1f, 4,  14.0f, 1300.0f, 1,   15,  false},
        {kTypeSpMinesShip,
         "S_MinesShip",
         104,
         500,
         24,
         1,
         1,
         150,
         280,
         180,
         26,
         3000,
         1000,
         0.3f,
         1.0f,
         20,
         42.0f,
         1500.0f,
         0,
         52,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Flyers from earlier rows stay at the same spot. They cannot disturb this one because no
        // frame is run here: the values are read as creation and Init left them.
        CSpFlyer& flyer = PlaceOnRoute(c.type, 500.0f, 500.0f);
        EXPECT_STREQ(flyer.GetName(), c.name);
        EXPECT_EQ(flyer.m_health, c.health);
        EXPECT_EQ(flyer.GetScoreValue(), c.score);
        EXPECT_EQ(flyer.GetTeam(), 1);
        EXPECT_EQ(flyer.m_radius, c.radius);
        // The square is stored apart from the radius, so the two must agree: 24 goes with 576 and
        // 21 with 441.
        EXPECT_EQ(flyer.m_radiusSquared, c.radius * c.radius);
        EXPECT_EQ(flyer.m_sightRange, c.sight);
        EXPECT_EQ(flyer.m_pursuitRange, c.pursuit);
        EXPECT_EQ(flyer.m_nearRange, c.nearRange);
        // This is 0.4 pi, or 72 degrees, the same for the four kinds.
        EXPECT_FLOAT_EQ(flyer.m_frontCone, 1.2566370f);
        EXPECT_EQ(flyer.m_firingRange, c.firing);
        EXPECT_EQ(flyer.m_attackRange, c.attack);
        EXPECT_EQ(flyer.m_damageTolerance, c.tolerance);
        EXPECT_EQ(flyer.m_dodgeSpan, c.dodgeSpan);
        EXPECT_EQ(flyer.m_dodgeBase, c.dodgeBase);
        EXPECT_FLOAT_EQ(flyer.m_patrolAcceleration, c.patrol);
        EXPECT_FLOAT_EQ(flyer.m_engagedAcceleration, c.engaged);
        // A weapon whose class this build lacks leaves the flyer unarmed.
        std::unique_ptr<CWeapon> made(CreateEnemyWeapon(c.weaponId));
        CWeapon* weapon = flyer.GetWeapon();
        // Both must be null or both present. Without a weapon the rest of the row has nothing to
        // check, so the loop moves on.
        ASSERT_EQ(weapon != nullptr, made != nullptr);
        if (weapon == nullptr)
            continue;
        EXPECT_EQ(weapon->GetId(), c.weaponId);
        EXPECT_FLOAT_EQ(weapon->m_mountX, 0.0f);
        EXPECT_FLOAT_EQ(weapon->m_mountY, c.mountY);
        EXPECT_FLOAT_EQ(weapon->m_coolDown, c.coolDown);
        // The countdown starts equal to the cool-down, yet the mines ship lays its first mine
        // within three 20 ms frames against a cool-down of 1500 ms, so a full value does not hold
        // back the first shot.
        EXPECT_FLOAT_EQ(weapon->m_coolDownCountdown, c.coolDown);
        EXPECT_EQ(weapon->m_level, c.level);
        EXPECT_EQ(weapon->m_power, c.power);
        EXPECT_EQ(weapon->m_team, 1);
        if (c.unlimited)
        {
            // A false in the table means that the ammunition is not checked, not that it is
            // limited.
            EXPECT_EQ(weapon->m_ammunition, CWeapon::kUnlimited);
        }
    }
}

TEST_F(SpaceFlyersTest, TheMinesShipIgnoresTheShipEvenPointBlankAndLaysAMineEveryCycle)
{
    CSpFlyer& minesShip = PlaceOnRoute(kTypeSpMinesShip, 500.0f, 500.0f);
    // Right in front of it and barely moving out of the way.
    Ship& ship = AddShip(500.0f, 540.0f);
    // Enough health to outlast the mines, so the ship stays a living target for the whole run.
    ship.m_health = 100000;
    CWeapon* layer = minesShip.GetWeapon();
    ASSERT_NE(layer, nullptr);
    int laid = 0;
    int lastLaidAt = -1;
    bool sawMine = false;
    for (int frame = 0; frame < 300; ++frame) // 6000 ms
    {
        // The state is read before the frame because the frame itself moves it on: a weapon found
        // shooting here lays its mine during the next call.
        const int32_t before = layer->m_fireState;
        Frames(1);
        ASSERT_TRUE(minesShip.m_state == kPathPatrol || minesShip.m_state == kPathReturn) << frame;
        if (before == CWeapon::kShooting)
        {
            if (lastLaidAt >= 0)
            {
                // Measured from one laying to the next: 77 frames of 20 ms make 1540 ms, just over
                // the cool-down of 1500.
                EXPECT_GE((frame - lastLaidAt) * kFrameMs, 1500.0) << frame;
            }
            lastLaidAt = frame;
            ++laid;
            // Looked up straight after the laying, as a mine may be gone some frames later. Its
            // damage of 52 is the weapon's power from the table above.
            for (CPersonalMine* mine : Mines())
                sawMine = sawMine || (mine->m_team == 1 && mine->m_damage == 52);
        }
    }
    // At 0, 1540, 3080 and 4620 ms or so: one each cycle and the frames that start it.
    EXPECT_EQ(laid, 4);
    EXPECT_TRUE(sawMine);
}

TEST_F(SpaceFlyersTest, AMineTheShipLaidReadsBackWithoutItsOwnerOnTheEnemiesSide)
{
    CSpFlyer& minesShip = PlaceOnRoute(kTypeSpMinesShip, 500.0f, 500.0f);
    // Three frames are 60 ms: enough for the first mine and far short of the second, so exactly
    // one is expected.
    Frames(3);
    ASSERT_EQ(Mines().size(), 1u);
    CPersonalMine& laid = *Mines()[0];
    EXPECT_EQ(laid.m_pOwner, &minesShip);
    EXPECT_EQ(laid.m_team, 1);
    const std::string path = m_dir.File("mine");
    {
        // The inner scope ends the writer before the same file is opened for reading.
        CGameFile out;
        ASSERT_TRUE(out.Open(path.c_str(), "wb"));
        ASSERT_TRUE(laid.Save(&out));
    }
    CGameFile in;
    ASSERT_TRUE(in.Open(path.c_str(), "rb"));
    // Save puts the type id at the front of the record and Load does not expect it, so the reader
    // takes it off first.
    uint32_t id = 0;
    ASSERT_TRUE(in.ReadU32(id));
    ASSERT_EQ(id, static_cast<uint32_t>(kTypePersonalMine));
    std::unique_ptr<CWorldObject> read(m_level.CreateObject(kTypePersonalMine));
    ASSERT_TRUE(read->Load(&in));
    auto& mine = dynamic_cast<CPersonalMine&>(*read);
    // The owner is a pointer into the running level and comes back null. The side must not depend
    // on it: GetTeam still answers 1 with no owner to ask.
    EXPECT_EQ(mine.m_pOwner, nullptr);
    EXPECT_EQ(mine.m_team, 1);
    EXPECT_EQ(mine.GetTeam(), 1);
    EXPECT_FLOAT_EQ(mine.m_x, laid.m_x);
    EXPECT_FLOAT_EQ(mine.m_y, laid.m_y);
}

TEST_F(SpaceFlyersTest, AHitSendsTheMinesShipBackToItsRouteNotAfterTheShip)
{
    CSpFlyer& minesShip = PlaceOnRoute(kTypeSpMinesShip, 500.0f, 500.0f);
    Ship& ship = AddShip(560.0f, 500.0f);
    ship.m_health = 100000;
    Frames(5);
    EXPECT_EQ(minesShip.m_state, kPathPatrol);
    // The hit is given the ship's own position as its source, the strongest lure towards it, 60
    // pixels away.
    Vec2 from{ship.m_x, ship.m_y};
    EXPECT_TRUE(minesShip.Damage(10, &from, 0.0f));
    bool returned = false;
    for (int frame = 0; frame < 10; ++frame)
    {
        Frames(1);
        ASSERT_NE(minesShip.m_state, kPathAttack);
        ASSERT_NE(minesShip.m_state, kPathDodge);
        // Remembered across the ten frames, since the flyer may have finished returning and be on
        // patrol again by the last one.
        returned = returned || minesShip.m_state == kPathReturn;
    }
    EXPECT_TRUE(returned);
    // The starting 104 less the 10 dealt, so the hit counts in full and nothing else hurt it.
    EXPECT_EQ(minesShip.m_health, 94);
}

TEST_F(SpaceFlyersTest, RoutesReadBackAndACutRecordFails)
{
    for (const int32_t type : {kTypeSpFighter, kTypeSpScanner, kTypeSpOrbiter, kTypeSpMinesShip})
    {
        // These flyers are never added to the level; the test owns them and exercises just Save
        // and Load.
        std::unique_ptr<CWorldObject> flyer(m_level.CreateObject(type));
        flyer->m_x = 300.0f;
        flyer->m_y = 400.0f;
        flyer->m_angle = 1.25f;
        for (const float x : {100.0f, 700.0f})
        {
            SPathPoint* point = flyer->GetPath()->Append();
            point->x = x;
            point->y = 200.0f;
        }
        const std::string path = m_dir.File("flyer" + std::to_string(type));
        {
            CGameFile out;
            ASSERT_TRUE(out.Open(path.c_str(), "wb"));
            ASSERT_TRUE(flyer->Save(&out));
        }
        std::string bytes;
        {
            CGameFile in;
            ASSERT_TRUE(in.Open(path.c_str(), "rb"));
            bytes.resize(static_cast<size_t>(in.GetSize()));
            ASSERT_TRUE(in.Read(bytes.data(), bytes.size()));
        }
        // The whole copy goes through the same rewriting as the cut one, so a failure of the cut
        // one can come from nothing but its missing last byte.
        for (const bool cut : {false, true})
        {
            const std::string file = path + (cut ? ".cut" : ".whole");
            testsupport::TempDir::WriteAll(file, cut ? bytes.substr(0, bytes.size() - 1) : bytes);
            CGameFile in;
            ASSERT_TRUE(in.Open(file.c_str(), "rb"));
            uint32_t id = 0;
            ASSERT_TRUE(in.ReadU32(id));
            EXPECT_EQ(id, static_cast<uint32_t>(type));
            std::unique_ptr<CWorldObject> read(m_level.CreateObject(type));
            // One missing byte must make Load return false. What the object then holds is not
            // looked at.
            ASSERT_EQ(read->Load(&in), !cut) << type;
            if (cut)
                continue;
            EXPECT_EQ(read->m_x, 300.0f);
            EXPECT_EQ(read->m_angle, 1.25f);
            ASSERT_EQ(read->GetPath()->Count(), 2);
            // The last point written is the last one read, so the order of the route is kept as
            // well as its length.
            EXPECT_EQ(read->GetPath()->Last()->x, 700.0f);
        }
    }
}
} // namespace
