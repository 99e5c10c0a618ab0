// The player's ship in a real level: its motion, turning, bounces off the tiles, the
// damage it takes, its death and respawn, the loadout it builds from the player record
// (also from hostile records) and the record it stores back.
#include "game/player/PlayerShip.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FrameClock.h"
#include "game/hud/HUD.h"
#include "game/level/Level.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/VortexHatch.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerSettings.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/player/PlayerShipTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using shiptest::kDt;
using shiptest::ShipLevel;
constexpr float kPi = std::numbers::pi_v<float>;

// Keeps the order of the list, so a comparison checks the places of the weapons as well as their
// ids.
std::vector<int32_t> Ids(const std::vector<std::unique_ptr<CWeapon>>& weapons)
{
    std::vector<int32_t> ids;
    for (const std::unique_ptr<CWeapon>& weapon : weapons)
        ids.push_back(weapon->GetId());
    return ids;
}

// Sets the global gravity switch for one scope and puts the earlier value back on leaving it, also
// when a failed ASSERT returns from the test early.
class GravitySwitch
{
public:
    explicit GravitySwitch(bool on) : m_saved(g_gravity) { g_gravity = on; }
    ~GravitySwitch() { g_gravity = m_saved; }

private:
    bool m_saved;
};

TEST(PlayerShipMotionTest, ThrustReverseReleaseAndGravityFollowTheRecurrence)
{
    // Per 10 ms frame (k = 2) the thrust speed s loses 8 % and the velocity 6.8 %; held
    // thrust adds 0.005 to s first, so s settles at 0.0046 / 0.08 and the velocity at
    // 2 s / 0.068. Gravity adds 2 / 70 to vy per frame at rest.
    struct Case
    {
        const char* what;
        bool gravity;
        // A control called once in each frame; null leaves the ship to gravity alone.
        void (CPlayerShip::*control)();
        int frames;
        float speed;     // thrust speed after the frames
        float velocityY; // vy after the frames
        int32_t main;    // flame intensities
        int32_t reverse;
    };
    // One frame of thrust: (0 + 0.005) x 0.92 = 0.0046 and vy = 2 x 0.0046 = 0.0092. The push
    // comes after the damping, v = 0.932 v + 2 s, which settles at 0.115 / 0.068 = 1.6912; damping
    // the push as well would settle near 1.576. After 300 frames what is left of the start is far
    // below the tolerances.
    const Case cases[] = {
        {"thrust settles at its steady speed", false, &CPlayerShip::Thrust, 300, 0.0575f, 1.6912f, 255, 0},
        {"reverse settles at the same speed backwards", false, &CPlayerShip::Reverse, 300, -0.0575f, -1.6912f,
         0, 255},
        {"one frame of thrust", false, &CPlayerShip::Thrust, 1, 0.0046f, 0.0092f, 2, 0},
        {"gravity pulls a resting ship down", true, nullptr, 1, 0.0f, 2.0f / 70.0f, 0, 0},
        {"and it falls at its steady speed", true, nullptr, 300, 0.0f, (2.0f / 70.0f) / 0.068f, 0, 0},
    };
    for (const Case& c : cases)
    {
        GravitySwitch gravity(c.gravity);
        ShipLevel s;
        s.Init();
        // At heading 0 the whole thrust goes into vy, so vx has to stay 0.
        s.ship->m_angle = 0.0f; // facing down the screen
        s.Run(c.frames,
              [&]
              {
                  if (c.control != nullptr)
                      (s.ship->*c.control)();
              });
        EXPECT_NEAR(s.ship->m_thrustSpeed, c.speed, 1e-4) << c.what;
        EXPECT_NEAR(s.ship->m_velocityY, c.velocityY, 2e-3) << c.what;
        EXPECT_NEAR(s.ship->m_velocityX, 0.0f, 1e-4) << c.what;
        EXPECT_EQ(s.ship->m_flames[0].m_intensity, c.main) << c.what;
        EXPECT_EQ(s.ship->m_flames[1].m_intensity, c.reverse) << c.what;
        // Flames 1 and 2 are the reverse pair and burn together; flame 0 is the main engine's.
        EXPECT_EQ(s.ship->m_flames[2].m_intensity, c.reverse) << c.what;
    }
}

TEST(PlayerShipMotionTest, AfterReleaseTheBobStartsOnlyOnceTheThrustHasDecayed)
{
    GravitySwitch gravity(false);
    ShipLevel s;
    s.Init();
    s.ship->m_angle = 0.0f;
    // Brings the thrust speed to its steady 0.0575, the starting point of the 48 frames counted
    // below.
    s.Run(300, [&] { s.ship->Thrust(); });
    s.ship->m_hoverClock = 1.0f; // where the bob is well away from a zero crossing
    int coasting = 0;
    for (int frame = 0; frame < 200; ++frame)
    {
        const float y = s.ship->m_y;
        s.Run(1);
        // Without the bob a frame moves the ship by k x 0.75 of its velocity alone.
        const bool bobbed = std::fabs(s.ship->m_y - y - 1.5f * s.ship->m_velocityY) > 1e-3f;
        EXPECT_EQ(bobbed, std::fabs(s.ship->m_thrustSpeed) < 0.001f) << "frame " << frame;
        coasting += bobbed ? 0 : 1;
    }
    // 0.0575 x 0.92^n stays at 0.001 or more for 48 frames.
    EXPECT_EQ(coasting, 48);
    // By plain decay the speed would still be about 3e-9 after 200 frames, so an exact 0 shows
    // that small speeds are cut off.
    EXPECT_EQ(s.ship->m_thrustSpeed, 0.0f) << "a speed down to the float epsilon becomes 0";
}

