// The Underground turrets and flyers in a real level: the catapult's throw, the cannon's
// aim settling on the ship (and never behind it), the launcher's fan of rockets, the
// flamer's double-speed flame and its lethal touch, the orbiter turning its picture
// round, the flyers' arms, their records (built by hand for the flamer, hostile ones
// failing or played safely) and what outlives a destroyed turret.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/enemies/egyptian/EgFlamer.h"
#include "game/enemies/underground/UnFighter.h"
#include "game/enemies/underground/UnFireballThrower.h"
#include "game/enemies/underground/UnFlameThrower.h"
#include "game/enemies/underground/UnOrbiter.h"
#include "game/enemies/underground/UnRocketLauncher.h"
#include "game/enemies/underground/UnRotatingCannon.h"
#include "game/enemies/underground/UnScanner.h"
#include "game/level/Level.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/LaserCannon.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/enemies/walkers/WalkerTestSupport.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/game/objects/EffectTestSupport.h"
#include "tests/game/objects/PickupTestSupport.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using pickuptest::Ship;
using walkertest::Bytes;

// Update counts and tolerances below are worked out from this step: a 4500 ms reload is 225
// updates, a 1000 ms delay is 50, and a 16-pictures-a-second animation moves 0.32 of a picture.
// Changing it means working all of them out again.
constexpr double kFrameMs = 20.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kX = 1000.0f;
constexpr float kY = 1000.0f;

