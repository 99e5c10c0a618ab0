// The Egyptian scanner, orbiter and fighter (their tuning, weapons, sheet pictures and
// drawing) and the jumper's phases in a real level: bobs, the leap, the flips to one side
// and back, landing at home whatever the frame time, and firing only in the air.
#include "engine/core/DetailSettings.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/PlasmaCannon.h"
#include "platform/render/RenderTypes.h"
#include "tests/game/enemies/egyptian/EgyptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
using egypttest::EgyptLevelTest;
using egypttest::HeldGun;

constexpr float kPi = 3.1415927f;

// The tables below give headings in degrees because their picture numbers and leftover turns are
// easier to check that way; the game code takes radians.
float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// Measures the edge from corner 0 to corner 1, so the result is the drawn width in pixels however
// far the quad is turned.
float Width(const platform::RecordedQuad& q)
{
    return std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
}

class EgFlyersTest : public EgyptLevelTest
{
};

TEST_F(EgFlyersTest, EachShipIsTunedAndArmedByItsType)
{
    // The rows are filled by position, so a new field must be added at the same place in the
    // struct and in each row.
    const struct
    {
        int32_t type;
        const char* name;
        int32_t health, score, radius;
        uint32_t sight, nearRange, firing, attack, tolerance, dodgeSpan, dodgeBase;
        float patrol, engaged;
        int32_t weapon;
        float mountY;
        uint32_t level;
        float coolDown;
        int32_t power;
    } cases[] = {
        {kTypeEgScanner, "Egyptian Scout Fighter", 10, 150, 24, 300, 150, 280, 180, 2, 3000, 1000, 0.5f, 2.2f,
         CPlasmaCannon::kId, 42.0f, 0, 1500.0f, 7},
        {kTypeEgOrbiter, "E_Orbiter", 15, 300, 21, 300, 300, 300, 220, 3, 1500, 500, 0.2f, 1.1f,
         CPlasmaCannon::kId, 14.0f, 1, 1300.0f, 10},
        {kTypeEgFighter, "Egyptian Scout Fighter", 22, 400, 24, 400, 150, 280, 200, 11, 3000, 1000, 0.3f,
         1.0f, CLaserTurret::kId, 42.0f, 0, 1500.0f, 15},
    };
    for (const auto& c : cases)
    {
        // Placing through the shared base class lets one loop check all three types; the type
        // number alone decides which ship is made.
        auto& flyer = Place<CRotatingFlyer>(c.type, 1000.0f, 1000.0f);
        EXPECT_STREQ(flyer.GetName(), c.name);
        EXPECT_EQ(flyer.m_health, c.health) << c.type;
        EXPECT_EQ(flyer.GetScoreValue(), c.score) << c.type;
        EXPECT_EQ(flyer.GetTeam(), 1) << c.type;
        EXPECT_EQ(flyer.m_radius, c.radius) << c.type;
        // The squared radius is a field of its own and has to follow the radius: 24 gives 576 and
        // 21 gives 441.
        EXPECT_EQ(flyer.m_radiusSquared, c.radius * c.radius) << c.type;
        EXPECT_EQ(flyer.m_sightRange, c.sight) << c.type;
        EXPECT_EQ(flyer.m_pursuitRange, 100000u) << c.type;
        EXPECT_EQ(flyer.m_nearRange, c.nearRange) << c.type;
        // 1.2566370 radians is 72 degrees. Like the pursuit range, it is the same for all three
        // ships and so has no column in the table.
        EXPECT_FLOAT_EQ(flyer.m_frontCone, 1.2566370f) << c.type;
        EXPECT_EQ(flyer.m_firingRange, c.firing) << c.type;
        EXPECT_EQ(flyer.m_attackRange, c.attack) << c.type;
        EXPECT_EQ(flyer.m_damageTolerance, c.tolerance) << c.type;
        EXPECT_EQ(flyer.m_dodgeSpan, c.dodgeSpan) << c.type;
        EXPECT_EQ(flyer.m_dodgeBase, c.dodgeBase) << c.type;
        EXPECT_FLOAT_EQ(flyer.m_patrolAcceleration, c.patrol) << c.type;
        EXPECT_FLOAT_EQ(flyer.m_engagedAcceleration, c.engaged) << c.type;
        CWeapon* weapon = flyer.GetWeapon();
        // This has to be an ASSERT, as the checks after it read through the pointer.
        ASSERT_NE(weapon, nullptr) << c.type;
        EXPECT_EQ(weapon->GetId(), c.weapon) << c.type;
        EXPECT_EQ(weapon->GetOwner(), &flyer);
        EXPECT_EQ(weapon->m_team, 1) << c.type;
        EXPECT_FLOAT_EQ(weapon->m_mountX, 0.0f) << c.type;
        EXPECT_FLOAT_EQ(weapon->m_mountY, c.mountY) << c.type;
        EXPECT_EQ(weapon->m_level, c.level) << c.type;
        EXPECT_FLOAT_EQ(weapon->m_coolDown, c.coolDown) << c.type;
        EXPECT_EQ(weapon->m_power, c.power) << c.type;
        // A reset brings back the full health.
        flyer.m_health = 1;
        flyer.Reset();
        EXPECT_EQ(flyer.m_health, c.health) << c.type;
        // Each ship leaves the level before the next one is placed at the same point.
        level.RemoveObject(&flyer);
    }
}

