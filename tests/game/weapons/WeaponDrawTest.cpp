// The guns draw their shots and sparks added onto the scene at their screen positions
// and leave the normal blending behind them.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/BasicGun.h"
#include "game/weapons/FireWorksGun.h"
#include "game/weapons/GuidedLaser.h"
#include "game/weapons/LaserBeamGun.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/PhotonGun.h"
#include "game/weapons/PlasmaCannon.h"
#include "game/weapons/ProtonCannon.h"
#include "game/weapons/SonicPulser.h"
#include "game/weapons/WeaponFactory.h"
#include "platform/render/RenderTypes.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"
#include "tools/ArtPackWriter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using weapontest::Target;
using weapontest::TargetLevel;

// An art pack holding every name the weapon classes load and the ship's flame sprites
// (its "Glow" lights some of their shots), as plain white pictures.
std::string WriteWeaponPack(const testsupport::TempDir& dir)
{
    tools::ArtPackWriter writer;
    // The names are copied into a vector of our own so that the three flame sprites can be added
    // without touching the list WeaponSpriteNames() returns.
    std::vector<const char*> names(WeaponSpriteNames().begin(), WeaponSpriteNames().end());
    names.insert(names.end(), {"Glow", "smoke", "ShipFlame"});
    for (const char* name : names)
    {
        tools::ArtSprite sprite;
        sprite.entryName = std::string("Art\\Weapons\\") + name;
        sprite.spriteName = name;
        tools::ArtFrame frame;
        frame.texture.name = name;
        // The widths expected in the tests follow from this size: a picture drawn whole at scale
        // 0.75 comes out 64 x 0.75 = 48 pixels wide. Changing it breaks those numbers.
        frame.texture.width = 64;
        frame.texture.height = 48;
        // One opaque white pixel for each of the 64 x 48 places. The count has to match the width
        // and height above.
        frame.texture.argb.assign(64 * 48, 0xFFFFFFFF);
        sprite.frames.push_back(frame);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // function has to return the path.
        EXPECT_TRUE(writer.Add(sprite)) << name;
    }
    const std::string path = dir.File("weapons.mvt");
    EXPECT_TRUE(writer.Write(path));
    return path;
}

// Sets up a level with a ship at (400, 300) and the weapon pictures loaded from a pack written for
// the test. The tests place shots and particles straight into a gun's arrays, call Draw between
// BeginScene and EndScene, and then read the recorded quads and the render states left behind.
class WeaponDrawTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        // The pack has to be open before the two sprite loaders below run, because it holds the
        // pictures they ask for.
        ASSERT_TRUE(app->m_artPack.Open(WriteWeaponPack(dir).c_str(), "rb"));
        LoadWeaponSprites();
        LoadWeaponSprites(); // loaded once
        CPlayerShip::LoadFlameSprites();
        ASSERT_NE(level.GetShipGlow(), nullptr);
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        // The tests count quads from zero, so whatever was recorded during the set-up is dropped
        // here.
        recording->ClearLog();
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the level's objects and the loaded sprites go while
        // the application object still exists, and the base fixture goes last.
        level.Clear();
        UnloadWeaponResources();
        CPlayerShip::UnloadResources();
        app.reset();
        GraphicsFixture::TearDown();
    }

    // Gives the value last recorded for a render state. A quad keeps the blend it was drawn with,
    // so this is how a test sees what Draw left set after its last quad.
    uint32_t State(platform::RenderState state)
    {
        return recording->renderStates[static_cast<uint32_t>(state)];
    }

    std::unique_ptr<CApplicationManager> app;
    TargetLevel level;
    // Initialised by a call on level, so it has to stay declared after it: members are built in
    // the order of their declaration.
    Target& ship = level.Add(0, 400.0f, 300.0f, 25, kTypePlayerShip);
};