TEST(PlayerShipMotionTest, TurningFlipsTheSpinAtOnceAndCapsIt)
{
    const float step = 0.06f; // dt x 0.001 x 6
    struct Case
    {
        const char* what;
        const char* keys; // L left, R right, one control call each
        float spin;       // angular speed after them
    };
    // RRL: two steps right give -2 steps; the left turn flips that to +2 and adds its own, 3 in
    // all. LLLR goes from +3 to -3 and on to -4. Adding without the flip would give -1 and +2.
    const Case cases[] = {
        {"left once", "L", step},
        {"right once", "R", -step},
        {"left after right reverses before it adds", "RRL", 3 * step},
        {"right after left likewise", "LLLR", -4 * step},
    };
    for (const Case& c : cases)
    {
        ShipLevel s;
        s.Init();
        s.ship->m_angle = 1.0f;
        float angle = 1.0f;
        for (const char* k = c.keys; *k != '\0'; ++k)
        {
            if (*k == 'L')
                s.ship->TurnLeft();
            else
                s.ship->TurnRight();
            // Follows the angle by hand, with the speed after each call: 0.01 s times the spin
            // times pi. No frame runs between the calls, so the spin does not decay here.
            angle += 0.01f * s.ship->m_angularSpeed * 3.1415925f;
        }
        EXPECT_NEAR(s.ship->m_angularSpeed, c.spin, 1e-5) << c.what;
        EXPECT_NEAR(s.ship->m_angle, angle, 1e-5) << c.what << ": the angle turns by the new speed";
    }
    ShipLevel s;
    s.Init();
    // Uncapped, 100 steps of 0.06 would reach 6. The cap stops further steps but does not cut the
    // last one, so the spin may lie above it by less than a step.
    for (int i = 0; i < 100; ++i)
        s.ship->TurnLeft();
    EXPECT_GE(s.ship->m_angularSpeed, CPlayerShip::kMaxTurnSpeed);
    EXPECT_LT(s.ship->m_angularSpeed, CPlayerShip::kMaxTurnSpeed + step) << "no step once at the cap";
    s.Run(1);
    EXPECT_LT(s.ship->m_angularSpeed, CPlayerShip::kMaxTurnSpeed) << "released, the spin decays";
}

TEST(PlayerShipMotionTest, AHeadingOfAnySizeMapsToOneOfTheShipFrames)
{
    struct Case
    {
        float angle;
        int32_t frame;
    };
    // Frame f shows headings from f x 5 degrees on, counter-clockwise from facing right;
    // half a frame on lands inside one.
    const float half = 2.5f * kPi / 180.0f;
    // The expected frames follow floor(degrees / 5) + 54, modulo 72. Facing up: 182.5 / 5 gives
    // 36, and 36 + 54 = 90 wraps to 18. At -0.01 radians the quotient is -0.11, which must go down
    // to -1 for frame 53; cutting towards zero would give 54. NaN, infinity and 1e30 do not fit an
    // integer, and converting them to one is undefined in C++.
    const Case cases[] = {
        {half, 54},               // facing down
        {kPi + half, 18},         // facing up
        {kPi / 2.0f + half, 0},   // facing right: the first frame
        {-kPi / 2.0f + half, 36}, // facing left
        {-0.01f, 53},             // just below 0 turns back, not to frame 0
        {2.0f * kPi * 1000.0f + kPi + half, 18},
        {1e30f, -1}, // any frame, as long as it is one
        {-1e30f, -1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases)
    {
        const int32_t frame = CPlayerShip::FrameForAngle(c.angle);
        EXPECT_GE(frame, 0) << c.angle;
        EXPECT_LT(frame, CPlayerShip::kShipFrames) << c.angle;
        // -1 in the table means that only the range is checked; at 1e30 a float is far too coarse
        // to name a particular heading.
        if (c.frame >= 0)
        {
            EXPECT_EQ(frame, c.frame) << c.angle;
        }
    }
}

// Walls for the bounces: the columns left of x 384 and from x 640, the rows above
// y 384 and from y 640; open in between. Walls need a graphics layer for their tiles.
class PlayerShipBounceTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
    }
    // Tells for a level pixel whether it is wall. The open room is 256 pixels square, with its
    // upper limits belonging to the wall.
    static bool Solid(int32_t x, int32_t y) { return x < 384 || x >= 640 || y < 384 || y >= 640; }
};