TEST_F(EgFlyersTest, AHeadingPicksItsPictureOfTheSheetAndTheTurnLeftForTheDetail)
{
    // sheetTurn is 270 degrees and picturesPerRadian is 72 pictures over a full circle. A heading
    // of 7 degrees becomes 277, and 277 / 5 = 55.4 picks picture 55; a heading of 93 becomes 363,
    // wraps to 3 and picks picture 0.
    SFlyerLook look{};
    look.sheetTurn = 4.712389f;
    look.picturesPerRadian = 11.459156f;
    // Picture 0 faces right (heading 90 degrees), pictures turn 5 degrees each.
    const struct
    {
        float degrees;
        int32_t index;
        // The turn is what remains of the shifted heading after whole rotation steps. For 7
        // degrees, 277 leaves 17 with steps of 20, 7 with steps of 10 and 2 with steps of 5.
        float turn[3]; // degrees, at the rotation steps of details 0, 1 and 2
    } cases[] = {
        {7.0f, 55, {17.0f, 7.0f, 2.0f}},          {359.0f, 53, {9.0f, 9.0f, 4.0f}},
        {-7.0f, 52, {3.0f, 3.0f, 3.0f}},          {7.0f + 4.0f * 360.0f, 55, {17.0f, 7.0f, 2.0f}},
        {-7.0f - 720.0f, 52, {3.0f, 3.0f, 3.0f}}, {93.0f, 0, {3.0f, 3.0f, 3.0f}},
        {-93.0f, 35, {17.0f, 7.0f, 2.0f}},
    };
    // These are 20, 10 and 5 degrees in radians, indexed by detail.
    const float steps[] = {0.3490658f, 0.1745329f, 0.0872665f};
    for (const auto& c : cases)
        for (size_t detail = 0; detail < 3; ++detail)
        {
            const CRotatingFlyer::SPicture picture =
                CRotatingFlyer::PictureFor(Radians(c.degrees), steps[detail], look);
            // The picture does not depend on the detail, so one expected index serves all three
            // steps; only the turn changes.
            EXPECT_EQ(picture.index, c.index) << c.degrees;
            EXPECT_NEAR(picture.turn * 180.0f / kPi, c.turn[detail], 0.05f) << c.degrees << " " << detail;
        }
    // Headings a damaged record may hold still pick a picture.
    for (const float angle :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0e38f, 3.0e38f})
    {
        // 3.0e38 is still finite, but multiplied by picturesPerRadian it passes the largest float,
        // about 3.4e38. Converting NaN, infinity or such a value to an integer is undefined in
        // C++, so the index has to be bounded some other way.
        const CRotatingFlyer::SPicture picture = CRotatingFlyer::PictureFor(angle, steps[2], look);
        EXPECT_GE(picture.index, 0) << angle;
        EXPECT_LT(picture.index, CRotatingFlyer::kPictures) << angle;
        EXPECT_TRUE(std::isfinite(picture.turn)) << angle;
    }
}

