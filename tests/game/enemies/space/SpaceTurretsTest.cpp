// The Space world's fixed installations in a real level: the sweepers' blind sweep and
// when it runs, what their guns hit and that they outlive the turret, the launcher's
// sideways pairs of nukes, the blue flamer's cycle and reach, and the records of all
// four, round trip and hostile.
#include "engine/core/GameFile.h"
#include "game/enemies/space/SpFlameThrower.h"
#include "game/enemies/space/SpRocketLauncher.h"
#include "game/enemies/space/SpRotatingCannon.h"
#include "game/enemies/space/SpSecurityLaser.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/weapons/LaserBeamGun.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using pickuptest::PickupLevel;
using pickuptest::Ship;

// Values a damaged record could carry in a float field; the record test at the end writes them
// into otherwise normal objects.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kLimit = CSpSweeper::kSweepLimit;

// Turrets are placed in a live level with the difficulty and the random seed pinned. Write and
// Read carry an object through a real file, so the record tests use the same Save and Load path as
// the game objects themselves.
class SpaceTurretsTest : public PickupLevel
{
protected:
    void SetUp() override
    {
        PickupLevel::SetUp();
        g_levelDifficulty = 1;
        SeedGameRand(1);
    }
    void TearDown() override
    {
        // Turrets, shots and ships are removed before the base fixture takes down what they run
        // in.
        m_level.Clear();
        PickupLevel::TearDown();
    }

    // Saves the object to a file of its own and returns the path. The file object ends with the
    // call, so the record can be opened for reading at once.
    std::string Write(CWorldObject& object)
    {
        const std::string path = m_dir.File("record" + std::to_string(m_files++));
        CGameFile out;
        EXPECT_TRUE(out.Open(path.c_str(), "wb"));
        EXPECT_TRUE(object.Save(&out));
        return path;
    }
    // Takes the type id off the front, creates an object of that type and lets it load the rest.
    // Null means that Load refused the record, and bytes is then left as it was.
    std::unique_ptr<CWorldObject> Read(int32_t type, const std::string& path, int64_t* bytes = nullptr)
    {
        CGameFile in;
        EXPECT_TRUE(in.Open(path.c_str(), "rb"));
        uint32_t id = 0;
        EXPECT_TRUE(in.ReadU32(id));
        EXPECT_EQ(id, static_cast<uint32_t>(type));
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(type));
        if (!object->Load(&in))
            return nullptr;
        // The position less the four bytes of the type id, which leaves the length of what Load
        // itself consumed.
        if (bytes != nullptr)
            *bytes = in.Tell() - 4;
        return object;
    }

    // Numbers the files, so two records written in one test do not overwrite each other.
    int m_files = 0;
};