TEST_F(PlayerShipBounceTest, WallsReflectTheVelocityAndOnlyTheFirstProbeThatHitsCounts)
{
    // Gravity would add 2 / 70 to vy in the frame and spoil the exact factors below.
    GravitySwitch gravity(false);
    // One frame: the velocity is first damped by 0.932; the bounce then reflects it,
    // doubled when the frame's displacement (2 x v) is under a pixel.
    struct Case
    {
        const char* what;
        float x, y, vx, vy;
        float factorX, factorY; // the damped velocity's factor after the bounce
        bool scraped;           // the hull's splinters fly
    };
    // Fast: 1 x 0.932 moves by 1.864 pixels and comes back as -0.932. Slow: 0.2 x 0.932 = 0.1864
    // moves by 0.373, less than a pixel, and comes back doubled as -0.3728. The ships start 22 to
    // 23 pixels from their walls, near enough to touch them in this single frame.
    const Case cases[] = {
        {"fast into the right wall", 617.0f, 512.0f, 1.0f, 0.0f, -1.0f, 1.0f, true},
        {"slow into the right wall is pushed back twice as fast", 617.8f, 512.0f, 0.2f, 0.0f, -2.0f, 1.0f,
         true},
        {"slow into the left wall", 406.2f, 512.0f, -0.2f, 0.0f, -2.0f, 1.0f, true},
        {"fast into the floor", 512.0f, 617.0f, 0.0f, 1.0f, 1.0f, -1.0f, true},
        {"slow into the ceiling", 512.0f, 406.2f, 0.0f, -0.2f, 1.0f, -2.0f, true},
        {"into the top-left corner: the left probe answers, the top one is not asked", 406.2f, 406.2f, -0.2f,
         -0.2f, -2.0f, 1.0f, true},
        {"in the open nothing reflects", 512.0f, 512.0f, 1.0f, -1.0f, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        // The position and the wall test belong to the level's construction, so each case gets a
        // level of its own; the velocity is set after Init and just before the frame.
        ShipLevel s(c.x, c.y, &Solid);
        s.Init();
        s.ship->m_velocityX = c.vx;
        s.ship->m_velocityY = c.vy;
        s.Run(1);
        EXPECT_NEAR(s.ship->m_velocityX, c.vx * 0.932f * c.factorX, 1e-5) << c.what;
        EXPECT_NEAR(s.ship->m_velocityY, c.vy * 0.932f * c.factorY, 1e-5) << c.what;
        // One live splinter is enough. Their number and places are not checked, only whether the
        // contact set some off.
        bool scraped = false;
        for (int i = 0; i < CShipDamageFx::kSplinterCount; ++i)
            scraped = scraped || s.ship->m_damageFx.GetSplinters()[i].alive != 0;
        EXPECT_EQ(scraped, c.scraped) << c.what;
    }
}

TEST(PlayerShipDamageTest, InvulnerabilityThenShieldThenHealthAndAlwaysAKnockBack)
{
    // The ship at (500, 500) is hit from (510, 500), on its right: the push is to the left.
    struct Case
    {
        const char* what;
        int32_t invulnerability, shield, amount;
        float force, vx;
        int32_t shieldAfter, healthAfter;
        float vxAfter;
        bool ricochet;
    };
    // The speed towards the contact is turned round and the force added: 1 becomes -1 and then -1
    // - 2 = -3. A ship already moving away at -1 is not turned round and ends at -3 as well. With
    // shield 30 and damage 50 the shield goes to 0 and the other 20 take health from 200 to 180.
    const Case cases[] = {
        {"no shield: health pays", 0, 0, 50, 2.0f, 1.0f, 0, 150, -3.0f, true},
        {"equal to the shield: the shield pays it all", 0, 50, 50, 2.0f, 1.0f, 0, 200, -3.0f, false},
        {"above the shield: only the excess reaches health", 0, 30, 50, 2.0f, 1.0f, 0, 180, -3.0f, true},
        {"below the shield", 0, 100, 50, 2.0f, 1.0f, 50, 200, -3.0f, false},
        {"invulnerable: nothing taken, still pushed and ringing", 1000, 30, 50, 2.0f, 1.0f, 30, 200, -3.0f,
         true},
        {"an indestructible contact only nudges, silently", 0, 0, 0, 0.1f, 1.0f, 0, 200, -1.1f, false},
        {"moving away already: the push adds to it", 0, 0, 50, 2.0f, -1.0f, 0, 150, -3.0f, true},
    };
    for (const Case& c : cases)
    {
        ShipLevel s(500.0f, 500.0f);
        s.Init();
        s.ship->m_health = 200;
        s.ship->m_invulnerability = c.invulnerability;
        s.ship->m_shield = c.shield;
        s.ship->m_velocityX = c.vx;
        Vec2 contact{510.0f, 500.0f};
        // The generator serves as a counter. Two numbers are drawn and the same seed is set again;
        // if Damage draws once for the ricochet, the next number is the second, and if it draws
        // nothing, it is the first.
        SeedGameRand(77);
        const int32_t first = GameRand();
        const int32_t second = GameRand();
        SeedGameRand(77);
        s.ship->Damage(c.amount, &contact, c.force);
        EXPECT_EQ(s.ship->m_shield, c.shieldAfter) << c.what;
        EXPECT_EQ(s.ship->m_health, c.healthAfter) << c.what;
        EXPECT_NEAR(s.ship->m_velocityX, c.vxAfter, 1e-5) << c.what;
        EXPECT_EQ(s.ship->m_velocityY, 0.0f) << c.what;
        EXPECT_EQ(GameRand(), c.ricochet ? second : first) << c.what << ": a ricochet draws its sound";
    }
    ShipLevel s;
    s.Init();
    s.ship->m_health = 200;
    s.ship->Damage(10, nullptr, 2.0f);
    EXPECT_EQ(s.ship->m_health, 190) << "no contact point: no push, no crash";
}

// A level with a HUD on the recording device, and an application that counts the
// game-over requests.
class PlayerShipLifeTest : public GraphicsFixture
{
protected:
    // Replaces the game-over handling by a counter, so a test can tell how often the ship asked
    // and the running test is not affected.
    class App : public CApplicationManager
    {
    public:
        App() : CApplicationManager(nullptr, true) {}
        void OnGameOver() override { ++gameOvers; }
        int gameOvers = 0;
    };

    // The record is filled before Init, which builds the ship's weapons from it; changing it later
    // would not change the guns of this ship.
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<App>();
        s = std::make_unique<ShipLevel>();
        s->level.SetHud(&hud);
        s->record.m_primaryWeapons = {{1, 2, 1000}, {2, 1, 500}};
        s->record.m_currentPrimary = 1;
        s->record.m_shield = 40;
        s->Init();
    }
    void TearDown() override
    {
        // The level goes first, while the application and the HUD it uses still exist. The HUD is
        // a plain member and lasts until the fixture itself is destroyed.
        s.reset();
        app.reset();
        GraphicsFixture::TearDown();
    }
    // The ship notices that its health is 0 only in its next frame, so one frame belongs to the
    // kill and all countdowns checked afterwards start from there.
    void Kill()
    {
        s->ship->m_health = 0;
        s->Run(1);
    }

    CHUD hud;
    std::unique_ptr<App> app;
    std::unique_ptr<ShipLevel> s;
};

