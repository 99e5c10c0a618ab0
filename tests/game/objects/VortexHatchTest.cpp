// The vortex hatch: hooking onto a living ship, the re-attach delay after a drop, the
// slack and taut chain, landing (and its one sound), walls, the contact test, and the
// ship's carried-hatch pointer never outliving the hatch.
#include "game/objects/VortexHatch.h"

#include "engine/sound/AudioLibrary.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/SoundLayer.h"
#include "tests/game/objects/PickupTestSupport.h"

#include "tools/AudioPackWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using pickuptest::Block;
using pickuptest::PickupLevel;
using pickuptest::Ship;

class VortexHatchTest : public PickupLevel
{
protected:
    CVortexHatch& AddHatch(float x, float y) { return Place<CVortexHatch>(kTypeVortexHatch, x, y); }
};

TEST_F(VortexHatchTest, HooksOntoALivingShipWithinTheChainOnly)
{
    struct Case
    {
        float shipX;
        int32_t health;
        bool hooked;
    } cases[] = {
        {500.0f + 82.0f, 250, true},  // inside the chain's length
        {500.0f + 84.0f, 250, false}, // beyond it
        {500.0f + 10.0f, -1, false},  // dead or respawning
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(c.shipX, 300.0f);
        ship.m_health = c.health;
        CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
        Frames(1);
        EXPECT_EQ(hatch.IsAttached(), c.hooked) << c.shipX;
        EXPECT_EQ(ship.m_pCarried, c.hooked ? &hatch : nullptr) << c.shipX;
    }
}

TEST_F(VortexHatchTest, ADroppedHatchWaitsTwoSecondsBeforeItHooksOnAgainByItself)
{
    Ship& ship = AddShip(500.0f, 250.0f);
    CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
    Frames(1);
    ASSERT_TRUE(hatch.IsAttached());
    hatch.Drop();
    EXPECT_FALSE(hatch.IsAttached());
    EXPECT_EQ(ship.m_pCarried, nullptr);
    EXPECT_FLOAT_EQ(hatch.m_reattachDelay, CVortexHatch::kReattachDelayMs);
    // Kept next to the ship, it stays free while the delay runs: it hooks on again in the
    // frame that brings the delay to 0, the 100th of 20 ms.
    for (int frame = 1; frame < 100; ++frame)
    {
        hatch.m_x = 500.0f;
        hatch.m_y = 300.0f;
        hatch.m_velocityY = 0.0f;
        Frames(1);
        ASSERT_FALSE(hatch.IsAttached()) << frame;
    }
    hatch.m_x = 500.0f;
    hatch.m_y = 300.0f;
    Frames(1);
    EXPECT_TRUE(hatch.IsAttached());
    EXPECT_EQ(ship.m_pCarried, &hatch);
}

TEST_F(VortexHatchTest, ASlackChainLeavesGravityATautOnePullsBothEnds)
{
    struct Case
    {
        float distance; // straight below the ship
        float accelerationY;
        float shipPullY; // added to the ship's velocity in one frame of 20 ms
    } cases[] = {
        {60.0f, CVortexHatch::kGravity, 0.0f},
        {83.0f, CVortexHatch::kGravity, 0.0f},
        {100.0f, CVortexHatch::kGravity - CVortexHatch::kChainPull, CVortexHatch::kShipDrag * 20.0f},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f, 200.0f);
        CVortexHatch& hatch = AddHatch(500.0f, 200.0f + c.distance);
        hatch.Attach();
        Frames(1);
        EXPECT_FLOAT_EQ(hatch.m_accelerationX, 0.0f) << c.distance;
        EXPECT_FLOAT_EQ(hatch.m_accelerationY, c.accelerationY) << c.distance;
        EXPECT_FLOAT_EQ(ship.m_velocityX, 0.0f) << c.distance;
        EXPECT_NEAR(ship.m_velocityY, c.shipPullY, 1e-5f) << c.distance;
    }
}

TEST_F(VortexHatchTest, FallsMovesByTheRecurrenceAndRestsOnTheFloor)
{
    // Far from any ship: gravity, then friction, then the integration over 1/30 of dt.
    CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
    Frames(1);
    const float vy = 20.0f * CVortexHatch::kGravity * 0.0333333351f;
    EXPECT_FLOAT_EQ(hatch.m_velocityY, vy);
    EXPECT_FLOAT_EQ(hatch.m_y, 300.0f + 20.0f * vy * 0.0333333351f);
    EXPECT_FLOAT_EQ(hatch.m_x, 500.0f);

    // The map's bottom edge (1024) is solid: it comes to rest with its probe 20 px above.
    Frames(400);
    EXPECT_FLOAT_EQ(hatch.m_velocityY, 0.0f);
    // The probe stops inside the floor by less than the last frame's fall.
    EXPECT_GE(hatch.m_y + 20.0f, 1024.0f);
    EXPECT_LT(hatch.m_y + 20.0f, 1024.0f + 8.0f);
    const float rest = hatch.m_y;
    Frames(50);
    EXPECT_FLOAT_EQ(hatch.m_y, rest);
}

TEST_F(VortexHatchTest, RestsOnANeutralObject)
{
    m_level.AddObject(new Block(400.0f, 330.0f, 600.0f, 340.0f), false);
    CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
    Frames(100);
    EXPECT_FLOAT_EQ(hatch.m_velocityY, 0.0f);
    EXPECT_GE(hatch.m_y + 20.0f, 330.0f);
    EXPECT_LT(hatch.m_y + 20.0f, 338.0f);
}