// Each row sets angle and direction by hand, runs some updates and compares the result. At the top
// the cannon goes from 0.9 to 1.0, and the next step to 1.1 is held at the limit and flips the
// direction; the third frame then starts back down. The laser needs six frames to get from 0 to
// 0.1, a sixtieth of a radian a frame. Its range ends just short of 700 pixels: 699 engages it and
// 700 does not.
TEST_F(SpaceTurretsTest, SweepersSweepWithinSixtyDegreesOnlyWhileTheLivingShipIsInRange)
{
    // 100 ms frames: the cannon moves 0.1 rad a frame, the laser a sixtieth of that.
    const struct
    {
        const char* what;
        int32_t type;
        float shipDistance;
        int32_t shipHealth;
        float startAngle;
        uint8_t startUp;
        int frames;
        float angle;
        uint8_t up;
        uint8_t engaged;
    } cases[] = {
        {"cannon sweeps down", kTypeSpRotatingCannon, 300.0f, 250, 0.5f, 0, 3, 0.2f, 0, 1},
        {"cannon sweeps up", kTypeSpRotatingCannon, 300.0f, 250, 0.5f, 1, 3, 0.8f, 1, 1},
        {"cannon turns at the top", kTypeSpRotatingCannon, 300.0f, 250, 0.9f, 1, 2, kLimit, 0, 1},
        {"and comes back", kTypeSpRotatingCannon, 300.0f, 250, 0.9f, 1, 3, kLimit - 0.1f, 0, 1},
        {"cannon turns at the bottom", kTypeSpRotatingCannon, 300.0f, 250, -0.9f, 0, 2, -kLimit, 1, 1},
        {"cannon out of range holds", kTypeSpRotatingCannon, 400.0f, 250, 0.5f, 0, 5, 0.5f, 0, 0},
        {"a dying ship is ignored", kTypeSpRotatingCannon, 100.0f, -1, 0.5f, 0, 5, 0.5f, 0, 0},
        {"laser sweeps slowly", kTypeSpSecurityLaser, 699.0f, 250, 0.0f, 1, 6, 0.1f, 1, 1},
        {"laser out of range holds", kTypeSpSecurityLaser, 700.0f, 250, 0.0f, 1, 6, 0.0f, 1, 0},
    };
    FrameClock().SetFrameTimeMs(100.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty level, so a turret or ship from the row before cannot take
        // part.
        leveltest::RemoveAllObjects(m_level);
        auto& sweeper = Place<CSpSweeper>(c.type, 500.0f, 200.0f);
        Ship& ship = AddShip(500.0f, 200.0f + c.shipDistance);
        ship.m_health = c.shipHealth;
        // Placing the turret gave it a random angle and direction, so both are overwritten after
        // that and before the first update.
        sweeper.m_sweepAngle = c.startAngle;
        sweeper.m_sweepingUp = c.startUp;
        // The turret is updated directly instead of running whole frames, so the ship stays at the
        // tested distance and keeps its tested health.
        for (int i = 0; i < c.frames; ++i)
            sweeper.Update();
        // The tolerance covers the rounding of several small float steps added up.
        EXPECT_NEAR(sweeper.m_sweepAngle, c.angle, 1e-4f);
        EXPECT_EQ(sweeper.m_sweepingUp, c.up);
        EXPECT_EQ(sweeper.m_engaged, c.engaged);
    }
}

TEST_F(SpaceTurretsTest, ASweepNeverLeavesItsLimitsWhateverTheFrameTime)
{
    // The long steps test the clamp: at 0.001 rad a millisecond, 5000 ms asks for 5 rad at once,
    // more than twice the whole sweep of about 2.09.
    for (const double dt : {1.0, 16.0, 250.0, 5000.0})
    {
        leveltest::RemoveAllObjects(m_level);
        auto& cannon = Place<CSpSweeper>(kTypeSpRotatingCannon, 500.0f, 200.0f);
        AddShip(500.0f, 300.0f);
        FrameClock().SetFrameTimeMs(dt);
        bool turnedUp = false;
        bool turnedDown = false;
        // Enough updates for the shortest step: 6000 of 1 ms make 6 rad, while reaching one end
        // and crossing to the other takes at most about 4.19.
        for (int i = 0; i < 6000; ++i)
        {
            // A turn shows as a change of direction within one update, so the old value has to be
            // kept.
            const uint8_t before = cannon.m_sweepingUp;
            cannon.Update();
            ASSERT_LE(std::fabs(cannon.m_sweepAngle), kLimit) << dt;
            turnedUp = turnedUp || (before == 0 && cannon.m_sweepingUp == 1);
            turnedDown = turnedDown || (before == 1 && cannon.m_sweepingUp == 0);
        }
        EXPECT_TRUE(turnedUp && turnedDown) << dt;
    }
}