TEST_F(PlayerShipLifeTest, ADeadShipWaitsItsRespawnTimeAndComesBackWithTheBasicGun)
{
    s->record.m_lives = 2;
    ASSERT_EQ(Ids(s->ship->GetPrimaryWeapons()), (std::vector<int32_t>{1, 2}));
    const float x = s->ship->m_x;
    s->ship->Fire(); // the plasma cannon, the current primary
    // Time for the shot to leave the cannon. Only a weapon with something in flight is handed to
    // the level at death, and the count below tells the two guns apart by that.
    s->Run(5);
    Kill();
    // -1 marks a ship whose death has been dealt with; the 0 set by Kill is what starts it.
    EXPECT_EQ(s->ship->m_health, -1);
    // The frame of death already counts against the respawn time but not against the
    // invulnerability, which still has its full value.
    EXPECT_EQ(s->ship->m_respawnCountdown, CPlayerShip::kRespawnMs - 10);
    EXPECT_EQ(s->ship->m_invulnerability, CPlayerShip::kDeathInvulnerabilityMs);
    EXPECT_TRUE(s->ship->GetPrimaryWeapons().empty());
    EXPECT_EQ(s->ship->GetCurrentPrimary(), nullptr);
    EXPECT_EQ(s->level.GetLeftovers().GetWeaponCount(), 1u)
        << "the plasma shot flies on; the basic gun, with nothing in flight, is gone";
    // The record loses the other gun and the levels at the moment of death, not at the return.
    EXPECT_EQ(s->record.m_primaryWeapons, (std::vector<CWeaponEntry>{{1, 0, 0}}));
    EXPECT_GT(s->level.m_randomShake, 9.0f) << "shaken by 10, one frame decayed";
    EXPECT_TRUE(layer->m_fadeRunning) << "the white flash";
    EXPECT_EQ(s->level.GetPlayerShip(), s->ship) << "the level keeps its ship";

    // Controls change nothing while it is dead.
    s->ship->Thrust();
    s->ship->Reverse();
    s->ship->TurnLeft();
    s->ship->SetHeading(2.0f);
    s->ship->Fire();
    EXPECT_EQ(s->ship->m_thrustSpeed, 0.0f);
    EXPECT_EQ(s->ship->m_angularSpeed, 0.0f);
    EXPECT_EQ(s->ship->m_flames[0].m_intensity, 0);
    EXPECT_EQ(s->ship->m_flames[1].m_intensity, 0);
    EXPECT_NE(s->ship->m_angle, 2.0f);
    // The point and the radius would meet the hull of a living ship at this place, so the refusal
    // comes from its being dead.
    Vec2 point{x, s->ship->m_y};
    EXPECT_FALSE(s->ship->HitTest(x, s->ship->m_y, 10, &point, nullptr)) << "nothing hits a dead ship";

    // 3740 ms left: 374 frames count it out, the next one brings the ship back.
    s->Run(374);
    EXPECT_EQ(s->ship->m_health, -1);
    EXPECT_LE(s->ship->m_respawnCountdown, 0);
    // The life is not paid at death: the record still shows 2 here and 1 after the frame that
    // brings the ship back.
    EXPECT_EQ(s->record.m_lives, 2);
    s->Run(1);
    EXPECT_EQ(s->ship->m_health, CPlayerShip::kRespawnHealth);
    EXPECT_EQ(s->ship->m_shield, 0);
    EXPECT_EQ(s->record.m_lives, 1);
    EXPECT_EQ(s->ship->m_x, x) << "where it died";
    EXPECT_EQ(Ids(s->ship->GetPrimaryWeapons()), (std::vector<int32_t>{1}));
    ASSERT_NE(s->ship->GetCurrentPrimary(), nullptr);
    EXPECT_EQ(s->ship->GetCurrentPrimary()->m_level, 0u);
    // The return happens inside a frame, which may have used up 10 ms of the new invulnerability;
    // the margin of 20 allows for that.
    EXPECT_GT(s->ship->m_invulnerability, CPlayerShip::kStartInvulnerabilityMs - 20);
    EXPECT_EQ(app->gameOvers, 0);
}