TEST_F(EgFlyersTest, TheSheetIsReadAtTheGraphicsDetailsFrameSharing)
{
    const int32_t detail = g_graphicsDetail;
    // Kept only for comparison: loading the sheet must leave the global sprite detail as it found
    // it.
    const int32_t spriteDetail = g_spriteDetail;
    const struct
    {
        int32_t graphics;
        bool shared;
    } cases[] = {{0, true}, {2, false}};
    for (const auto& c : cases)
    {
        g_graphicsDetail = c.graphics;
        // The sheet belongs to the class and not to one ship, so it is dropped first to make
        // LoadSprites read it again under the detail just set.
        CEgOrbiter::Resources().UnloadResources();
        CEgOrbiter::Resources().LoadSprites();
        EXPECT_EQ(g_spriteDetail, spriteDetail);
        // Frames that share a texture add the same pointer, so the size of the set is the number
        // of different textures.
        std::set<const void*> textures;
        const CMVSprite& sheet = CEgOrbiter::Resources().Sprite(0);
        for (int32_t i = 0; i < CRotatingFlyer::kPictures; ++i)
        {
            CSprite* frame = sheet.GetFrame(i);
            ASSERT_NE(frame, nullptr) << i;
            textures.insert(frame->GetDeviceTexture());
        }
        // With 72 pictures, fewer than 72 textures means that some are shared; at detail 2 each
        // picture must have its own.
        EXPECT_EQ(textures.size() < 72u, c.shared) << c.graphics;
    }
    g_graphicsDetail = detail;
}

TEST_F(EgFlyersTest, AShipDrawsItsPictureThenItsTwoEnginesAddedByTheirGlow)
{
    const int32_t detail = g_graphicsDetail;
    g_graphicsDetail = 2;
    CEgFighter::Resources().UnloadResources();
    CEgFighter::Resources().LoadSprites();
    auto& fighter = Place<CEgFighter>(kTypeEgFighter, 300.0f, 200.0f, Radians(7.0f));
    // The screen position is the world position less the camera: 300 - 100 = 200 and 200 - 50 =
    // 150, the centre used in the sums below.
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    // The flame takes the glow value as its alpha, while the outer glow stops at 128: 200 gives
    // 200 and 128, but 90 gives 90 for both.
    const struct
    {
        int32_t glow;
        uint32_t flameAlpha, glowAlpha;
    } cases[] = {{200, 200, 128}, {90, 90, 90}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        fighter.m_glow = c.glow;
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        fighter.Draw();
        layer->EndScene();
        // One body and a flame and glow for each of two engines make five quads, even at zero
        // glow. The ASSERT also guards the indexing below.
        ASSERT_EQ(recording->quads.size(), 5u) << c.glow;
        const platform::RecordedQuad& body = recording->quads[0];
        // The width tells which picture was drawn: 20 + 55, where 55 is the index expected for a 7
        // degree heading in the picture test above.
        EXPECT_NEAR(Width(body), 20.0f + 55.0f, 1e-3);
        EXPECT_EQ(body.destBlend, platform::blend::InvSrcAlpha);
        const float s = std::sin(Radians(7.0f));
        const float co = std::cos(Radians(7.0f));
        // Offsets from the ship's centre before it is turned; the sums below rotate them by the
        // heading.
        const float nozzles[2][2] = {{19.0f, 30.0f}, {13.0f, 30.0f}};
        for (size_t n = 0; n < 2; ++n)
        {
            // Quads 1 and 2 belong to the first engine, 3 and 4 to the second.
            const platform::RecordedQuad& flame = recording->quads[1 + 2 * n];
            const platform::RecordedQuad& glow = recording->quads[2 + 2 * n];
            EXPECT_EQ(flame.destBlend, platform::blend::One);
            EXPECT_EQ(glow.destBlend, platform::blend::One);
            EXPECT_EQ(flame.colour, (c.flameAlpha << 24) | 0x15FF09u) << c.glow;
            EXPECT_EQ(glow.colour, (c.glowAlpha << 24) | 0x15FF09u) << c.glow;
            const float nx = nozzles[n][0];
            const float ny = nozzles[n][1];
            // For the first engine this is 200 - 3.66 - 18.86 = 177.49, cut to 177: corners land
            // on whole pixels.
            EXPECT_NEAR(flame.corners[0].x, std::trunc(200.0f - s * ny - co * nx), 1e-3) << n;
            EXPECT_NEAR(flame.corners[0].y, std::trunc(150.0f - co * ny + s * nx), 1e-3) << n;
            EXPECT_NEAR(glow.corners[0].x, std::trunc(200.0f - s * (ny + 16.0f) - co * (nx + 16.0f)), 1e-3)
                << n;
            EXPECT_NEAR(Width(flame), 16.0f, 1e-3);
            EXPECT_NEAR(Width(glow), 64.0f, 1e-3);
        }
        // The engines are drawn with additive blending, so the normal destination blend must be
        // back for whatever is drawn next.
        EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(platform::RenderState::DestBlend)],
                  platform::blend::InvSrcAlpha);
    }
    g_graphicsDetail = detail;
}