TEST_F(SpaceTurretsTest, ANewSweepStartsAtARandomAngleInARandomDirection)
{
    bool seen[2] = {false, false};
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        // The expected values are drawn first and the generator is then seeded again, so the new
        // laser draws the same numbers. The order matters: direction first, angle second, with no
        // other draw before them.
        SeedGameRand(seed);
        const bool up = GameRand() % 2 == 1;
        // A unit draw of 0.75 gives 0.25 * 2.09438, about 0.52 rad. Draws of 0 and 1 would give
        // about -1.047 and 1.047, the two ends of the sweep.
        const float angle = static_cast<float>((GameRandUnit() - 0.5) * 2.09438);
        SeedGameRand(seed);
        auto& laser = Place<CSpSweeper>(kTypeSpSecurityLaser, 100.0f, 100.0f);
        EXPECT_EQ(laser.m_sweepingUp, up ? 1 : 0) << seed;
        EXPECT_FLOAT_EQ(laser.m_sweepAngle, angle) << seed;
        EXPECT_LE(std::fabs(laser.m_sweepAngle), kLimit);
        EXPECT_EQ(laser.m_engaged, 0);
        seen[up ? 1 : 0] = true;
    }
    // Twenty seeds must show both directions, so a direction that is fixed by mistake would fail
    // here.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SpaceTurretsTest, SweepersAreArmedAndPlacedAsTheirTablesSay)
{
    auto& laser = Place<CSpSweeper>(kTypeSpSecurityLaser, 300.0f, 300.0f);
    auto& cannon = Place<CSpSweeper>(kTypeSpRotatingCannon, 600.0f, 300.0f);
    // The rows hold references to the two turrets above, so changing the angle below changes the
    // placed objects. The laser's cool-down of 0 goes with its lasting beam, while the cannon
    // waits 150 ms between bolts.
    const struct
    {
        CSpSweeper& sweeper;
        int32_t weaponId;
        float mountX, mountY, coolDown, countdown;
        int32_t power, health, radius, score;
    } cases[] = {
        {laser, CLaserBeamGun::kId, 2.0f, 30.0f, 0.0f, 0.0f, 10, 70, 18, 350},
        {cannon, CLaserTurret::kId, 0.0f, 80.0f, 150.0f, 150.0f, 33, 100, 36, 400},
    };
    for (const auto& c : cases)
    {
        CWeapon* weapon = c.sweeper.GetWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetId(), c.weaponId);
        EXPECT_FLOAT_EQ(weapon->m_mountX, c.mountX);
        EXPECT_FLOAT_EQ(weapon->m_mountY, c.mountY);
        EXPECT_FLOAT_EQ(weapon->m_coolDown, c.coolDown);
        EXPECT_FLOAT_EQ(weapon->m_coolDownCountdown, c.countdown);
        EXPECT_EQ(weapon->m_power, c.power);
        EXPECT_EQ(weapon->m_team, 1);
        EXPECT_EQ(c.sweeper.m_health, c.health);
        EXPECT_EQ(c.sweeper.m_radius, c.radius);
        EXPECT_EQ(c.sweeper.m_radiusSquared, c.radius * c.radius);
        EXPECT_EQ(c.sweeper.GetScoreValue(), c.score);
        ASSERT_NE(c.sweeper.GetEngageSound(), nullptr);
        // Aimed at 20 pixels along the heading.
        c.sweeper.m_angle = 1.5707963f;
        // A heading a points along (sin a, cos a), so 0 is straight down the screen and a quarter
        // turn is towards +x. The offset is therefore (20, 0) here.
        EXPECT_NEAR(c.sweeper.GetPosition().x, c.sweeper.m_x + 20.0f, 1e-3f);
        EXPECT_NEAR(c.sweeper.GetPosition().y, c.sweeper.m_y, 1e-3f);
    }
}