TEST_F(WeaponDrawTest, ShotsAndSparksAreAddedAndTheNormalBlendIsRestored)
{
    // The camera offset is taken off world positions: the bullet at (300, 200) should appear at
    // (200, 150) and the sparks at (250, 150) should appear at (150, 100).
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CBasicGun gun;
    gun.Attach(&ship, 0, 0);
    gun.m_bullets[0] = {300.0f, 200.0f, 0.0f, 0.0f, 4.0f, 0, true, 0};
    // Slots 3 and 4 are filled and the ones before them left alone, so Draw has to skip idle slots
    // rather than stop at the first. The ages 0 and 500 give two different alphas.
    gun.m_particles[3] = {250.0f, 150.0f, 0.0f, 0.0f, 0, true};
    gun.m_particles[4] = {250.0f, 150.0f, 0.0f, 0.0f, 500, true};
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 3u);
    for (const platform::RecordedQuad& q : recording->quads)
    {
        EXPECT_EQ(q.srcBlend, platform::blend::SrcAlpha);
        EXPECT_EQ(q.destBlend, platform::blend::One);
    }
    // The bullet: 0.45 of the width, its rotation centre at (7, 16) on screen (200, 150).
    const platform::RecordedQuad& bullet = recording->quads[0];
    EXPECT_EQ(bullet.colour, 0xFFFFFFFFu);
    // Corners 0 and 1 are the ends of the top edge, so their difference in x is the drawn width,
    // here 28.8 pixels.
    EXPECT_NEAR(bullet.corners[1].x - bullet.corners[0].x, 64 * 0.45f, 1e-3);
    // The sparks: (1000 - age) x 0.255 of alpha over orange.
    EXPECT_EQ(recording->quads[1].colour, 0xFFFEAC22u);
    // At age 500 the alpha is 500 x 0.255 = 127.5, cut down to 127. At age 0 it is the full 255.
    EXPECT_EQ(recording->quads[2].colour, (127u << 24) | 0xFEAC22u);
    EXPECT_NEAR(recording->quads[1].corners[0].x, 150.0f - 8.0f, 1e-3);
    EXPECT_NEAR(recording->quads[1].corners[0].y, 100.0f - 8.0f, 1e-3);
    // The additive blend must not leak into what is drawn next, so the destination factor has to
    // be back at the inverse source alpha.
    EXPECT_EQ(State(platform::RenderState::SrcBlend), platform::blend::SrcAlpha);
    EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha);
}

TEST_F(WeaponDrawTest, PlasmaShotsDrawHeadTailAndGlowThenTheirSparks)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CPlasmaCannon gun;
    gun.Attach(&ship, 0, 0);
    gun.m_shots[2] = {300.0f, 200.0f, 0.0f, 0.0f, 3.0f, 0, 0, true};
    gun.m_particles[0] = {250.0f, 150.0f, 0.0f, 0.0f, 0, true};
    gun.m_particles[1] = {250.0f, 150.0f, 0.0f, 0.0f, 250, true};
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    // Three quads for the one shot and one for each of the two sparks.
    ASSERT_EQ(recording->quads.size(), 5u);
    // The head (5 x 13 of the picture), then the tail stretched three times backwards.
    const platform::RecordedQuad& head = recording->quads[0];
    EXPECT_NEAR(head.corners[1].x - head.corners[0].x, 5.0f, 1e-3);
    EXPECT_NEAR(head.corners[0].x, 200.0f - 3.0f, 1e-3);
    EXPECT_NEAR(head.corners[0].y, 150.0f - 7.0f, 1e-3);
    const platform::RecordedQuad& tail = recording->quads[1];
    EXPECT_NEAR(tail.corners[0].y, 150.0f, 1e-3);
    // The height is negative because the tail runs up the screen from the shot, from y 150 to y
    // 60, which puts corner 2 above corner 0.
    EXPECT_NEAR(tail.corners[2].y - tail.corners[0].y, -90.0f, 1e-3);
    // The ship's glow at the shot, then the sparks: (500 - age) x 0.51 of alpha over blue.
    EXPECT_EQ(recording->quads[2].colour, 0xFFFFFFFFu);
    EXPECT_NEAR(recording->quads[2].corners[0].x, 200.0f, 1e-3);
    EXPECT_EQ(recording->quads[3].colour, 0xFF5BBCFFu);
    // At age 250 the alpha is 250 x 0.51 = 127.5, cut down to 127.
    EXPECT_EQ(recording->quads[4].colour, (127u << 24) | 0x5BBCFFu);
    EXPECT_NEAR(recording->quads[3].corners[1].x - recording->quads[3].corners[0].x, 64 * 0.75f, 1e-3);
}