// Every test gets its own art pack, loaded sprites and empty level, and places its objects through
// Place and AddShip. A test then either calls Update on one object, which holds the rest of the
// level still and makes timings exact, or calls m_level.Update, which also moves shots and removes
// the destroyed. The frame clock, the random generator and the sprite resources are shared by the
// whole process, so SetUp sets them and TearDown puts the clock and resources back.
class UndergroundEnemiesTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        m_app = std::make_unique<CApplicationManager>(nullptr, true);
        tools::ArtPackWriter writer;
        using effecttest::MakeSprite;
        // 25 frames a second: 20 ms updates move an animation half a frame.
        EXPECT_TRUE(writer.Add(MakeSprite("Un_FireballThrower", 16, 10, 25, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_RotatCanAnim", 16, 12, 10, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_RotatCanStill", 68, 1, 10, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("CannonFlame", 16, 1, 10, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_RocketLauncher", 16, 1, 10, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_FlameThrower", 16, 1, 10, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("EG_Flamer", 16, 5, 10, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("FlamerFire", 16, 30, 16, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_Scanner", 16, 8, 16, true)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_OrbiterStill", 16, 1, 10, true)));
        // The pack holds only four pictures for the turn; loading adds the same four in reverse,
        // which is why the orbiter test expects eight.
        EXPECT_TRUE(writer.Add(MakeSprite("Un_OrbiterTurn", 16, 4, 25, false)));
        EXPECT_TRUE(writer.Add(MakeSprite("Un_Fighter", 16, 72, 10, true)));
        const std::string path = dir.File("underground.mvt");
        EXPECT_TRUE(writer.Write(path));
        // The pack has to be open before LoadAll looks for its sprites in it, and a failure here
        // ends the set-up at once.
        ASSERT_TRUE(m_app->m_artPack.Open(path.c_str(), "rb"));
        LoadAll();
        ASSERT_TRUE(leveltest::LoadMap(m_level, dir, 32, 32, [](int32_t, int32_t) { return false; }));
        FrameClock().SetFrameTimeMs(kFrameMs);
        // The cannon starts at a random turn, so a fixed seed makes each run begin from the same
        // one.
        SeedGameRand(1);
    }
    void TearDown() override
    {
        // The level is emptied first, while the sprites its objects draw with and the application
        // object still exist. Left to the member's own destructor, this would happen only after
        // both were gone.
        m_level.Clear();
        CUnFireballThrower::UnloadResources();
        CUnRotatingCannon::UnloadResources();
        CUnRocketLauncher::UnloadResources();
        CUnFlameThrower::UnloadResources();
        CEgFlamer::Resources().UnloadResources();
        CUnScanner::UnloadResources();
        CUnOrbiter::UnloadResources();
        CUnFighter::UnloadResources();
        FrameClock().SetFrameTimeMs(0.0);
        m_app.reset();
        GraphicsFixture::TearDown();
    }
    static void LoadAll()
    {
        CUnFireballThrower::LoadSprites();
        CUnRotatingCannon::LoadSprites();
        CUnRocketLauncher::LoadSprites();
        CUnFlameThrower::LoadSprites();
        CEgFlamer::Resources().LoadSprites();
        CUnScanner::LoadSprites();
        CUnOrbiter::LoadSprites();
        CUnFighter::LoadSprites();
    }

    template <class T> T& Place(int32_t type, float x, float y, float angle = 0.0f)
    {
        // The object is owned by the level once added, so the returned reference is good only
        // until the level removes it. Position and angle are set before Init, which therefore sees
        // the object where it will stand. T must be the created class or one of its bases, because
        // the cast result is dereferenced directly.
        CWorldObject* object = m_level.CreateObject(type);
        EXPECT_NE(object, nullptr);
        object->m_x = x;
        object->m_y = y;
        object->m_angle = angle;
        m_level.AddObject(object, false);
        object->Init();
        return *dynamic_cast<T*>(object);
    }
    Ship& AddShip(float x, float y)
    {
        auto* ship = new Ship(x, y);
        m_level.AddObject(ship, false);
        // Centres the view on the ship's starting place, which matters to the launcher because it
        // fires only when on screen. Moving the ship later leaves the camera where it was; the
        // cannon tests do just that and the cannon still fires.
        m_level.m_cameraX = static_cast<int32_t>(x) - CLevel::kViewWidth / 2;
        m_level.m_cameraY = static_cast<int32_t>(y) - CLevel::kViewHeight / 2;
        return *ship;
    }
    // The ship distance pixels from (kX, kY) along heading b.
    static void PutShip(Ship& ship, float distance, float b)
    {
        // Heading 0 points along +y and grows towards +x, as the turrets' angles do. With distance
        // 300 and b = 0.5 the ship lands at about (1143.8, 1263.3).
        ship.m_x = kX + distance * std::sin(b);
        ship.m_y = kY + distance * std::cos(b);
    }
    // Steps this object alone: ships stay put and rockets already launched neither fly nor hit
    // anything, so counts and positions can be checked between updates.
    static void Updates(CWorldObject& object, int count)
    {
        for (int i = 0; i < count; ++i)
            object.Update();
    }
    std::vector<CWorldObject*> OfType(int32_t type) const
    {
        // Matches the exact type number and keeps the order of the level's list, where the newest
        // object comes first. The pointers still belong to the level.
        std::vector<CWorldObject*> found;
        for (CWorldObject* object : leveltest::ListObjects(m_level, 0))
            if (object->GetType() == type)
                found.push_back(object);
        return found;
    }
    std::vector<uint8_t> Saved(CWorldObject& object)
    {
        // The counter gives each record its own file name, so one test can save and load many
        // times without overwriting an earlier file.
        const std::string path = dir.File("saved" + std::to_string(m_files++));
        {
            // The inner block destroys the file object before the bytes are read back, so nothing
            // written can still be waiting in it.
            CGameFile file(path.c_str(), "wb");
            EXPECT_TRUE(object.Save(&file));
        }
        const std::string text = testsupport::TempDir::ReadAll(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    // An object of type read from bytes after their type word; null when the read fails.
    std::unique_ptr<CWorldObject> Loaded(int32_t type, const std::vector<uint8_t>& bytes,
                                         bool* whole = nullptr)
    {
        const std::string path = dir.File("load" + std::to_string(m_files++));
        // Skips the four-byte type word that Save writes first. Load does not expect it, since the
        // type is needed earlier, to create the object.
        testsupport::TempDir::WriteAll(path, std::string(bytes.begin() + 4, bytes.end()));
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(type));
        CGameFile file(path.c_str(), "rb");
        if (!object->Load(&file))
            return nullptr;
        // Tells a load that used up the record from one that stopped early, which a successful
        // return alone would not show.
        if (whole != nullptr)
            *whole = file.BytesLeft() == 0;
        return object;
    }

    std::unique_ptr<CApplicationManager> m_app;
    CLevel m_level;
    int m_files = 0;
};

TEST_F(UndergroundEnemiesTest, TheCatapultThrowsAtAShipStrictlyWithin300PixelsAtItsSeventhPicture)
{
    // The middle row sits exactly on the limit and must not trigger, so the comparison has to be
    // strict. The last row is well in range, but health -1 marks a ship that cannot be destroyed,
    // and the catapult ignores it.
    const struct
    {
        float distance;
        int32_t health;
        bool throws;
    } cases[] = {{299.0f, 250, true}, {300.0f, 250, false}, {100.0f, -1, false}};
    for (const auto& c : cases)
    {
        Ship& ship = AddShip(kX, kY + c.distance);
        ship.m_health = c.health;
        auto& thrower = Place<CUnFireballThrower>(kTypeUnFireballThrower, kX, kY);
        CWeapon* gun = thrower.GetWeapon();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->GetId(), 22);
        EXPECT_FLOAT_EQ(gun->m_coolDown, 4000.0f);
        EXPECT_EQ(gun->m_power, 73);
        // This update only notices the ship and goes from state 0 to 1, with the animation still
        // at its start. The next eleven bring it to 5.5 pictures and the twelfth to 6.0, the
        // seventh picture counting from one, where the shot is released and the state becomes 2.
        thrower.Update();
        EXPECT_EQ(thrower.m_state, c.throws ? 1 : 0) << c.distance;
        // Half a picture an update: the seventh picture starts 12 updates on.
        Updates(thrower, 11);
        EXPECT_EQ(thrower.m_state, c.throws ? 1 : 0) << c.distance;
        EXPECT_EQ(gun->m_fireState, CWeapon::kReady);
        thrower.Update();
        EXPECT_EQ(thrower.m_state, c.throws ? 2 : 0) << c.distance;
        EXPECT_EQ(gun->m_fireState != CWeapon::kReady, c.throws) << c.distance;
        if (c.throws)
        {
            // Reloading until the gun is ready again, then watching (and throwing) anew.
            int updates = 0;
            // The limit of 1000 updates, or 20 seconds, keeps a catapult that never finishes
            // reloading from hanging the test.
            while (thrower.m_state == 2 && updates < 1000)
            {
                thrower.Update();
                ++updates;
            }
            EXPECT_GE(updates * kFrameMs, 4000.0 + gun->m_preShotDelay);
            // Timers are looked at once an update, so each stage can run over by part of a frame;
            // four frames, 80 ms, leave room for that. The lower bound has no slack, because the
            // gun may never be ready early.
            EXPECT_LE(updates * kFrameMs, 4000.0 + gun->m_preShotDelay + 4 * kFrameMs);
            EXPECT_EQ(thrower.m_state, 0);
        }
        leveltest::RemoveAllObjects(m_level);
    }
}

TEST_F(UndergroundEnemiesTest, TheCannonSettlesOnTheShipFiresOnlyWhenAimedAndNeverTurnsPastAQuarter)
{
    // Each shot holds the barrel still for the cool-down, so it creeps the last part of
    // the way: it ends within the 0.1 radians in which it fires. Behind it, it turns to
    // whichever limit its random start sends it and never fires.
    const struct
    {
        // The cannon stands at angle 0, so the bearing is also the turn it wants. 0.8 lies inside
        // the quarter turn of about 1.57 radians to either side; 3.1 is almost straight behind and
        // out of reach.
        float bearing;
        bool behind;
    } cases[] = {{0.0f, false}, {0.8f, false}, {-0.8f, false}, {3.1f, true}, {-3.1f, true}};
    for (const auto& c : cases)
    {
        Ship& ship = AddShip(0.0f, 0.0f);
        PutShip(ship, 300.0f, c.bearing);
        auto& cannon = Place<CUnRotatingCannon>(kTypeUnRotatingCannon, kX, kY);
        CWeapon* gun = cannon.GetWeapon();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->GetId(), 13);
        EXPECT_EQ(gun->m_ammunition, CWeapon::kUnlimited);
        EXPECT_LE(std::abs(cannon.m_turn), 1.04719f + 1e-4f); // its random start
        bool fired = false;
        for (int i = 0; i < 400; ++i)
        {
            cannon.Update();
            // Remembered over the whole run, since the gun goes back to ready between shots and
            // its state at the end would prove nothing.
            fired = fired || gun->m_fireState != CWeapon::kReady;
            // Checked after each update rather than at the end, so a swing past the limit that
            // later comes back is caught too.
            EXPECT_LE(std::abs(cannon.m_turn), CUnRotatingCannon::kTurnLimit) << c.bearing;
        }
        if (c.behind)
        {
            EXPECT_FLOAT_EQ(std::abs(cannon.m_turn), CUnRotatingCannon::kTurnLimit) << c.bearing;
        }
        else
        {
            // The barrel need not reach the exact bearing, only the 0.1 radians within which it
            // fires; the extra 0.01 covers rounding and the last step.
            EXPECT_NEAR(cannon.m_turn, c.bearing, 0.1f + 0.01f) << c.bearing;
        }
        EXPECT_EQ(fired, !c.behind) << c.bearing;
        EXPECT_EQ(cannon.m_engaged, 1);
        leveltest::RemoveAllObjects(m_level);
    }
}