// With the laser at y 100 the steps put the ship at distances of 800, 600, 500, 750, 650 and 800
// against a range of 700. The flag rises at the second and fifth steps and stays up between the
// second and third.
TEST_F(SpaceTurretsTest, TheEngagedFlagRisesEachTimeTheShipComesBackIntoRange)
{
    auto& laser = Place<CSpSweeper>(kTypeSpSecurityLaser, 500.0f, 100.0f);
    Ship& ship = AddShip(500.0f, 900.0f);
    const struct
    {
        float shipY;
        uint8_t engaged;
    } steps[] = {{900.0f, 0}, {700.0f, 1}, {600.0f, 1}, {850.0f, 0}, {750.0f, 1}, {900.0f, 0}};
    int entries = 0;
    for (const auto& s : steps)
    {
        ship.m_y = s.shipY;
        const uint8_t before = laser.m_engaged;
        laser.Update();
        EXPECT_EQ(laser.m_engaged, s.engaged) << s.shipY;
        // Counts changes from 0 to 1 and not the updates spent engaged, so the third step adds
        // nothing.
        entries += before == 0 && laser.m_engaged == 1 ? 1 : 0;
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(SpaceTurretsTest, TheSecurityLaserFiresAlongItsSweepNotAtTheShip)
{
    // Facing down; the sweep held at +0.5 rad turns the beam towards +x (sin) from below.
    auto& laser = Place<CSpSweeper>(kTypeSpSecurityLaser, 300.0f, 100.0f);
    // The random start is replaced by straight down and sweeping up, which makes the time until
    // the beam meets the ship predictable.
    laser.m_sweepAngle = 0.0f;
    laser.m_sweepingUp = 1;
    // About (491.8, 451.0), 400 pixels away and so well inside the 700 pixel range: the laser
    // sweeps from the first frame.
    Ship& ship = AddShip(300.0f + 400.0f * std::sin(0.5f), 100.0f + 400.0f * std::cos(0.5f));
    // The ship sits on the line of a sweep of 0.5, reached after 3000 ms of sweeping; the
    // beam reaches 1200 pixels, so only the direction decides.
    FrameClock().SetFrameTimeMs(20.0);
    int32_t firstHitFrame = -1;
    // 200 frames are 4000 ms, in which the sweep gets to about 0.67 rad, past the ship. The loop
    // stops at the first loss of health, and -1 stands for no hit so far.
    for (int frame = 0; frame < 200 && firstHitFrame < 0; ++frame)
    {
        const int32_t health = ship.m_health;
        Frames(1);
        if (ship.m_health < health)
            firstHitFrame = frame;
    }
    ASSERT_GE(firstHitFrame, 0);
    // Not before the sweep came round to it: a beam aimed at the ship would hit at once.
    EXPECT_GT(firstHitFrame, 120);
    // At 400 pixels, 0.06 rad is about 24 pixels to the side, which allows for the beam striking
    // the edge of the ship and not its centre.
    EXPECT_NEAR(laser.m_sweepAngle, 0.5f, 0.06f);
}

TEST_F(SpaceTurretsTest, TheCannonFiresABoltEvery150MsAtItsOpponentsOnly)
{
    auto& cannon = Place<CSpSweeper>(kTypeSpRotatingCannon, 500.0f, 100.0f);
    // Starts the sweep from straight down in place of the random angle.
    cannon.m_sweepAngle = 0.0f;
    AddShip(800.0f, 300.0f); // in range, off the line of fire
    auto* turret = dynamic_cast<CLaserTurret*>(cannon.GetWeapon());
    ASSERT_NE(turret, nullptr);
    FrameClock().SetFrameTimeMs(10.0);
    int shots = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        // Read before the frame, which moves the state on: a weapon found shooting here fires in
        // the call that follows.
        const int32_t before = turret->m_fireState;
        Frames(1);
        shots += before == CWeapon::kShooting ? 1 : 0;
    }
    // 1000 ms: a shot, then one every 150 ms of cool-down and two frames of the cycle.
    EXPECT_GE(shots, 5);
    // One shot every 170 ms gives 0, 170, 340, 510, 680 and 850, six in all; one either way is
    // allowed for how the frames fall.
    EXPECT_LE(shots, 7);
    // Its own bolts pass through it.
    EXPECT_EQ(cannon.m_health, 100);
}

TEST_F(SpaceTurretsTest, ADestroyedSweepersBeamAndBoltsLiveOnInTheLeftovers)
{
    for (const int32_t type : {kTypeSpSecurityLaser, kTypeSpRotatingCannon})
    {
        leveltest::RemoveAllObjects(m_level);
        // Emptied for each turret, so the count of 1 below can come from this one alone.
        m_level.GetLeftovers().Reset();
        auto& sweeper = Place<CSpSweeper>(type, 500.0f, 100.0f);
        sweeper.m_sweepAngle = 0.0f;
        // In range, off the line of fire, so that the shots stay in flight.
        AddShip(650.0f, 200.0f);
        FrameClock().SetFrameTimeMs(20.0);
        for (int i = 0; i < 12; ++i)
            Frames(1);
        CWeapon* weapon = sweeper.GetWeapon();
        ASSERT_NE(weapon, nullptr);
        // A spent weapon would leave nothing to hand over, so the test first makes sure that
        // something is still in flight.
        ASSERT_FALSE(weapon->IsSpent()) << type;
        // The next frame removes a turret with no health left, so neither the reference nor the
        // weapon pointer may be used after it.
        sweeper.m_health = 0;
        Frames(1);
        EXPECT_EQ(Count(type), 0);
        EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u) << type;
        // The holder runs it from the turret's last place until it is spent.
        for (int i = 0; i < 300 && m_level.GetLeftovers().GetWeaponCount() > 0; ++i)
        {
            Frames(1);
            // Drawing is run as well as updating, because both have to work with the turret
            // already gone.
            m_level.Draw();
        }
        EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 0u) << type;
    }
}