class EgJumperTest : public EgyptLevelTest
{
protected:
    // A jumper standing upright at (1000, 1500), from the start of its first bobbing.
    CEgJumper& Jumper()
    {
        // Real jumpers start at a random point of their bobbing, so the fields set below fix the
        // start and make the phase times repeatable.
        auto& jumper = Place<CEgJumper>(kTypeEgJumper, 1000.0f, 1500.0f, kPi);
        jumper.m_bobs = 0;
        jumper.m_frame = 0.0f;
        jumper.m_rising = true;
        gun = new HeldGun();
        jumper.SetWeapon(gun, 0.0f, 10.0f);
        return jumper;
    }

    // Points at the gun of the jumper made last, and is null until Jumper() has run.
    HeldGun* gun = nullptr;
};

TEST_F(EgJumperTest, AJumperBobsThreeTimesLeapsThenFlipsToOneSideAndBack)
{
    auto& jumper = Jumper();
    EXPECT_FLOAT_EQ(jumper.m_homeX, 1000.0f);
    EXPECT_FLOAT_EQ(jumper.m_homeY, 1500.0f);
    EXPECT_FLOAT_EQ(jumper.m_homeAngle, kPi);
    struct Phase
    {
        int32_t state;
        double startMs;
        // Screen y grows downwards, so the smallest y is the highest point: 1375 is 125 pixels
        // above home at 1500.
        float lowestY; // the highest point reached, while airborne
        float endX;    // where the phase ends
        float endY;
        float endAngle;
        int32_t fires;
        float coolDown;
    };
    // The end fields stay zero until the next change of state fills them in, so the last phase
    // recorded is never complete.
    std::vector<Phase> phases{{jumper.m_state, 0.0, jumper.m_y, 0.0f, 0.0f, 0.0f, 0, 0.0f}};
    // Each pass runs one frame and counts it as 10 ms, so the measured times rest on that frame
    // length.
    for (double t = 10.0; t <= 24000.0; t += 10.0)
    {
        const int32_t requests = gun->m_requests;
        Frames(1);
        Phase& current = phases.back();
        if (jumper.m_state != current.state)
        {
            // The frame that changes the state closes the old phase with its position and also
            // opens the new one.
            current.endX = jumper.m_x;
            current.endY = jumper.m_y;
            current.endAngle = jumper.m_angle;
            phases.push_back({jumper.m_state, t, jumper.m_y, 0.0f, 0.0f, 0.0f, 0, gun->m_coolDown});
        }
        // Looked up again because push_back may have moved the vector's storage and left the
        // earlier reference dangling.
        Phase& now = phases.back();
        now.lowestY = std::min(now.lowestY, jumper.m_y);
        // Shots asked for in the frame of a change count to the new phase, which is why a bobbing
        // after a landing shows exactly one.
        now.fires += gun->m_requests - requests;
        // Making the gun ready after each frame keeps its own state out of the count, which then
        // follows the jumper alone.
        gun->m_fireState = CWeapon::kReady;
    }
    // Frames go up and down at 33 a second between 0 and 20, a bob taking about 1212 ms:
    // the first leap comes at the top of the fourth rise. A leap or a flip lasts about
    // 1000 ms and rises about 125 pixels; a flip lands 100 pixels to one side.
    const struct
    {
        int32_t state;
        float rise;  // highest point above home
        float landX; // x at the end of the phase
        float coolDown;
    } expected[] = {
        {kJumperBobbing, 0.0f, 1000.0f, 0.0f},
        {kJumperLeaping, 125.0f, 1000.0f, 400.0f},
        {kJumperBobbingBeforeFlip, 0.0f, 1000.0f, 0.0f},
        {kJumperFlipping, 125.0f, 900.0f, 40.0f},
        {kJumperBobbing, 0.0f, 900.0f, 0.0f},
        {kJumperLeaping, 125.0f, 900.0f, 400.0f},
        {kJumperBobbingBeforeFlip, 0.0f, 900.0f, 0.0f},
        {kJumperFlipping, 125.0f, 1000.0f, 40.0f},
    };
    // One phase more than expected is needed, since a phase's length is taken from the start of
    // the one after it.
    ASSERT_GE(phases.size(), std::size(expected) + 1);
    // A bob is 40 frames at 33 a second, about 1212 ms; three whole bobs and half of the fourth
    // come to 4242 ms.
    EXPECT_NEAR(phases[1].startMs, 3.5 * 1212.0, 150.0);
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const Phase& p = phases[i];
        const auto& e = expected[i];
        const double lasts = phases[i + 1].startMs - p.startMs;
        EXPECT_EQ(p.state, e.state) << i;
        EXPECT_NEAR(1500.0f - p.lowestY, e.rise, 4.0f) << i;
        EXPECT_NEAR(p.endX, e.landX, 2.0f) << i;
        // Every phase ends on the ground at home height, upright.
        EXPECT_FLOAT_EQ(p.endY, 1500.0f) << i;
        EXPECT_FLOAT_EQ(p.endAngle, kPi) << i;
        const bool airborne = e.state == kJumperLeaping || e.state == kJumperFlipping;
        if (airborne)
        {
            EXPECT_NEAR(lasts, 1000.0, 30.0) << i;
            EXPECT_FLOAT_EQ(p.coolDown, e.coolDown) << i;
            // On taking off and on every update in the air but the landing one, which
            // counts to the bobbing it starts.
            EXPECT_NEAR(p.fires, lasts / kFrameMs, 1.0) << i;
        }
        else if (i > 0)
        {
            // Three bobs, the first from wherever the landing left the frame.
            EXPECT_GT(lasts, 3000.0) << i;
            // The bounds are wide because the landing frame, and with it the length of the first
            // bob, varies. The opening phase is left out, as its start is checked above.
            EXPECT_LT(lasts, 5000.0) << i;
            EXPECT_EQ(p.fires, 1) << i;
        }
        else
            EXPECT_EQ(p.fires, 0);
    }
}