TEST_F(UndergroundEnemiesTest, TheCannonHoldsStillWhileCoolingAndLetsGoOfAShipOutOfRange)
{
    Ship& ship = AddShip(0.0f, 0.0f);
    PutShip(ship, 300.0f, 0.5f);
    auto& cannon = Place<CUnRotatingCannon>(kTypeUnRotatingCannon, kX, kY);
    CWeapon* gun = cannon.GetWeapon();
    int updates = 0;
    // Runs until the first shot has been released and the gun has begun to cool, which is the
    // stretch in which the barrel must hold still.
    while (gun->m_fireState != CWeapon::kCoolingDown && updates++ < 1000)
        cannon.Update();
    ASSERT_EQ(gun->m_fireState, CWeapon::kCoolingDown);
    EXPECT_GT(cannon.Recoil(), 0.0f);
    EXPECT_LE(cannon.Recoil(), CUnRotatingCannon::kRecoil);
    PutShip(ship, 300.0f, -0.5f);
    // The ship has just jumped from bearing 0.5 to -0.5 at the same distance, so an aiming cannon
    // would want to swing a whole radian. Ten updates, 200 ms, must not move it at all.
    const float turn = cannon.m_turn;
    Updates(cannon, 10);
    EXPECT_FLOAT_EQ(cannon.m_turn, turn);
    // Beyond 400 pixels it lets go and keeps its turn.
    PutShip(ship, 401.0f, -0.5f);
    // 401 pixels is just past the range, and two seconds would be ample time to follow the ship if
    // the cannon still held on to it.
    Updates(cannon, 100);
    EXPECT_EQ(cannon.m_engaged, 0);
    EXPECT_FLOAT_EQ(cannon.m_turn, turn);

    const struct
    {
        // The half turn from -1.57079 to 1.57079 maps onto frames 0 to 10, about 0.314 radians a
        // frame, with straight ahead at 5. Turns outside it are clamped to 0 and 11, and NaN gives
        // 0, so the result can always be used as an index.
        float turn;
        int32_t frame;
    } heads[] = {{-1.57079f, 0}, {0.0f, 5}, {1.57079f, 10}, {kNaN, 0}, {9.0f, 11}, {-9.0f, 0}};
    for (const auto& h : heads)
        EXPECT_EQ(CUnRotatingCannon::HeadFrameFor(h.turn), h.frame) << h.turn;
}