TEST_F(SpaceTurretsTest, TheLauncherSendsTwoNukesOutSidewaysFromItsTubes)
{
    // Launched first is last in the list (each goes to its front): the left tube's, then
    // the right's, each a quarter turn off the reversed heading.
    const float turns[] = {1.57079f, -1.57079f};
    // A default nuke to compare with: the launcher must leave the power as the nuke's own
    // constructor sets it.
    const CHeatSeekingNukes fresh;
    for (const float a : {0.0f, 0.3f, 1.5707963f, -2.0f, 3.1f})
    {
        SCOPED_TRACE(a);
        leveltest::RemoveAllObjects(m_level);
        auto& launcher =
            leveltest::PlaceObject<CSpRocketLauncher>(m_level, kTypeSpRocketLauncher, 400.0f, 300.0f, a);
        EXPECT_EQ(launcher.m_radius, 45);
        EXPECT_EQ(launcher.m_radiusSquared, 2025);
        EXPECT_NEAR(launcher.GetPosition().x, 400.0f + 20.0f * std::sin(a), 1e-3f);
        EXPECT_NEAR(launcher.GetPosition().y, 300.0f + 20.0f * std::cos(a), 1e-3f);
        // The ship stays 200 pixels below whichever way the launcher faces, so the rows also show
        // that firing does not depend on the heading.
        AddShip(400.0f, 500.0f);
        launcher.Update();
        const std::vector<CWorldObject*> nukes = leveltest::ObjectsOfType(m_level, kTypeHeatSeekingNukes);
        ASSERT_EQ(nukes.size(), 2u);
        // Nukes are counted under their own type and must not turn up as ordinary heat-seeking
        // rockets.
        EXPECT_EQ(Count(kTypeHeatSeekingRocket), 0);
        EXPECT_FLOAT_EQ(launcher.m_glowTimer, 0.0f);
        for (size_t i = 0; i < 2; ++i)
        {
            auto& nuke = dynamic_cast<CHeatSeekingNukes&>(*nukes[i]);
            // The sum is compared without wrapping: a heading of 3.1 gives about 7.81 for the
            // first nuke, more than a full turn.
            EXPECT_FLOAT_EQ(nuke.m_angle, a + turns[i] + 3.1415925f) << i;
            // Both nukes start at the same point, 39 pixels along the heading, which is (400, 339)
            // for a launcher facing down. Just their angles tell them apart.
            EXPECT_NEAR(nuke.m_x, 400.0f + 39.0f * std::sin(a), 1e-3f);
            EXPECT_NEAR(nuke.m_y, 300.0f + 39.0f * std::cos(a), 1e-3f);
            EXPECT_EQ(nuke.m_team, 1);
            EXPECT_EQ(nuke.GetShooter(), &launcher);
            EXPECT_EQ(nuke.m_power, fresh.m_power);
            EXPECT_FLOAT_EQ(nuke.m_dragFactor, 4.0f);
            EXPECT_FLOAT_EQ(nuke.m_turnFactor, 0.001f);
        }
    }
}