TEST_F(EgJumperTest, AJumperLandsAtHomeWhateverItsFrameTime)
{
    const struct
    {
        int32_t state;
        double frameMs;
    } cases[] = {
        {kJumperLeaping, 2000.0},
        {kJumperLeaping, 50000.0},
        {kJumperFlipping, 1500.0},
    };
    for (const auto& c : cases)
    {
        auto& jumper = Jumper();
        // Puts the jumper straight into the air, 50 pixels above home and tilted, so that a single
        // long update must carry it through the landing and restore both height and angle.
        jumper.m_state = c.state;
        jumper.m_velocityY = CEgJumper::kLeapSpeed;
        jumper.m_velocityX = c.state == kJumperFlipping ? -1.0f : 0.0f;
        jumper.m_y = 1450.0f;
        jumper.m_angle = 2.0f;
        FrameClock().SetFrameTimeMs(c.frameMs);
        jumper.Update();
        // The clock is put back at once, so the long frame reaches only this one update.
        FrameClock().SetFrameTimeMs(kFrameMs);
        EXPECT_FLOAT_EQ(jumper.m_y, 1500.0f) << c.frameMs;
        EXPECT_FLOAT_EQ(jumper.m_angle, kPi) << c.frameMs;
        EXPECT_EQ(jumper.m_state, c.state == kJumperLeaping ? kJumperBobbingBeforeFlip
                                                            : static_cast<int32_t>(kJumperBobbing));
        // At 33 frames a second, 50000 ms would be 1650 frames, yet the animation frame must still
        // end between 0 and 29.
        EXPECT_GE(jumper.m_frame, 0.0f);
        EXPECT_LE(jumper.m_frame, 29.0f);
        level.RemoveObject(&jumper);
    }
}

TEST_F(EgJumperTest, NewJumpersStartAtRandomPointsOfTheirFirstBobbing)
{
    // A fixed seed makes the draws the same on every run, so the count of different starts at the
    // end cannot vary by chance.
    SeedGameRand(7);
    std::set<std::pair<int32_t, float>> starts;
    for (int i = 0; i < 20; ++i)
    {
        // The test owns this jumper, and it is destroyed at the end of each pass.
        std::unique_ptr<CWorldObject> object(level.CreateObject(kTypeEgJumper));
        auto& jumper = dynamic_cast<CEgJumper&>(*object);
        EXPECT_EQ(jumper.m_state, kJumperBobbing);
        EXPECT_GE(jumper.m_bobs, 0);
        EXPECT_LE(jumper.m_bobs, 2);
        EXPECT_GE(jumper.m_frame, 0.0f);
        EXPECT_LE(jumper.m_frame, 19.0f);
        EXPECT_EQ(jumper.m_frame, std::trunc(jumper.m_frame));
        EXPECT_TRUE(jumper.m_rising);
        EXPECT_EQ(jumper.m_health, 33);
        starts.insert({jumper.m_bobs, jumper.m_frame});
    }
    // Three bob counts and twenty whole frames allow 60 starts; 20 jumpers must hit at least six
    // of them.
    EXPECT_GT(starts.size(), 5u);
}
} // namespace