TEST_F(PlayerShipLifeTest, TheLastShipLostShowsGameOverAndAsksToFinishOnceTheFadeIsOver)
{
    // With no lives left the same death takes the other path: no respawn, but the message, a long
    // fade and the request to end the game.
    s->record.m_lives = 0;
    Kill();
    EXPECT_STREQ(hud.m_bigMessageText.Get(), " GAME OVER ");
    EXPECT_TRUE(layer->m_fadeRunning);
    EXPECT_FALSE(layer->m_fadeIn) << "the fade to black";
    EXPECT_EQ(layer->m_fadeDuration, 10000.0f);
    // 5000 frames are 50 s, far more than the fade's duration. Running the level does not end the
    // fade, so the ship must be waiting for the layer's flag and not counting time itself.
    s->Run(5000);
    EXPECT_EQ(app->gameOvers, 0) << "the fade still runs";
    EXPECT_EQ(s->ship->m_health, -1) << "no ship comes back";
    // Ends the fade by hand, as the layer would; from here each frame sends one request.
    layer->m_fadeRunning = false;
    s->Run(3);
    EXPECT_EQ(app->gameOvers, 3) << "asked every frame until the game ends";
}

TEST(PlayerShipLoadoutTest, HostileRecordsBuildOnlyWhatPlayCanMake)
{
    // Weapon classes of this build: primaries 1-5. Every entry naming something else is
    // left out, levels are held to 0-4 (a level of a billion would take ages to reach),
    // current indices outside their lists point at the last entry.
    struct Case
    {
        const char* what;
        std::vector<CWeaponEntry> primaries, secondaries, items;
        int32_t currentPrimary, currentItem;
        std::vector<int32_t> primaryIds;
        int32_t currentPrimaryId; // 0 none
        uint32_t firstLevel;
    };
    // The entries are put straight into the record and not read from a file, so ids and levels
    // that CPlayerSettings::Read refuses do reach the ship. Dropped entries shift the rest: weapon
    // 3 stands fourth in its row and becomes the first and current gun. Both 99 and -1 as current
    // index choose the last gun built, 4 and 5.
    const Case cases[] = {
        {"the defaults", {{1, 0, 0}}, {}, {}, 0, 0, {1}, 1, 0},
        {"levels and the current index as recorded", {{1, 3, 0}, {2, 1, 0}}, {}, {}, 1, 0, {1, 2}, 2, 3},
        {"ids outside every list",
         {{0, 0, 0}, {-5, 0, 0}, {99, 0, 0}, {1, 0, 0}},
         {{0, 5, 0}},
         {{1000, 1, 0}},
         0,
         0,
         {1},
         1,
         0},
        {"enemy weapons and other lists' ids",
         {{19, 0, 0}, {22, 0, 0}, {8, 0, 0}, {3, 0, 0}},
         {{1, 5, 0}},
         {{2, 1, 0}},
         0,
         0,
         {3},
         3,
         0},
        {"a level of a billion", {{2, 1000000000, 0}}, {}, {}, 0, 0, {2}, 2, 4},
        {"a negative level", {{2, -7, -100}}, {}, {}, 0, 0, {2}, 2, 0},
        {"the current index past the end", {{1, 0, 0}, {4, 0, 0}}, {}, {}, 99, 99, {1, 4}, 4, 0},
        {"a negative current index", {{1, 0, 0}, {5, 0, 0}}, {}, {}, -1, -1, {1, 5}, 5, 0},
        {"no primary at all", {}, {}, {}, 0, 0, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        ShipLevel s;
        s.record.m_primaryWeapons = c.primaries;
        s.record.m_secondaryWeapons = c.secondaries;
        s.record.m_itemWeapons = c.items;
        s.record.m_currentPrimary = c.currentPrimary;
        s.record.m_currentItem = c.currentItem;
        s.Init();
        EXPECT_EQ(Ids(s.ship->GetPrimaryWeapons()), c.primaryIds) << c.what;
        EXPECT_EQ(s.ship->GetCurrentPrimary() != nullptr ? s.ship->GetCurrentPrimary()->GetId() : 0,
                  c.currentPrimaryId)
            << c.what;
        // The last row builds no gun at all, so there is no first level to compare.
        if (!s.ship->GetPrimaryWeapons().empty())
        {
            EXPECT_EQ(s.ship->GetPrimaryWeapons()[0]->m_level, c.firstLevel) << c.what;
        }
        for (const std::unique_ptr<CWeapon>& weapon : s.ship->GetPrimaryWeapons())
        {
            EXPECT_LE(weapon->m_level, CWeapon::kMaxLevel) << c.what;
            // The row with timer -100 is the one this is for: a negative timer must not reach the
            // weapon.
            EXPECT_GE(weapon->m_upgradeTimer, 0.0f) << c.what;
        }
        EXPECT_TRUE(s.ship->GetSecondaryWeapons().empty()) << c.what;
        EXPECT_TRUE(s.ship->GetItemWeapons().empty()) << c.what;
        EXPECT_EQ(s.ship->GetCurrentItem(), nullptr) << c.what;
        // Whatever was built flies and fires.
        s.Run(20,
              [&]
              {
                  s.ship->Fire();
                  s.ship->UseItem();
                  s.ship->NextPrimary();
                  s.ship->NextItem();
              });
    }
}

TEST(PlayerShipLoadoutTest, WeaponChoiceByKeyAndByTurn)
{
    ShipLevel s;
    s.record.m_primaryWeapons = {{1, 0, 0}, {4, 0, 0}, {2, 0, 0}};
    s.Init();
    struct Case
    {
        const char* what;
        std::function<void()> act;
        int32_t current;
    };
    // The steps run in turn on one ship, each from the choice the last one left. The guns stand in
    // the order 1, 4, 2, so the next after 4 is 2 and then 1 again. Arguments count keys from 0
    // and are not weapon ids: 4 chooses weapon 4, but 1 chooses weapon 2. A key without a gun
    // leaves the choice as it is.
    const Case cases[] = {
        {"key 5 is the proton cannon", [&] { s.ship->SelectPrimaryByKey(4); }, 4},
        {"key 4 names the laser cannon, which the ship lacks", [&] { s.ship->SelectPrimaryByKey(3); }, 4},
        {"a key outside 1-7", [&] { s.ship->SelectPrimaryByKey(7); }, 4},
        {"the next one", [&] { s.ship->NextPrimary(); }, 2},
        {"the next one wraps to the first", [&] { s.ship->NextPrimary(); }, 1},
        {"mouse button 2 is the next one too", [&] { s.ship->OnMouseButton(2); }, 4},
        {"key 2 is the plasma cannon", [&] { s.ship->SelectPrimaryByKey(1); }, 2},
    };
    for (const Case& c : cases)
    {
        c.act();
        ASSERT_NE(s.ship->GetCurrentPrimary(), nullptr) << c.what;
        EXPECT_EQ(s.ship->GetCurrentPrimary()->GetId(), c.current) << c.what;
    }
}

TEST(PlayerShipLoadoutTest, TheRecordTakesTheShipsStateAndKeepsListsTheShipHasNot)
{
    ShipLevel s;
    s.record.m_primaryWeapons = {{1, 0, 0}, {3, 2, 0}};
    s.record.m_currentPrimary = 1;
    s.Init();
    s.ship->m_health = 123;
    s.ship->m_shield = 45;
    // The fraction shows how the timer gets into the whole-number record: it is cut to 777, not
    // rounded to 778.
    s.ship->GetCurrentPrimary()->m_upgradeTimer = 777.9f;
    // Starts with values the ship does not have, so that what StorePlayerState overwrites can be
    // told from what it leaves alone. An empty list on the ship does not wipe the recorded one,
    // and lives and score stay untouched.
    CPlayerSettings stored;
    stored.m_lives = 7;
    stored.m_totalScore = 4242;
    stored.m_secondaryWeapons = {{8, 12, 0}};
    stored.m_itemWeapons = {{14, 3, 0}};
    stored.m_currentItem = 0;
    s.ship->StorePlayerState(stored);
    EXPECT_EQ(stored.m_health, 123);
    EXPECT_EQ(stored.m_shield, 45);
    EXPECT_EQ(stored.m_primaryWeapons, (std::vector<CWeaponEntry>{{1, 0, 0}, {3, 2, 777}}));
    EXPECT_EQ(stored.m_currentPrimary, 1);
    EXPECT_EQ(stored.m_secondaryWeapons, (std::vector<CWeaponEntry>{{8, 12, 0}})) << "none on the ship";
    EXPECT_EQ(stored.m_itemWeapons, (std::vector<CWeaponEntry>{{14, 3, 0}})) << "none on the ship";
    EXPECT_EQ(stored.m_lives, 7);
    EXPECT_EQ(stored.m_totalScore, 4242);

    // The level stores into its own record.
    s.level.StorePlayerState();
    EXPECT_EQ(s.record.m_health, 123);
    EXPECT_EQ(s.record.m_primaryWeapons, stored.m_primaryWeapons);
}

TEST(PlayerShipLoadoutTest, PickUpsReachTheListsThroughTheLink)
{
    ShipLevel s;
    s.Init();
    IPlayerShipLink& link = *s.ship;
    using List = IPlayerShipLink::WeaponList;
    // AddWeapon returns the index of the new entry, here 1 behind the basic gun, or -1 for an id
    // it cannot build. Adding does not switch: the current primary is still index 0 below.
    EXPECT_EQ(link.AddWeapon(List::Primary, 4), 1);
    EXPECT_EQ(link.AddWeapon(List::Primary, 99), -1);
    EXPECT_EQ(link.FindWeapon(List::Primary, 4), 1);
    EXPECT_EQ(link.WeaponIdAt(List::Primary, 1), 4);
    EXPECT_EQ(link.WeaponIdAt(List::Primary, 9), 0);
    EXPECT_EQ(link.GetCurrentWeapon(List::Primary), 0);
    link.SetCurrentWeapon(List::Primary, 1);
    EXPECT_EQ(s.ship->GetCurrentPrimary()->GetId(), 4);
    link.UpgradeWeapon(List::Primary, 1);
    EXPECT_EQ(s.ship->GetCurrentPrimary()->m_level, 1u);
    // -1 stands for no current weapon, as the secondary list is empty; an unused place asked for
    // its id gives 0 instead.
    EXPECT_EQ(link.GetCurrentWeapon(List::Secondary), -1);
    link.SetShield(400);
    EXPECT_EQ(link.GetShield(), CPlayerShip::kMaxShield);
    link.SetInvulnerability(20000.0f);
    EXPECT_EQ(s.ship->m_invulnerability, 20000);
    link.AddLives(1);
    EXPECT_EQ(s.record.m_lives, 4);
    // Five below the largest value: a plain addition of 100 would overflow, which is undefined for
    // signed integers, so the score must stop at the maximum.
    s.record.m_totalScore = std::numeric_limits<int32_t>::max() - 5;
    link.AddTotalScore(100);
    EXPECT_EQ(s.record.m_totalScore, std::numeric_limits<int32_t>::max());
    link.AddVelocity(0.5f, -0.25f);
    // Exact comparison works because the ship starts at rest and 0.5 and -0.25 have exact float
    // forms.
    EXPECT_EQ(s.ship->m_velocityX, 0.5f);
    EXPECT_EQ(s.ship->m_velocityY, -0.25f);
}

TEST(PlayerShipLoadoutTest, ASpentSecondaryOrItemHandsItsFireCycleToTheOneThatTakesOver)
{
    // The guns stand in for the missiles and items: a weapon with no rounds left and
    // nothing in flight is spent.
    using List = IPlayerShipLink::WeaponList;
    struct Case
    {
        const char* what;
        List list;
        std::vector<int32_t> ids;
        int32_t current; // index of the current one, which is spent
        std::vector<int32_t> remaining;
        int32_t takesOver; // id of the new current one, 0 none
    };
    // The two lists choose differently. Items 1, 2, 3, 4 lose the second and go on with 4, the
    // last, and not with 3. Secondaries 1, 2, 3 lose the third and go on with 2. The single item
    // leaves the list empty with nothing current.
    const Case cases[] = {
        {"an item: the last one takes over, not the next", List::Item, {1, 2, 3, 4}, 1, {1, 3, 4}, 4},
        {"the only item", List::Item, {2}, 0, {}, 0},
        {"a secondary: the one before it", List::Secondary, {1, 2, 3}, 2, {1, 2}, 2},
    };
    for (const Case& c : cases)
    {
        ShipLevel s;
        s.Init();
        IPlayerShipLink& link = *s.ship;
        for (int32_t id : c.ids)
            link.SetAmmunition(c.list, link.AddWeapon(c.list, id), 5);
        link.SetCurrentWeapon(c.list, c.current);
        // A reference to the ship's own list, so after the frame it shows what is left. The weapon
        // taken from it below is deleted in that frame and must not be used afterwards.
        const auto& weapons = c.list == List::Item ? s.ship->GetItemWeapons() : s.ship->GetSecondaryWeapons();
        CWeapon& spent = *weapons[static_cast<size_t>(c.current)];
        spent.m_ammunition = 0;
        spent.m_coolDown = 1234.0f;
        spent.m_fireState = CWeapon::kCoolingDown;
        // The interval of 1234 and the 500 still to run differ on purpose: the successor has to
        // start with the whole interval, not with the rest.
        spent.m_coolDownCountdown = 500.0f;
        s.Run(1);
        EXPECT_EQ(Ids(weapons), c.remaining) << c.what;
        CWeapon* current = c.list == List::Item ? s.ship->GetCurrentItem() : s.ship->GetCurrentSecondary();
        if (c.takesOver == 0)
        {
            EXPECT_EQ(current, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(current, nullptr) << c.what;
        EXPECT_EQ(current->GetId(), c.takesOver) << c.what;
        EXPECT_EQ(current->m_fireState, CWeapon::kCoolingDown) << c.what;
        // The hand-over comes after the weapons have counted down in this frame, or the value
        // would already be less than 1234.
        EXPECT_EQ(current->m_coolDownCountdown, 1234.0f) << c.what << ": the spent one's interval";
        EXPECT_FALSE(current->Fire()) << c.what << ": not before that cool-down";
    }
}

TEST(PlayerShipLoadoutTest, EveryMissileAndItemFiredToItsLastRoundHandsOverItsCoolDown)
{
    // Fired for real: launchers are spent as soon as their last round leaves, the
    // lightning ball and the wave only once they are over. Whenever the hand-over comes,
    // the one that takes over fires no sooner than a cool-down after the last shot, and
    // then it does fire.
    using List = IPlayerShipLink::WeaponList;
    struct Case
    {
        List list;
        int32_t spentId;
        int32_t takesOver;
    };
    // The weapon taking over is 8 or 14, except where that one is itself being spent; then it is 9
    // or 15.
    const Case cases[] = {
        {List::Secondary, 8, 9},  {List::Secondary, 9, 8},  {List::Secondary, 10, 8},
        {List::Secondary, 11, 8}, {List::Secondary, 12, 8}, {List::Secondary, 13, 8},
        {List::Item, 14, 15},     {List::Item, 15, 14},     {List::Item, 16, 14},
        {List::Item, 17, 14},     {List::Item, 18, 14},
    };
    constexpr int kMaxFrames = 2000; // 20 s
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spentId);
        ShipLevel s;
        s.Init();
        IPlayerShipLink& link = *s.ship;
        const auto& weapons = c.list == List::Item ? s.ship->GetItemWeapons() : s.ship->GetSecondaryWeapons();
        // Asks the ship anew at each use, because the current weapon changes during the test and
        // the old one is deleted.
        auto current = [&]
        { return c.list == List::Item ? s.ship->GetCurrentItem() : s.ship->GetCurrentSecondary(); };
        // Secondaries are used from the back of their list, items from where the choice is.
        const bool spentFirst = c.list == List::Item;
        // Items: the spent one first and chosen by index 0. Secondaries: the spent one last and
        // chosen by index 1. It gets a single round, the other one five.
        for (const int32_t id : spentFirst ? std::vector<int32_t>{c.spentId, c.takesOver}
                                           : std::vector<int32_t>{c.takesOver, c.spentId})
            link.SetAmmunition(c.list, link.AddWeapon(c.list, id), id == c.spentId ? 1 : 5);
        link.SetCurrentWeapon(c.list, spentFirst ? 0 : 1);
        ASSERT_NE(current(), nullptr);
        ASSERT_EQ(current()->GetId(), c.spentId);
        if (c.spentId == 12)
        {
            // The coil strikes only at an opponent on screen.
            ASSERT_NE(s.level.SpawnObject(kTypeStaticMine, s.ship->m_x, s.ship->m_y + 100.0f), nullptr);
        }
        s.Run(1); // the camera comes to the ship
        // Read before the shot, since the weapon is gone once it has been spent.
        const float coolDown = current()->m_coolDown;
        ASSERT_TRUE(current()->Fire());

        // One counter runs through both loops and measures the time since the request to fire. It
        // starts at 1 and grows with each frame run, so frame - 1 frames have passed when a loop
        // ends.
        int frame = 1;
        for (; frame <= kMaxFrames && current() != nullptr && current()->GetId() == c.spentId; ++frame)
            s.Run(1);
        ASSERT_NE(current(), nullptr) << "the other one is left";
        ASSERT_EQ(current()->GetId(), c.takesOver) << "spent within " << kMaxFrames << " frames";
        EXPECT_EQ(weapons.size(), 1u);
        const int handedOver = frame;
        // Fire is the test itself: it refuses while the cool-down lasts, and the first call it
        // accepts ends the loop.
        for (; frame <= kMaxFrames && !current()->Fire(); ++frame)
            s.Run(1);
        ASSERT_LE(frame, kMaxFrames) << "the one that took over never fires";
        // The last shot left two frames after the request.
        EXPECT_GE((frame - 3) * kDt, coolDown) << "handed over on frame " << handedOver;
    }
}

TEST(PlayerShipHatchTest, TheChainLetsGoOnDeathOnTheDropControlAndWhenEitherEndLeaves)
{
    struct Case
    {
        const char* what;
        std::function<void(ShipLevel&, CVortexHatch&)> act;
        bool shipLeft; // the ship was deleted
    };
    // Four ways to end the connection, two with both ends staying in the level and two with one
    // end removed. After the act the pointer to a removed end must not be used, which the two
    // conditions below see to.
    const Case cases[] = {
        {"the ship dies",
         [](ShipLevel& s, CVortexHatch&)
         {
             s.ship->m_health = 0;
             s.Run(1);
         },
         false},
        {"the drop control", [](ShipLevel& s, CVortexHatch&) { s.ship->DropHatch(); }, false},
        {"the hatch leaves the level",
         [](ShipLevel& s, CVortexHatch& hatch) { s.level.RemoveObject(&hatch); }, false},
        {"the ship leaves the level", [](ShipLevel& s, CVortexHatch&) { s.level.RemoveObject(s.ship); },
         true},
    };
    for (const Case& c : cases)
    {
        ShipLevel s;
        s.Init();
        auto* hatch = dynamic_cast<CVortexHatch*>(
            s.level.SpawnObject(kTypeVortexHatch, s.ship->m_x, s.ship->m_y + 60.0f));
        ASSERT_NE(hatch, nullptr);
        s.Run(1);
        ASSERT_EQ(s.ship->GetCarriedHatch(), hatch) << c.what << ": hooked on within the chain's length";
        // Picks out the row by its label, so changing that text in the table also means changing
        // it here, or the removed hatch would be looked at.
        const bool hatchLeaves = std::string(c.what) == "the hatch leaves the level";
        c.act(s, *hatch);
        if (!c.shipLeft)
        {
            EXPECT_EQ(s.ship->GetCarriedHatch(), nullptr) << c.what;
        }
        if (!hatchLeaves)
        {
            EXPECT_FALSE(hatch->IsAttached()) << c.what;
            // Ship and hatch are still close together, so without this delay the chain would catch
            // again in the following frame.
            EXPECT_GT(hatch->m_reattachDelay, 0.0f) << c.what << ": it does not hook on again at once";
        }
        if (!c.shipLeft)
        {
            // Runs both the ship and what is left in the level once more; an end that still
            // pointed at the removed object would be used here.
            s.Run(1); // nothing dangles
        }
    }
}

TEST(LevelLeftoversTest, AnAdoptedWeaponRunsUntilItsShotsAreGone)
{
    ShipLevel s;
    s.Init();
    s.level.Start();
    s.ship->Fire();
    // Two frames, because a shot leaves that long after the request. With nothing in flight the
    // gun would count as spent and would not be adopted at death.
    s.Run(2); // the basic gun's bullet is under way
    ASSERT_FALSE(s.ship->GetCurrentPrimary()->IsSpent());
    s.ship->m_health = 0;
    s.Run(1);
    ASSERT_EQ(s.level.GetLeftovers().GetWeaponCount(), 1u);
    // 400 frames are 4 s, well beyond the 2.5 s that a bullet and its sparks can last together.
    s.Run(400); // a bullet lives 1.5 s, its sparks 1 s more
    EXPECT_EQ(s.level.GetLeftovers().GetWeaponCount(), 0u) << "deleted once spent";

    CLevelLeftovers leftovers;
    // A null weapon is ignored and does not take up a place in the count.
    leftovers.AdoptWeapon(nullptr);
    EXPECT_EQ(leftovers.GetWeaponCount(), 0u);
}
} // namespace