TEST_F(SpaceTurretsTest, TheLauncherFiresOnlyAtAShipInViewAndInRangeThenReloadsFor4500Ms)
{
    // 20 ms frames: the reload runs out in 225 updates, the glow fades over 125.
    const struct
    {
        const char* what;
        float shipY;
        int32_t shipHealth;
        int32_t cameraX;
        // Each of the last three rows breaks one condition. At y 799 the ship is 499 pixels away
        // and is fired at, at 800 it is 500 away and is not. The off-screen ship is just 200
        // pixels away, so the camera alone decides.
        int pairs;
    } cases[] = {
        {"in view and range", 799.0f, 250, 0, 1},
        {"at 500 pixels", 800.0f, 250, 0, 0},
        {"off screen", 500.0f, 250, 400, 0},
        {"the ship indestructible", 500.0f, -1, 0, 0},
    };
    FrameClock().SetFrameTimeMs(20.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        leveltest::RemoveAllObjects(m_level);
        m_level.m_cameraX = c.cameraX;
        auto& launcher = Place<CSpRocketLauncher>(kTypeSpRocketLauncher, 400.0f, 300.0f);
        Ship& ship = AddShip(400.0f, c.shipY);
        ship.m_health = c.shipHealth;
        // Here too the launcher alone is updated. The nukes stay where they were launched, so the
        // counts add up from 2 to 4 without any of them striking the ship.
        launcher.Update();
        EXPECT_EQ(Count(kTypeHeatSeekingNukes), 2 * c.pairs);
        if (c.pairs == 0)
            continue;
        // The updates add up from row to row: 124, 125, 224, 225 and 226. The glow grows by 20 an
        // update and stops at 2500, reached at 125. The reload is used up at 225 and the second
        // pair leaves one update later, setting the glow back to 0.
        const struct
        {
            int updates;
            int nukes;
            float glow;
        } timeline[] = {{124, 2, 2480.0f}, {1, 2, 2500.0f}, {99, 2, 2500.0f}, {1, 2, 2500.0f}, {1, 4, 0.0f}};
        for (const auto& t : timeline)
        {
            for (int i = 0; i < t.updates; ++i)
                launcher.Update();
            EXPECT_EQ(Count(kTypeHeatSeekingNukes), t.nukes);
            EXPECT_FLOAT_EQ(launcher.m_glowTimer, t.glow);
        }
    }
    m_level.m_cameraX = 0;
}

TEST_F(SpaceTurretsTest, TheLaunchersNukesTurnOntoTheShipAndSpareTheirOwnSide)
{
    // Facing down, the ship straight below: neither nuke leaves towards it, both come
    // round and strike it, and the blasts leave the launcher and its neighbour whole.
    auto& launcher = Place<CSpRocketLauncher>(kTypeSpRocketLauncher, 400.0f, 200.0f);
    auto& neighbour = Place<CSpRocketLauncher>(kTypeSpRocketLauncher, 470.0f, 200.0f);
    // Keeps the neighbour from launching during the test, so the two nukes counted below belong to
    // the first launcher.
    neighbour.m_reloadCountdown = 1.0e9f;
    Ship& ship = AddShip(400.0f, 480.0f);
    // The ship must live through both strikes; any loss of health is then proof of a hit.
    ship.m_health = 100000;
    Frames(1);
    std::vector<CWorldObject*> nukes = leveltest::ObjectsOfType(m_level, kTypeHeatSeekingNukes);
    ASSERT_EQ(nukes.size(), 2u);
    // After one frame both are still within 40 pixels of the launcher's column.
    for (CWorldObject* nuke : nukes)
        EXPECT_NEAR(std::fabs(nuke->m_x - 400.0f), 0.0f, 40.0f);
    int frames = 1;
    // Ends at the first frame without nukes, or after about 400 frames if one never comes down,
    // which the next check then reports.
    while (Count(kTypeHeatSeekingNukes) > 0 && frames++ < 400)
        Frames(1);
    EXPECT_EQ(Count(kTypeHeatSeekingNukes), 0);
    EXPECT_LT(ship.m_health, 100000);
    // Full health for both launchers, although the neighbour stands just 70 pixels away.
    EXPECT_EQ(launcher.m_health, 100);
    EXPECT_EQ(neighbour.m_health, 100);
}

TEST_F(SpaceTurretsTest, NukesOutliveTheirDestroyedLauncherAndForgetIt)
{
    auto& launcher = Place<CSpRocketLauncher>(kTypeSpRocketLauncher, 400.0f, 200.0f);
    AddShip(400.0f, 650.0f);
    launcher.Update();
    ASSERT_EQ(Count(kTypeHeatSeekingNukes), 2);
    // The following frame removes the launcher, so its reference is dead from then on.
    launcher.m_health = 0;
    Frames(1);
    EXPECT_EQ(Count(kTypeSpRocketLauncher), 0);
    const std::vector<CWorldObject*> nukes = leveltest::ObjectsOfType(m_level, kTypeHeatSeekingNukes);
    ASSERT_EQ(nukes.size(), 2u);
    // Each nuke kept a pointer to its shooter. It has to be cleared when the launcher goes, or it
    // would point at a destroyed object.
    for (CWorldObject* nuke : nukes)
        EXPECT_EQ(dynamic_cast<CRocket&>(*nuke).GetShooter(), nullptr);
    // A few more frames in flight, in which the nukes must manage without a shooter.
    Frames(5);
}