TEST_F(UndergroundEnemiesTest, TheLauncherFiresAFanOfThreeSeekersInViewThenReloadsFor4500Ms)
{
    Ship& ship = AddShip(kX, kY + 200.0f);
    // A slanted launcher shows that the muzzle offset turns with it: 39 pixels along 0.3 radians
    // is about (11.5, 37.3), and the angles below would hide a missing term if this were 0.
    const float a = 0.3f;
    auto& launcher = Place<CUnRocketLauncher>(kTypeUnRocketLauncher, kX, kY, a);
    launcher.Update();
    std::vector<CWorldObject*> rockets = OfType(kTypeHeatSeekingRocket);
    ASSERT_EQ(rockets.size(), 3u);
    // Firing sets the glow timer back to zero. After the 4500 ms reload it reads 2500, so it does
    // not simply follow the time passed since the shot.
    EXPECT_FLOAT_EQ(launcher.m_glowTimer, 0.0f);
    // Launched first is last in the list (each goes to its front).
    const float turns[] = {1.04719f, 0.0f, -1.04719f};
    for (size_t i = 0; i < 3; ++i)
    {
        auto& rocket = dynamic_cast<CHeatSeekingRocket&>(*rockets[i]);
        EXPECT_FLOAT_EQ(rocket.m_angle, a + turns[i] + 3.1415925f) << i;
        EXPECT_NEAR(rocket.m_x, kX + 39.0f * std::sin(a), 1e-3f);
        EXPECT_NEAR(rocket.m_y, kY + 39.0f * std::cos(a), 1e-3f);
        EXPECT_EQ(rocket.m_team, 1);
        EXPECT_EQ(rocket.GetShooter(), &launcher);
        EXPECT_EQ(rocket.m_power, 49);
        EXPECT_FLOAT_EQ(rocket.m_dragFactor, 4.0f);
        EXPECT_FLOAT_EQ(rocket.m_turnFactor, 0.001f);
        // A rocket never hits the launcher that fired it.
        EXPECT_FALSE(launcher.HitTest(rocket.m_x, rocket.m_y, 0, nullptr, &rocket) &&
                     rocket.HitTest(launcher.m_x, launcher.m_y, 0, nullptr, &launcher));
    }
    // 225 updates run the reload down; the next fires again.
    Updates(launcher, 225);
    // 4500 ms at 20 ms an update is exactly 225 updates. The last of them only brings the
    // countdown to its end, so the second fan must wait for update 226.
    EXPECT_EQ(OfType(kTypeHeatSeekingRocket).size(), 3u);
    EXPECT_FLOAT_EQ(launcher.m_glowTimer, 2500.0f);
    launcher.Update();
    EXPECT_EQ(OfType(kTypeHeatSeekingRocket).size(), 6u);

    // Off screen, out of range or with the ship indestructible it holds its fire.
    const struct
    {
        // Each row breaks one condition and leaves the others met: the camera far from the
        // launcher, the ship 500 pixels away, and a ship with health -1.
        float shipY;
        int32_t health;
        int32_t cameraX;
    } holds[] = {{kY + 200.0f, 250, 5000}, {kY + 500.0f, 250, 600}, {kY + 200.0f, -1, 600}};
    for (const auto& h : holds)
    {
        // With the reload already finished, only the condition under test can be holding the
        // launcher back.
        launcher.m_reloadCountdown = 0.0f;
        ship.m_y = h.shipY;
        ship.m_health = h.health;
        m_level.m_cameraX = h.cameraX;
        launcher.Update();
        EXPECT_EQ(OfType(kTypeHeatSeekingRocket).size(), 6u) << h.shipY << " " << h.cameraX;
    }
    // The launcher destroyed under its rockets: they fly on and no longer know it.
    launcher.m_health = 0;
    ship.m_health = 250;
    // From here the whole level is stepped, because removing a destroyed object and telling the
    // rockets about it is the level's work, not the launcher's own Update.
    for (int i = 0; i < 20; ++i)
        m_level.Update(kFrameMs);
    EXPECT_TRUE(OfType(kTypeUnRocketLauncher).empty());
    // A rocket keeps a pointer to its shooter, so the pointer has to be cleared when the launcher
    // goes or it would refer to a deleted object.
    for (CWorldObject* rocket : OfType(kTypeHeatSeekingRocket))
        EXPECT_EQ(dynamic_cast<CRocket&>(*rocket).GetShooter(), nullptr);
}