TEST_F(WeaponDrawTest, EveryGunDrawsAddedAndRestoresTheNormalBlend)
{
    // Makes the guns through the factory and lets them fill their own arrays by firing, where the
    // other tests mostly write the shots in by hand.
    for (const int32_t id : {1, 2, 3, 4, 5})
    {
        SCOPED_TRACE(id);
        std::unique_ptr<CWeapon> gun(CreateWeapon(id));
        gun->Attach(&ship, 0, 0);
        gun->m_level = 4;
        // Firing and the first two updates happen with no time passing, so the 120 ms of the third
        // update are the first that the shots live through.
        FrameClock().SetFrameTimeMs(0.0);
        ASSERT_TRUE(gun->Fire());
        gun->Update();
        gun->Update();
        FrameClock().SetFrameTimeMs(120.0); // long enough for sparks
        gun->Update();
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        gun->Draw();
        layer->EndScene();
        // Without this check a gun that drew nothing would pass, as the loop below would have no
        // quad to look at.
        ASSERT_FALSE(recording->quads.empty());
        for (const platform::RecordedQuad& q : recording->quads)
        {
            EXPECT_EQ(q.srcBlend, platform::blend::SrcAlpha);
            EXPECT_EQ(q.destBlend, platform::blend::One);
        }
        EXPECT_EQ(State(platform::RenderState::SrcBlend), platform::blend::SrcAlpha);
        EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha);
    }
}

TEST_F(WeaponDrawTest, ALockedGuidedBeamSwingsWithTheShipTowardsWhereItsTargetStood)
{
    // The ship turns after the pointer and drifts; the beam locked on at the shot stays
    // drawn from the muzzle of the moment towards the spot where its target stood.
    Target& enemy = level.Add(1, 400.0f, 500.0f);
    CGuidedLaser laser;
    laser.Attach(&ship, 0.0f, 42.0f);
    FrameClock().SetFrameTimeMs(100.0);
    ASSERT_TRUE(laser.Fire());
    // The beam has to be locked before the ship is moved, so the updates run first and the
    // assertion below confirms it.
    for (int i = 0; i < 3; ++i)
        laser.Update();
    ASSERT_TRUE(laser.m_beams[0].locked);
    // The expected aim further down keeps using (400, 500), the place where the enemy was added,
    // and not this new x.
    enemy.m_x = 700.0f; // the target moving off changes nothing
    const struct
    {
        float angle;
        float x;
    } headings[] = {{0.0f, 400.0f}, {0.6f, 420.0f}, {-0.9f, 380.0f}};
    for (const auto& h : headings)
    {
        SCOPED_TRACE(h.angle);
        ship.m_angle = h.angle;
        ship.m_x = h.x;
        // A single millisecond for each heading, so the beam hardly ages while the ship is put
        // into its three poses.
        FrameClock().SetFrameTimeMs(1.0);
        laser.Update();
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        laser.Draw();
        layer->EndScene();
        ASSERT_EQ(recording->quads.size(), 3u); // the beam, its muzzle flash and its impact
        const platform::RecordedQuad& beam = recording->quads[0];
        // The middle of corners 0 and 1 is the muzzle end of the beam and the middle of corners 2
        // and 3 the far end. Using middles keeps the beam's width out of the comparison.
        const float topX = (beam.corners[0].x + beam.corners[1].x) / 2.0f;
        const float topY = (beam.corners[0].y + beam.corners[1].y) / 2.0f;
        const float bottomX = (beam.corners[2].x + beam.corners[3].x) / 2.0f;
        const float bottomY = (beam.corners[2].y + beam.corners[3].y) / 2.0f;
        // The muzzle sits 42 ahead of the ship and turns with it. At angle 0.6 and x 420 that is
        // 420 + 42 x 0.565 = 443.7 across and 300 + 42 x 0.825 = 334.7 down.
        EXPECT_NEAR(topX, h.x + 42.0f * std::sin(h.angle), 1.5f);
        EXPECT_NEAR(topY, 300.0f + 42.0f * std::cos(h.angle), 1.5f);
        // The direction is taken from the ship's centre, not from the muzzle, with zero pointing
        // down the screen. At x 420 it is atan2(-20, 200), about -0.1. The ship's own angle does
        // not enter into it.
        const float aim = std::atan2(400.0f - h.x, 500.0f - 300.0f);
        EXPECT_NEAR(std::atan2(bottomX - topX, bottomY - topY), aim, 1e-3);
    }
}