TEST_F(SpaceTurretsTest, TheBlueFlamerCyclesAndBurnsTheShipInEveryFrameButTheFirstTwo)
{
    auto& flamer = Place<CSpFlameThrower>(kTypeSpFlameThrower, 500.0f, 100.0f);
    EXPECT_EQ(flamer.m_health, 100);
    EXPECT_EQ(flamer.m_radius, 32);
    EXPECT_EQ(flamer.GetScoreValue(), 400);
    // 10 ms frames: 500 ms heating, 1866 burning, 500 cooling, 2500 resting.
    FrameClock().SetFrameTimeMs(10.0);
    // The phases end at 500, 2366, 2866 and 5366 ms. Frame 230 is 2300 ms and still burning, 250
    // is 2500 ms and fading, and 560 is 5600 ms, already in the next cycle.
    const struct
    {
        int frame;
        FlamerState state;
    } timeline[] = {{40, kFlamerIgniting}, {60, kFlamerBurning},  {230, kFlamerBurning},
                    {250, kFlamerFading},  {280, kFlamerFading},  {300, kFlamerResting},
                    {530, kFlamerResting}, {560, kFlamerIgniting}};
    int frame = 0;
    for (const auto& t : timeline)
    {
        // The frame count runs on from row to row, so each row adds just the updates still needed
        // to reach its own frame.
        while (frame < t.frame)
        {
            flamer.Update();
            ++frame;
        }
        EXPECT_EQ(flamer.m_state, t.state) << t.frame;
    }
    // Facing down from (500, 100) the flame reaches from 20 to 194 pixels below. Its
    // animation runs only on loaded pictures, so the frame is set here: frame 1 is
    // harmless, a late frame (where the Egyptian flame no longer harms) still burns.
    Ship& ship = AddShip(500.0f, 250.0f);
    // The accessor gives a const view, so the cast is needed to put the animation at a chosen
    // frame.
    auto& flame = const_cast<CSpriteAnimation&>(flamer.GetFlameAnimation());
    const struct
    {
        float frame;
        float y;
        // The flame ends at y 294. A ship centred 25 pixels beyond that is still caught and one at
        // 27 is not, which places the reach between the two. At y 40 the ship is behind the
        // flamer.
        bool burnt;
    } probes[] = {{40.0f, 250.0f, true},
                  {40.0f, 100.0f + 194.0f + 25.0f, true},
                  {40.0f, 100.0f + 194.0f + 27.0f, false},
                  {40.0f, 40.0f, false},
                  {1.0f, 200.0f, false},
                  {16.0f, 200.0f, true}};
    for (const auto& p : probes)
    {
        ship.m_y = p.y;
        ship.m_health = 250;
        // State and timer go back to the start of burning for each probe, and the ship gets its
        // health back, so no probe depends on the one before.
        flamer.m_state = kFlamerBurning;
        flamer.m_timer = 0.0f;
        flame.m_runningTime = p.frame;
        flamer.Update();
        // Being burnt means losing all 250 points in a single update; partial damage would count
        // as not burnt.
        EXPECT_EQ(ship.m_health == 0, p.burnt) << p.frame << " at " << p.y;
    }
}