TEST_F(UndergroundEnemiesTest, TheFlameRunsAtTwiceTheEgyptianSpeedAndKillsFromItsThirdFrame)
{
    Ship& ship = AddShip(kX + 500.0f, kY);
    auto& flamer = Place<CUnFlameThrower>(kTypeUnFlameThrower, kX, kY);
    // The Egyptian flamer burns beside it as the yardstick: both are stepped together and must
    // ignite on the same count, so the only difference left is how fast the flame runs.
    auto& egyptian = Place<CFlamer>(kTypeEgFlamer, kX + 300.0f, kY);
    int updates = 0;
    while (flamer.m_state != kFlamerBurning && updates++ < 100)
    {
        flamer.Update();
        egyptian.Update();
    }
    ASSERT_EQ(flamer.m_state, kFlamerBurning);
    // Heating 0.2 an update to 5 (rounding may take one more), then the switch.
    EXPECT_GE(updates, 26);
    // 25 steps of 0.2 reach a heat of 5, rounding may ask for a 26th, and one more update changes
    // the state.
    EXPECT_LE(updates, 27);
    EXPECT_EQ(egyptian.m_state, kFlamerBurning);
    // 20 ms at 16 pictures a second is 0.32 of a picture, twice over while it burns.
    Updates(flamer, 10);
    Updates(egyptian, 10);
    // Ten updates give 10 × 0.64 = 6.4 pictures here and 10 × 0.32 = 3.2 for the Egyptian one, cut
    // down to whole frames.
    EXPECT_EQ(flamer.FlameFrame(), 6);
    EXPECT_EQ(egyptian.FlameFrame(), 3);

    // The ship 30 pixels ahead: the box reaches it at frame 3 and takes all its health.
    leveltest::RemoveAllObjects(m_level);
    Ship& target = AddShip(kX, kY + 30.0f);
    auto& burner = Place<CUnFlameThrower>(kTypeUnFlameThrower, kX, kY);
    while (burner.m_state != kFlamerBurning)
        burner.Update();
    while (burner.FlameFrame() < 3)
    {
        // The flame moves 0.64 of a picture an update, so the frame reads 0, 0, 1, 1, 2 and then
        // 3. The ship must be unhurt at each reading below 3, and the update that reaches 3 must
        // already have killed it.
        EXPECT_EQ(target.m_health, 250) << burner.FlameFrame();
        burner.Update();
    }
    EXPECT_EQ(target.m_health, 0);
    (void)ship;
}

TEST_F(UndergroundEnemiesTest, AFlamerWithAStartDelayStaysColdUntilItHasRunOut)
{
    auto& flamer = Place<CUnFlameThrower>(kTypeUnFlameThrower, kX, kY);
    // 1000 ms is 50 updates. During them the state is already igniting but the size stays 0; only
    // update 51 adds the first 0.2.
    flamer.m_startDelay = 1000.0f;
    Updates(flamer, 50);
    EXPECT_EQ(flamer.m_state, kFlamerIgniting);
    EXPECT_FLOAT_EQ(flamer.m_size, 0.0f);
    flamer.Update();
    EXPECT_FLOAT_EQ(flamer.m_size, 0.2f);
}