TEST_F(VortexHatchTest, WallsTurnItsSidewaysMotionBack)
{
    struct Case
    {
        float wallLeft, wallRight; // a block beside the hatch at its height
        float velocityX;
        bool turned;
    } cases[] = {
        {440.0f, 463.0f, -2.0f, true},  // left wall at x - 37, moving left
        {440.0f, 463.0f, 2.0f, false},  // moving away from it
        {537.0f, 560.0f, 2.0f, true},   // right wall at x + 37, moving right
        {537.0f, 560.0f, -2.0f, false}, // moving away
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        m_level.AddObject(new Block(c.wallLeft, 280.0f, c.wallRight, 320.0f), false);
        CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
        hatch.m_velocityX = c.velocityX;
        Frames(1);
        EXPECT_EQ(hatch.m_velocityX < 0.0f, c.turned ? c.velocityX > 0.0f : c.velocityX < 0.0f)
            << c.wallLeft << " " << c.velocityX;
    }
}

TEST_F(VortexHatchTest, SoundsOnceWhenItLandsFreeNeverWhenItLandsOnTheChain)
{
    auto sound = std::make_unique<CSoundLayer>();
    ASSERT_TRUE(sound->IsAvailable());
    tools::AudioPackWriter writer;
    const std::vector<uint8_t> blip = tools::MakeWav16(tools::SineWave(440, 22050, 22050, 8000), 1, 22050);
    writer.Add("HatchDropped.WAV", 0, blip);
    writer.Add("HatchAttached.wav", 0, blip);
    ASSERT_TRUE(writer.Write(m_dir.File("hatch.mvk")));
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(m_dir.File("hatch.mvk").c_str()));
    sound->m_pAudioLibrary = &library;
    CVortexHatch::LoadSounds();
    sound->SetListenerPosition(500.0f, 1000.0f, 0.0f);

    struct Case
    {
        bool attached;
        int plays;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        // The ship above the floor; the hatch below it, falling free or on the chain.
        Ship& ship = AddShip(500.0f, 1024.0f - 70.0f);
        CVortexHatch& hatch = AddHatch(500.0f, 1024.0f - 40.0f);
        if (c.attached)
            hatch.Attach();
        else
            ship.m_health = -1; // it never hooks on
        // Each play is caught and stopped, so that a second one would show too.
        int plays = 0;
        for (int frame = 0; frame < 60; ++frame)
        {
            Frames(1);
            if (hatch.m_pDropSound->IsPlaying())
            {
                ++plays;
                hatch.m_pDropSound->Stop();
            }
        }
        EXPECT_EQ(plays, c.plays) << c.attached;
        EXPECT_FLOAT_EQ(hatch.m_velocityY, 0.0f) << c.attached;
    }
    leveltest::RemoveAllObjects(m_level);
    CVortexHatch::UnloadResources();
}

TEST_F(VortexHatchTest, ItsContactTestRefusesTheShipAndTriesFourPointsInOrder)
{
    Ship& ship = AddShip(100.0f, 100.0f);
    CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
    Vec2 out{};
    EXPECT_FALSE(hatch.HitTest(500.0f, 310.0f, 25, &out, &ship));
    // Borders count; without an out point only the point itself is tried.
    EXPECT_TRUE(hatch.HitTest(537.0f, 332.0f, 0, nullptr, nullptr));
    EXPECT_FALSE(hatch.HitTest(537.5f, 310.0f, 0, nullptr, nullptr));
    EXPECT_FALSE(hatch.HitTest(550.0f, 310.0f, 20, nullptr, nullptr));
    struct Case
    {
        float x, y;
        int32_t r;
        bool hit;
        Vec2 out;
    } cases[] = {
        {450.0f, 310.0f, 20, true, {470.0f, 310.0f}},  // x + r first
        {550.0f, 310.0f, 20, true, {530.0f, 310.0f}},  // then x - r
        {500.0f, 290.0f, 20, true, {500.0f, 310.0f}},  // then y + r
        {500.0f, 350.0f, 20, true, {500.0f, 330.0f}},  // then y - r
        {600.0f, 400.0f, 20, false, {600.0f, 380.0f}}, // the last point tried stays
    };
    for (const Case& c : cases)
    {
        out = Vec2{-1.0f, -1.0f};
        EXPECT_EQ(hatch.HitTest(c.x, c.y, c.r, &out, nullptr), c.hit) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.x << " " << c.y;
    }
    // The level's contact step therefore never damages or pushes a ship touching it.
    ship.m_x = 500.0f;
    ship.m_y = 310.0f;
    const int32_t health = ship.m_health;
    m_level.CollidePlayer();
    EXPECT_EQ(ship.m_health, health);
}

TEST_F(VortexHatchTest, TheShipNeverKeepsAPointerToADeletedHatch)
{
    Ship& ship = AddShip(500.0f, 250.0f);
    CVortexHatch& hatch = AddHatch(500.0f, 300.0f);
    Frames(1);
    ASSERT_EQ(ship.m_pCarried, &hatch);
    m_level.RemoveObject(&hatch);
    EXPECT_EQ(ship.m_pCarried, nullptr);
    EXPECT_EQ(m_level.GetHatch(), nullptr);

    // Clearing the level deletes the ship before the hatch that hangs on it.
    AddHatch(500.0f, 300.0f);
    Frames(1);
    m_level.Clear();
    EXPECT_EQ(m_level.GetPlayerShip(), nullptr);
}
} // namespace