TEST_F(SpaceTurretsTest, RecordsReadBackWhatTheyWroteAndHostileOnesFailCleanly)
{
    // Sweepers keep the common record alone; the flamer appends its 16 bytes.
    std::unique_ptr<CWorldObject> plain(m_level.CreateObject(kTypeStaticMine));
    int64_t common = 0;
    ASSERT_NE(Read(kTypeStaticMine, Write(*plain), &common), nullptr);
    const struct
    {
        int32_t type;
        int64_t appended;
    } kinds[] = {{kTypeSpSecurityLaser, 0},
                 {kTypeSpRotatingCannon, 0},
                 {kTypeSpRocketLauncher, 0},
                 {kTypeSpFlameThrower, 16}};
    for (const auto& k : kinds)
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(k.type));
        // These numbers have exact float forms, so the checks after reading can ask for equality
        // without a tolerance.
        object->m_x = 321.5f;
        object->m_y = 654.25f;
        object->m_angle = 2.5f;
        object->m_health = 17;
        // The cast is null for the other three kinds, which skip the flamer's own fields here and
        // in the check after reading.
        if (auto* flamer = dynamic_cast<CFlamer*>(object.get()))
        {
            flamer->m_startDelay = 750.0f;
            flamer->m_size = 2.5f;
            flamer->m_state = kFlamerFading;
            flamer->m_timer = 123.0f;
        }
        int64_t bytes = 0;
        std::unique_ptr<CWorldObject> read = Read(k.type, Write(*object), &bytes);
        ASSERT_NE(read, nullptr) << k.type;
        EXPECT_EQ(bytes - common, k.appended) << k.type;
        EXPECT_EQ(read->m_x, 321.5f);
        EXPECT_EQ(read->m_y, 654.25f);
        EXPECT_EQ(read->m_angle, 2.5f);
        EXPECT_EQ(read->m_health, 17);
        if (auto* flamer = dynamic_cast<CFlamer*>(read.get()))
        {
            EXPECT_EQ(flamer->m_startDelay, 750.0f);
            EXPECT_EQ(flamer->m_size, 2.5f);
            EXPECT_EQ(flamer->m_state, kFlamerFading);
            EXPECT_EQ(flamer->m_timer, 123.0f);
        }
    }

    using Set = std::function<void(CWorldObject&)>;
    // Each row spoils one field of a fresh object. Save writes the bad value as it stands, and
    // Load is the one that must refuse it, so Read returns null.
    const struct
    {
        const char* what;
        int32_t type;
        Set set;
    } hostile[] = {
        {"laser angle NaN", kTypeSpSecurityLaser, [](CWorldObject& o) { o.m_angle = kNan; }},
        {"cannon x infinite", kTypeSpRotatingCannon, [](CWorldObject& o) { o.m_x = kInf; }},
        {"cannon y NaN", kTypeSpRotatingCannon, [](CWorldObject& o) { o.m_y = kNan; }},
        {"flamer state 4", kTypeSpFlameThrower,
         [](CWorldObject& o) { dynamic_cast<CFlamer&>(o).m_state = 4; }},
        {"flamer timer NaN", kTypeSpFlameThrower,
         [](CWorldObject& o) { dynamic_cast<CFlamer&>(o).m_timer = kNan; }},
    };
    for (const auto& h : hostile)
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(h.type));
        h.set(*object);
        EXPECT_EQ(Read(h.type, Write(*object)), nullptr) << h.what;
    }
    // An angle that is no number is mended by the launcher, as by every standing enemy but
    // the sweepers (which refuse it, above): it faces down, as a fresh one does.
    for (const int32_t type : {kTypeSpRocketLauncher})
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(type));
        object->m_angle = kNan;
        std::unique_ptr<CWorldObject> read = Read(type, Write(*object));
        ASSERT_NE(read, nullptr) << type;
        EXPECT_EQ(read->m_angle, 0.0f) << type;
    }
    // A launcher read at a place that is no number reads (as every launcher does) but
    // finds no ship in its range, so it never sends nukes out of nowhere.
    for (const float bad : {kNan, kInf, -kInf})
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(kTypeSpRocketLauncher));
        object->m_x = bad;
        std::unique_ptr<CWorldObject> read = Read(kTypeSpRocketLauncher, Write(*object));
        ASSERT_NE(read, nullptr) << bad;
        // The loaded launcher is not in the level yet, so clearing the level does not touch it.
        leveltest::RemoveAllObjects(m_level);
        // Ownership passes to the level, so the unique_ptr has to let go or the launcher would be
        // deleted twice.
        CWorldObject* launcher = read.release();
        m_level.AddObject(launcher, false);
        launcher->Init();
        AddShip(400.0f, 300.0f);
        Frames(3);
        // Updating and drawing both have to cope with a position that is not finite.
        m_level.Draw();
        EXPECT_EQ(Count(kTypeHeatSeekingNukes), 0) << bad;
    }
    // Cut short, every record fails.
    for (const auto& k : kinds)
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(k.type));
        const std::string path = Write(*object);
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        std::string bytes(static_cast<size_t>(file.GetSize()), '\0');
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        // Written under another name while the original is still open. The last byte belongs to
        // the common record for three of the kinds and to the flamer's own fields for the fourth,
        // so both loading paths are tried.
        testsupport::TempDir::WriteAll(path + ".cut", bytes.substr(0, bytes.size() - 1));
        EXPECT_EQ(Read(k.type, path + ".cut"), nullptr) << k.type;
    }
}
} // namespace