TEST_F(UndergroundEnemiesTest, TheOrbiterFlipsItsPictureInTheMiddleOfItsTurnAndOnlyThen)
{
    // The turn's four pictures come back the other way, sharing their textures.
    CMVSprite& turn = CUnOrbiter::Resources().Sprite(1);
    EXPECT_EQ(turn.m_frameCount, 8);
    // The reversed half pairs frame 7 with 0, 6 with 1, 5 with 2 and 4 with 3. Comparing device
    // textures shows that these are shared and not uploaded a second time.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(turn.GetFrame(7 - i)->GetDeviceTexture(), turn.GetFrame(i)->GetDeviceTexture()) << i;
    EXPECT_EQ(turn.GetFrame(8), nullptr);
    LoadAll(); // loaded once: nothing is added again
    EXPECT_EQ(turn.m_frameCount, 8);
    // Unloading has to forget the added frames as well; otherwise the next load would not end at
    // eight. The reference to the sprite stays usable because the shared resources keep the sprite
    // object itself.
    CUnOrbiter::UnloadResources();
    LoadAll();
    EXPECT_EQ(turn.m_frameCount, 8);
    EXPECT_EQ(turn.GetFrame(8), nullptr);

    const struct
    {
        // Facing 0 holds strictly between 0 and pi: 1.0 and 3.14 are inside, while 0, pi itself,
        // 4.0 and the negative -1.0 all give 1.
        float angle;
        uint8_t facing;
    } facings[] = {{0.0f, 1}, {std::numbers::pi_v<float>, 1}, {1.0f, 0}, {4.0f, 1}, {3.14f, 0}, {-1.0f, 1}};
    for (const auto& f : facings)
        EXPECT_EQ(CUnOrbiter::FacingFor(f.angle), f.facing) << f.angle;

    // Half a picture an update of 8: the picture flips past picture 4, and the turn ends
    // on stepping past its last picture.
    auto& orbiter = Place<CUnOrbiter>(kTypeUnOrbiter, kX, kY);
    const auto update = [&orbiter](float angle)
    {
        // The angle is forced before every update, so whatever steering the orbiter does itself
        // cannot disturb the count.
        orbiter.m_angle = angle;
        orbiter.Update();
    };
    EXPECT_EQ(orbiter.m_facing, 1);
    // The first update only starts the turn and the other nine bring it to picture 4.5. The
    // eleventh reaches 5 and flips the facing, five more reach 7.5, and the seventeenth steps to
    // 8, past the last picture, which ends the turn.
    for (int i = 0; i < 10; ++i)
        update(1.0f);
    EXPECT_EQ(orbiter.m_facing, 1);
    EXPECT_EQ(orbiter.m_body.m_pSprite, &turn);
    update(1.0f);
    EXPECT_EQ(orbiter.m_facing, 0);
    for (int i = 0; i < 5; ++i)
        update(1.0f);
    EXPECT_EQ(orbiter.m_body.m_pSprite, &turn);
    update(1.0f);
    EXPECT_EQ(orbiter.m_body.m_pSprite, &CUnOrbiter::Resources().Sprite(0));

    // Turned back before the middle: the old facing stays and the still picture returns.
    for (int i = 0; i < 5; ++i)
        update(4.0f);
    // The five updates before this took the turn only to about picture 2, so the flip had not
    // happened. Twenty more cover ten pictures, enough for any turn still running to finish.
    for (int i = 0; i < 20; ++i)
        update(1.0f);
    EXPECT_EQ(orbiter.m_facing, 0);
    EXPECT_EQ(orbiter.m_body.m_pSprite, &CUnOrbiter::Resources().Sprite(0));
}

TEST_F(UndergroundEnemiesTest, TheFlyersAreTunedAndArmedAsTheirKindsAre)
{
    // The ship is 2000 pixels off, far outside all the attack ranges below.
    AddShip(kX + 2000.0f, kY);
    const struct
    {
        int32_t type;
        int32_t weapon;
        float coolDown; // 0: the weapon's own
        int32_t power;
        uint32_t attackRange;
        uint32_t damageTolerance;
        float engagedAcceleration;
    } cases[] = {
        {kTypeUnScanner, 8, 0.0f, 33, 60, 5, 0.3f},
        {kTypeUnOrbiter, 13, 2500.0f, 109, 50, 18, 0.05f},
        {kTypeUnFighter, 6, 1300.0f, CLaserCannon().m_power, 220, 8, 1.1f},
    };
    for (const auto& c : cases)
    {
        auto& flyer = Place<CPathFollower>(c.type, kX, kY);
        EXPECT_EQ(flyer.m_health, flyer.GetMaxHealth());
        EXPECT_EQ(flyer.m_radius, 21);
        EXPECT_EQ(flyer.m_attackRange, c.attackRange) << c.type;
        EXPECT_EQ(flyer.m_damageTolerance, c.damageTolerance) << c.type;
        EXPECT_FLOAT_EQ(flyer.m_engagedAcceleration, c.engagedAcceleration) << c.type;
        CWeapon* weapon = flyer.GetWeapon();
        ASSERT_NE(weapon, nullptr) << c.type;
        EXPECT_EQ(weapon->GetId(), c.weapon);
        EXPECT_EQ(weapon->m_power, c.power) << c.type;
        if (c.coolDown > 0.0f)
        {
            EXPECT_FLOAT_EQ(weapon->m_coolDown, c.coolDown) << c.type;
        }
        if (c.type == kTypeUnScanner)
        {
            EXPECT_EQ(weapon->m_ammunition, CWeapon::kUnlimited);
        }
        // A few frames flown and drawn, then destroyed.
        for (int i = 0; i < 10; ++i)
        {
            m_level.Update(kFrameMs);
            m_level.Draw();
        }
        // Health is zeroed directly and the next level update removes the flyer, so the reference
        // must not be used after that.
        flyer.m_health = 0;
        m_level.Update(kFrameMs);
        EXPECT_TRUE(OfType(c.type).empty());
    }
}