TEST_F(WeaponDrawTest, BoltsAndPulsesAreDrawnAsWideAsTheyAre)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CLaserTurret laser;
    laser.Attach(&ship, 0, 0);
    // The last number is the bolt's width factor: the 14 pixels between 8 and 22 stay 14 at factor
    // 1 and become 42 at factor 3.
    laser.m_bolts[0] = {300.0f, 200.0f, 0.0f, 0.0f, 6.0f, 0, true, 1.0f};
    laser.m_bolts[1] = {300.0f, 200.0f, 0.0f, 0.0f, 6.0f, 0, true, 3.0f};
    CSonicPulser sonic;
    sonic.Attach(&ship, 0, 0);
    sonic.m_pulses[0] = {300.0f, 200.0f, 0.0f, 0.0f, 3.5f, 0, true, 2.0f, true};
    ASSERT_TRUE(layer->BeginScene());
    // The order of these two calls fixes the indices below: the bolts are quads 0 and 1, the pulse
    // is quad 2.
    laser.Draw();
    sonic.Draw();
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 3u);
    // (8,0)-(22,32) of the bolt picture at its width, centred on the bolt.
    const float widths[] = {14.0f, 42.0f, 108.0f};
    // The bolts start half their width to the left, 7 and 21. The pulse starts 56 to the left
    // although half of its 108 is 54, so it sits slightly off its point.
    const float lefts[] = {200.0f - 7.0f, 200.0f - 21.0f, 200.0f - 56.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        const platform::RecordedQuad& q = recording->quads[i];
        EXPECT_NEAR(q.corners[1].x - q.corners[0].x, widths[i], 1e-3) << i;
        EXPECT_NEAR(q.corners[0].x, lefts[i], 1e-3) << i;
    }
    EXPECT_NEAR(recording->quads[2].corners[0].y, 150.0f - 38.0f, 1e-3);
}

TEST_F(WeaponDrawTest, ProtonShotsDrawTheirTrailThenTheHeadFadingWhileDying)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CProtonCannon gun;
    gun.Attach(&ship, 0, 0);
    // The same shot is drawn alive and then dying with the same fade value, which shows that the
    // fade counts only once the shot is dying.
    for (const bool dying : {false, true})
    {
        SCOPED_TRACE(dying);
        CProtonShot& s = gun.m_shots[0];
        s.alive = true;
        s.dying = dying;
        s.fade = 500;
        s.x = 300.0f;
        s.y = 200.0f;
        // Hides the whole trail first so that just points 1 and 29, near its bright and its faint
        // end, are drawn.
        for (CProtonTrailPoint& p : s.trail)
            p = {250.0f, 150.0f, 0.0f, false};
        s.trail[1].visible = true;
        s.trail[29].visible = true;
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        gun.Draw();
        layer->EndScene();
        // Two trail lights, then head, tail and glow.
        ASSERT_EQ(recording->quads.size(), 5u);
        // Trail lights: 255 x (30 - k) / 30, times the fade's alpha / 256 while dying.
        const uint32_t a = dying ? 127u : 255u;
        // For point 1, 255 x 29 / 30 = 246.5 is cut to 246, and dying makes it 127 x 246 / 256 =
        // 122. For point 29, 255 / 30 = 8.5 is cut to 8, and dying makes it 3. Each step drops its
        // fraction, so the order of the operations matters.
        const uint32_t e1 = dying ? 127u * 246u / 256u : 246u;
        const uint32_t e29 = dying ? 127u * 8u / 256u : 8u;
        EXPECT_EQ(recording->quads[0].colour, (e1 << 24) | 0x11A522u);
        EXPECT_EQ(recording->quads[1].colour, (e29 << 24) | 0x11A522u);
        EXPECT_NEAR(recording->quads[0].corners[0].x, 150.0f, 1e-3);
        EXPECT_NEAR(recording->quads[0].corners[1].x - recording->quads[0].corners[0].x, 64 * 0.75f, 1e-3);
        // The head (13 x 17), the tail backwards, the glow, all in the head's colour.
        for (size_t i = 2; i < 5; ++i)
            EXPECT_EQ(recording->quads[i].colour, (a << 24) | 0xFFFFFFu) << i;
        EXPECT_NEAR(recording->quads[2].corners[1].x - recording->quads[2].corners[0].x, 13.0f, 1e-3);
        EXPECT_NEAR(recording->quads[3].corners[2].y - recording->quads[3].corners[0].y, -30.0f, 1e-3);
        EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha);
    }
}