TEST_F(UndergroundEnemiesTest, ADestroyedTurretScoresAndLeavesItsShotsFlyingInTheHolder)
{
    Ship& ship = AddShip(kX, kY + 250.0f);
    // Enough health to outlast all four turrets. Health -1 would not do, since turrets hold their
    // fire against such a ship. At 250 pixels it is inside both the catapult's 300 and the
    // cannon's 400.
    ship.m_health = 1000000;
    const struct
    {
        int32_t type;
        int32_t score;
        bool armed;
    } cases[] = {
        {kTypeUnFireballThrower, 400, true},
        {kTypeUnRotatingCannon, 450, true},
        {kTypeUnRocketLauncher, 500, false},
        {kTypeUnFlameThrower, 350, false},
    };
    for (const auto& c : cases)
    {
        CWorldObject& turret = Place<CWorldObject>(c.type, kX, kY);
        EXPECT_EQ(turret.m_health, turret.GetMaxHealth());
        // Its position for aimers is 20 pixels ahead.
        EXPECT_NEAR(turret.GetPosition().y, kY + 20.0f, 1e-3f);
        // Until an armed one has a shot in flight.
        CWeapon* gun = c.armed ? dynamic_cast<CGroundEnemy&>(turret).GetWeapon() : nullptr;
        // Turrets without a gun to watch run exactly five frames. Armed ones run at least five and
        // then until their gun is cooling, which means a shot has left, for at most 200 frames or
        // four seconds.
        for (int i = 0; i < 200 && (i < 5 || (gun != nullptr && gun->m_fireState != CWeapon::kCoolingDown));
             ++i)
        {
            m_level.Update(kFrameMs);
            m_level.Draw();
        }
        const int32_t score = m_level.m_levelScore;
        // Both figures are read before the kill and compared as differences, because scores and
        // held weapons from earlier rows may still be counted.
        const size_t held = m_level.GetLeftovers().GetWeaponCount();
        EXPECT_TRUE(turret.Damage(turret.m_health, nullptr, 0.0f));
        m_level.Update(kFrameMs);
        EXPECT_TRUE(OfType(c.type).empty()) << c.type;
        EXPECT_EQ(m_level.m_levelScore - score, c.score) << c.type;
        // An armed turret's weapon passes to the level's leftovers when it dies, so its shots keep
        // being updated and drawn. The launcher's rockets are level objects of their own and need
        // no holder.
        EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), held + (c.armed ? 1u : 0u)) << c.type;
        for (int i = 0; i < 10; ++i)
        {
            m_level.Update(kFrameMs);
            m_level.Draw();
        }
    }
}