TEST_F(WeaponDrawTest, ThePhotonChargeFollowsItsTrackAndTheShotsAndSparksAreAdded)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    ship.m_angle = 0.0f;
    CPhotonGun gun;
    gun.Attach(&ship, 0.0f, 30.0f);
    FrameClock().SetFrameTimeMs(0.0);
    // Run before the state and the particles are written by hand, so that Draw sees exactly the
    // values set below and not ones that an update has moved on.
    gun.Update(); // places the muzzle
    // 1750 ms into the charge: the flame is at a tenth of its size.
    gun.m_fireState = CWeapon::kWaiting;
    // The countdown runs towards zero, so 250 left means the charge is nearly complete. A tenth of
    // the 64 pixel picture gives the 6.4 checked below.
    gun.m_delayCountdown = 250.0f;
    gun.m_shots[1] = {300.0f, 200.0f, 0.0f, 0.0f, 1.0f, 0, true, 0};
    gun.m_sparks[0] = {250.0f, 150.0f, 0.0f, 0.0f, 500, true};
    gun.m_flames[0] = {250.0f, 150.0f, 0.0f, 0.0f, 1000, true};
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 4u);
    for (const platform::RecordedQuad& q : recording->quads)
        EXPECT_EQ(q.destBlend, platform::blend::One);
    const platform::RecordedQuad& charge = recording->quads[0];
    EXPECT_NEAR(charge.corners[1].x - charge.corners[0].x, 6.4f, 1e-2);
    EXPECT_EQ(charge.colour, 0xFFFFFFFFu);
    // The shot is the flame at half size at the shot.
    const platform::RecordedQuad& shot = recording->quads[1];
    EXPECT_NEAR(shot.corners[1].x - shot.corners[0].x, 32.0f, 1e-3);
    EXPECT_NEAR(shot.corners[0].x, 200.0f, 1e-3); // the test pictures' offset is 0
    // Sparks: (1000 - age) x 0.255 over violet; flames at 0.75: (2000 - age) x 0.1275 over pink.
    EXPECT_EQ(recording->quads[2].colour, (127u << 24) | 0x8C79FFu);
    EXPECT_EQ(recording->quads[3].colour, (127u << 24) | 0xF600A2u);
    EXPECT_NEAR(recording->quads[3].corners[1].x - recording->quads[3].corners[0].x, 48.0f, 1e-3);
    EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha);

    // Cooling down, the charge is not shown.
    gun.m_fireState = CWeapon::kCoolingDown;
    gun.m_delayCountdown = gun.m_preShotDelay;
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    // The shot, the spark and the flame are still there; just the charge is gone.
    EXPECT_EQ(recording->quads.size(), 3u);
}