TEST_F(UndergroundEnemiesTest, RecordsReadBackWhatTheyWroteAndTheFlamersIsBuiltFromItsLayout)
{
    const struct
    {
        int32_t type;
        size_t appended; // after the common record of empty names (36 bytes with the type)
    } cases[] = {
        {kTypeUnFireballThrower, 0}, {kTypeUnRotatingCannon, 0}, {kTypeUnRocketLauncher, 0},
        {kTypeUnFlameThrower, 16},   {kTypeUnScanner, 4 + 16},   {kTypeUnOrbiter, 4 + 16},
        {kTypeUnFighter, 4 + 16},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(c.type));
        object->m_x = 321.5f;
        object->m_y = 654.25f;
        object->m_angle = 1.25f;
        object->m_health = 7;
        // All four fields get distinct values, so a swapped or forgotten one changes the record.
        if (auto* flamer = dynamic_cast<CFlamer*>(object.get()))
        {
            flamer->m_startDelay = 250.0f;
            flamer->m_size = 2.5f;
            flamer->m_state = kFlamerFading;
            flamer->m_timer = 40.0f;
        }
        // Only the flyers have a route. Its two points take 16 bytes, x and y as four-byte floats,
        // on top of 4 bytes for the route itself.
        if (CPathPointList* route = object->GetPath())
            for (const float x : {100.0f, 300.0f})
            {
                SPathPoint* point = route->Append();
                point->x = x;
                point->y = 200.0f;
            }
        const std::vector<uint8_t> bytes = Saved(*object);
        EXPECT_EQ(bytes.size(), 36u + c.appended) << c.type;
        bool whole = false;
        std::unique_ptr<CWorldObject> read = Loaded(c.type, bytes, &whole);
        ASSERT_NE(read, nullptr) << c.type;
        EXPECT_TRUE(whole);
        // Saving the loaded object again and comparing bytes checks every written field at once,
        // without a list of members for each class.
        EXPECT_EQ(Saved(*read), bytes) << c.type;
        // A record short by a single byte must be refused, not loaded with its last field half
        // read.
        std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
        EXPECT_EQ(Loaded(c.type, cut), nullptr) << c.type;
    }

    auto& flamer = Place<CUnFlameThrower>(kTypeUnFlameThrower, 10.0f, 20.0f, 0.5f);
    flamer.m_startDelay = 250.0f;
    // Save and Load could agree on a wrong layout and still pass the round trip above, so this
    // record is written out by hand: the common part, then start delay, heat, state and timer. 109
    // is the health Init gives a new flamer.
    const Bytes golden = Bytes()
                             .Common(kTypeUnFlameThrower, 109, 10.0f, 20.0f, 0.5f, -1, 0)
                             .F32(250.0f)
                             .F32(0.0f)
                             .I32(kFlamerIgniting)
                             .F32(0.0f);
    EXPECT_EQ(Saved(flamer), golden.Get());
}

TEST_F(UndergroundEnemiesTest, HostileRecordsFailOrPlayWithoutHarm)
{
    AddShip(kX, kY + 200.0f);
    const struct
    {
        // Unknown states and a NaN heat must make the load fail. Huge but finite values and odd
        // positions or angles may load, but then have to survive play; 3e38 is close to the
        // largest float, so squaring such a distance overflows to infinity.
        const char* what;
        Bytes bytes;
        bool reads;
    } cases[] = {
        {"flamer state 7",
         Bytes().Common(kTypeUnFlameThrower, 109, kX, kY, 0.0f, -1, 0).F32(0.0f).F32(0.0f).I32(7).F32(0.0f),
         false},
        {"flamer state -1",
         Bytes().Common(kTypeUnFlameThrower, 109, kX, kY, 0.0f, -1, 0).F32(0.0f).F32(0.0f).I32(-1).F32(0.0f),
         false},
        {"flamer heat NaN",
         Bytes().Common(kTypeUnFlameThrower, 109, kX, kY, 0.0f, -1, 0).F32(0.0f).F32(kNaN).I32(1).F32(0.0f),
         false},
        {"flamer huge heat",
         Bytes()
             .Common(kTypeUnFlameThrower, 109, kX, kY, 0.0f, -1, 0)
             .F32(-1e30f)
             .F32(3e38f)
             .I32(1)
             .F32(-3e38f),
         true},
        {"cannon angle NaN", Bytes().Common(kTypeUnRotatingCannon, 109, kX, kY, kNaN, -1, 0), true},
        {"thrower far away", Bytes().Common(kTypeUnFireballThrower, 49, 3e38f, -3e38f, 1e30f, -1, 0), true},
        {"launcher angle NaN", Bytes().Common(kTypeUnRocketLauncher, 109, kX, kY, kNaN, -1, 0), true},
    };
    for (const auto& c : cases)
    {
        // The type word's low byte comes first in the record, and the types used here fit in it.
        const int32_t type = static_cast<int32_t>(c.bytes.Get()[0]);
        std::unique_ptr<CWorldObject> read = Loaded(type, c.bytes.Get());
        EXPECT_EQ(read != nullptr, c.reads) << c.what;
        if (read == nullptr)
            continue;
        // The level takes over ownership here, and Init follows AddObject in the same order as in
        // Place.
        CWorldObject& object = *read.release();
        m_level.AddObject(&object, false);
        object.Init();
        // Nothing is compared in these 1.2 seconds: getting through updating and drawing is the
        // check, since a bad angle or position would show up in aiming, frame choice or drawing.
        for (int i = 0; i < 60; ++i)
        {
            m_level.Update(kFrameMs);
            m_level.Draw();
        }
        leveltest::RemoveAllObjects(m_level);
        // Clearing the level also removed the ship, and the next turret needs a target for its
        // aiming code to run.
        AddShip(kX, kY + 200.0f);
    }
}
} // namespace