TEST_F(WeaponDrawTest, TheLaserBeamIsAStripFromTheMuzzleFadingOverItsTime)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CLaserBeamGun gun;
    gun.Attach(&ship, 0.0f, 0.0f);
    const struct
    {
        float time;
        uint32_t alpha;
    } cases[] = {{0.0f, 255u}, {250.7f, 128u}, {500.0f, 0u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        gun.m_beamActive = true;
        gun.m_beamTime = c.time;
        gun.m_beamAngle = 0.0f; // down the screen
        gun.m_startX = 300.0f;
        gun.m_startY = 200.0f;
        // Start, angle, length and end are separate fields and have to agree: 400 down from y 200
        // is the end at y 600. The strip is checked against the length and the glow against the
        // end.
        gun.m_beamLength = 400.0f;
        gun.m_endX = 300.0f;
        gun.m_endY = 600.0f;
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        gun.Draw();
        layer->EndScene();
        // The count stays at three even at 500 ms, where the alpha is 0: the beam goes on being
        // drawn until it is made inactive.
        ASSERT_EQ(recording->quads.size(), 3u);
        for (const platform::RecordedQuad& q : recording->quads)
            EXPECT_EQ(q.destBlend, platform::blend::One);
        // 28 pixels wide about the muzzle, as long as the beam.
        const platform::RecordedQuad& strip = recording->quads[0];
        EXPECT_EQ(strip.colour, (c.alpha << 24) | 0x0000FFu);
        EXPECT_NEAR(strip.corners[0].x, 200.0f - 14.0f, 1e-3);
        EXPECT_NEAR(strip.corners[1].x, 200.0f + 14.0f, 1e-3);
        EXPECT_NEAR(strip.corners[0].y, 150.0f, 1e-3);
        EXPECT_NEAR(strip.corners[2].y, 150.0f + 400.0f, 1e-3);
        // The second quad is white over the blue strip and fades with the same alpha.
        EXPECT_EQ(recording->quads[1].colour, (c.alpha << 24) | 0xFFFFFFu);
        // The glow at the end, twice its size.
        const platform::RecordedQuad& glow = recording->quads[2];
        EXPECT_EQ(glow.colour, (c.alpha << 24) | 0x0000FFu);
        EXPECT_NEAR(glow.corners[0].y, 550.0f, 1e-3);
        EXPECT_NEAR(glow.corners[1].x - glow.corners[0].x, 128.0f, 1e-3);
    }
    // The other fields keep their values from the last case, so the flag alone has to stop the
    // drawing.
    gun.m_beamActive = false;
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    EXPECT_TRUE(recording->quads.empty());
}

TEST_F(WeaponDrawTest, FireworksBallsAreDrawnPlainThenSparksAndTwinklingStarsAdded)
{
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    CFireWorksGun gun;
    gun.Attach(&ship, 0.0f, 0.0f);
    gun.m_balls[0] = {300.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0, true, 0, 1.0f};
    gun.m_sparks[0] = {250.0f, 150.0f, 0.0f, 0.0f, 500, true};
    gun.m_stars[0].x = 350.0f;
    gun.m_stars[0].y = 250.0f;
    gun.m_stars[0].alive = true;
    SeedGameRand(77);
    // Takes the first number after the seed to predict the star's alpha. Seeding again below hands
    // Draw the same number, which works only while nothing drawn before the star takes a random
    // number.
    const uint32_t alpha = static_cast<uint32_t>(GameRandUnit() * 255.0);
    SeedGameRand(77);
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    gun.Draw();
    layer->EndScene();
    // One quad for the ball, one for the spark and two for the star.
    ASSERT_EQ(recording->quads.size(), 4u);
    // The ball comes first and keeps the normal blend, so the switch to the additive one has to
    // happen after it.
    EXPECT_EQ(recording->quads[0].destBlend, platform::blend::InvSrcAlpha);
    EXPECT_EQ(recording->quads[0].colour, 0xFFFFFFFFu);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(recording->quads[i].destBlend, platform::blend::One) << i;
    EXPECT_EQ(recording->quads[1].colour, (127u << 24) | 0xFEAC22u);
    EXPECT_NEAR(recording->quads[1].corners[1].x - recording->quads[1].corners[0].x, 32.0f, 1e-3);
    EXPECT_EQ(recording->quads[2].colour, (alpha << 24) | 0xFFA27Eu);
    // The star's second quad has a fixed colour and alpha, so the twinkling shows in the first one
    // alone.
    EXPECT_EQ(recording->quads[3].colour, 0xF0C9810Cu);
    EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha);
}
} // namespace
