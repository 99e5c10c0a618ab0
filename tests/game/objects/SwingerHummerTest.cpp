// Swingers and hummers in a real level: the swing and the hammer's cycle as tables, which
// of their parts kill the ship and which only bump it, the dust and shake of an impact in
// view, a hummer stopped and started mid-cycle.
#include "game/enemies/egyptian/EgHummer.h"
#include "game/enemies/egyptian/EgSwinger.h"
#include "game/enemies/space/SpHummer.h"
#include "game/enemies/space/SpSwinger.h"
#include "game/enemies/underground/UnHummer.h"
#include "game/enemies/underground/UnSwinger.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using pickuptest::Block;
using pickuptest::PickupLevel;
using pickuptest::Ship;

class SwingerHummerTest : public PickupLevel
{
protected:
    void TearDown() override
    {
        leveltest::RemoveAllObjects(m_level);
        PickupLevel::TearDown();
    }
};

TEST_F(SwingerHummerTest, TheBladeSwingsAQuarterTurnEitherSideOnItsArm)
{
    // Frames of a hundredth of a quarter phase: 100 frames reach the first swing's end.
    const double dt = 1500.0 * std::numbers::pi / 2.0 / 100.0;
    const float arm = 251.0f;
    const float reach = arm * std::sin(0.7853981f);
    const struct
    {
        int frames;
        float bladeX, bladeY;
        bool movingLeft;
    } moments[] = {
        {100, reach, arm * std::cos(0.7853981f), false}, // the right end of the swing
        {150, arm * std::sin(0.5553603f), arm * std::cos(0.5553603f), true},
        {200, 0.0f, arm, true},                          // through the bottom
        {300, -reach, arm * std::cos(0.7853981f), true}, // the left end
        {350, -arm * std::sin(0.5553603f), arm * std::cos(0.5553603f), false},
        {400, 0.0f, arm, false},
    };
    for (const int32_t type : {kTypeEgSwinger, kTypeSpSwinger, kTypeUnSwinger})
    {
        auto& swinger = Place<CSwinger>(type, 500.0f, 200.0f);
        FrameClock().SetFrameTimeMs(dt);
        int frame = 0;
        for (const auto& m : moments)
        {
            while (frame < m.frames)
            {
                swinger.Update();
                ++frame;
            }
            EXPECT_NEAR(swinger.m_bladeX, m.bladeX, 0.05f) << type << " at " << m.frames;
            EXPECT_NEAR(swinger.m_bladeY, m.bladeY, 0.05f) << type << " at " << m.frames;
            EXPECT_EQ(swinger.m_movingLeft != 0, m.movingLeft) << type << " at " << m.frames;
        }
    }
}

TEST_F(SwingerHummerTest, TheCreakFollowsTheBladePassingTheBottomASecondLater)
{
    auto& swinger = Place<CSwinger>(kTypeEgSwinger, 500.0f, 200.0f);
    swinger.m_swingAngle = 0.1f;
    swinger.m_phase = static_cast<float>(std::numbers::pi) + 0.0001f; // just past the bottom
    FrameClock().SetFrameTimeMs(20.0);
    swinger.Update();
    EXPECT_FLOAT_EQ(swinger.m_creakCountdown, 1000.0f);
    for (int i = 0; i < 49; ++i)
        swinger.Update();
    EXPECT_FLOAT_EQ(swinger.m_creakCountdown, 20.0f);
    swinger.Update();
    EXPECT_LE(swinger.m_creakCountdown, 0.0f);
}

TEST_F(SwingerHummerTest, OnlyTheBladesLeadingEdgeKillsTheShip)
{
    // Hanging straight down from (500, 300): the blade is [381, 631] x [551, 607], its
    // leading edge [381, 404] swinging left and [608, 631] swinging right.
    auto& swinger = Place<CSwinger>(kTypeUnSwinger, 500.0f, 300.0f);
    swinger.m_bladeX = 0.0f;
    swinger.m_bladeY = 251.0f;
    Ship& ship = AddShip(0.0f, 0.0f);
    Block block(0.0f, 0.0f, 1.0f, 1.0f);
    const struct
    {
        bool movingLeft;
        float x, y;
        bool byShip;
        bool hit, kills;
    } cases[] = {
        {false, 595.0f, 580.0f, true, true, true},  // right point in the right edge
        {false, 620.0f, 530.0f, true, true, true},  // from above onto the edge
        {false, 420.0f, 580.0f, true, true, false}, // the trailing end
        {true, 420.0f, 580.0f, true, true, true},   // left point in the left edge
        {true, 595.0f, 580.0f, true, true, false},
        {false, 595.0f, 580.0f, false, true, false}, // anything else only meets the blade
        {false, 500.0f, 500.0f, true, false, false}, // above the blade
        {false, 660.0f, 580.0f, true, false, false}, // beyond its end
    };
    for (const auto& c : cases)
    {
        ship.m_health = 250;
        swinger.m_movingLeft = c.movingLeft ? 1 : 0;
        Vec2 out;
        CWorldObject* prober = c.byShip ? static_cast<CWorldObject*>(&ship) : &block;
        EXPECT_EQ(swinger.HitTest(c.x, c.y, 25, &out, prober), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(ship.m_health, c.kills ? 0 : 250) << c.movingLeft << " " << c.x << ", " << c.y;
    }
    // Shots do nothing to it.
    EXPECT_FALSE(swinger.Damage(100, nullptr, 0.0f));
    EXPECT_EQ(swinger.m_health, -1);
}

TEST_F(SwingerHummerTest, TheHammerLiftsWaitsStrikesAndRestsInTurn)
{
    for (const int32_t type : {kTypeEgHummer, kTypeSpHummer, kTypeUnHummer})
    {
        auto& hummer = Place<CHummer>(type, 400.0f, 300.0f);
        // 10 ms updates: a new hummer rests down with nothing left to wait, so it lifts
        // (160 px at 30 ms a pixel), waits 3000 ms, drops in 800 ms and rests 1500 ms.
        const struct
        {
            double atMs;
            HummerState state;
            float drop;
        } timeline[] = {
            {10.0, HummerState::Lifting, 160.0f},    {2410.0, HummerState::Lifting, 80.0f},
            {4830.0, HummerState::Waiting, 0.0f},    {7800.0, HummerState::Waiting, 0.0f},
            {7850.0, HummerState::Striking, 3.0f},   {8700.0, HummerState::Holding, 160.0f},
            {10100.0, HummerState::Holding, 160.0f}, {10220.0, HummerState::Lifting, 158.5f},
        };
        FrameClock().SetFrameTimeMs(10.0);
        double elapsed = 0.0;
        for (const auto& moment : timeline)
        {
            while (elapsed < moment.atMs)
            {
                hummer.Update();
                elapsed += 10.0;
            }
            EXPECT_EQ(hummer.GetState(), moment.state) << type << " at " << moment.atMs;
            EXPECT_NEAR(hummer.m_drop, moment.drop, 2.5f) << type << " at " << moment.atMs;
        }
        leveltest::RemoveAllObjects(m_level);
    }
}

TEST_F(SwingerHummerTest, AnImpactInViewRaisesDustAndShakesTheScreenOneOutOfViewIsOnlyHeard)
{
    const struct
    {
        float x, y;
        bool inView;
    } cases[] = {
        {400.0f, 300.0f, true}, {900.0f, 300.0f, false}, {400.0f, 0.0f, false}, {1.0f, 599.0f, true}};
    for (const auto& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        m_level.m_cameraX = 0;
        m_level.m_cameraY = 0;
        m_level.m_shakeY = 0.0f;
        auto& hummer = Place<CHummer>(kTypeSpHummer, c.x, c.y);
        hummer.m_state = static_cast<int32_t>(HummerState::Striking);
        hummer.m_drop = hummer.m_dropLength;
        hummer.Update();
        EXPECT_EQ(hummer.GetState(), HummerState::Holding);
        EXPECT_EQ(hummer.m_countdown, CHummer::kHoldMs);
        EXPECT_EQ(hummer.m_dustTimer, c.inView ? CHummer::kDustMs : 0) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(m_level.m_shakeY, c.inView ? CHummer::kImpactShake : 0.0f) << c.x << ", " << c.y;
        if (c.inView)
            for (const Vec2& puff : hummer.m_dust)
            {
                EXPECT_FLOAT_EQ(puff.y, c.y);
                EXPECT_GE(puff.x, c.x - 40.0f);
                EXPECT_LE(puff.x, c.x + 40.0f);
            }
    }
}

TEST_F(SwingerHummerTest, AStoppedHummerFinishesItsDropAndStaysDownUntilStartedAgain)
{
    auto& hummer = Place<CHummer>(kTypeUnHummer, 400.0f, 300.0f);
    hummer.m_state = static_cast<int32_t>(HummerState::Striking);
    hummer.m_drop = 100.0f;
    EXPECT_TRUE(hummer.DoAction());
    EXPECT_TRUE(hummer.IsStopped());
    FrameClock().SetFrameTimeMs(20.0);
    for (int i = 0; i < 500; ++i)
        hummer.Update();
    EXPECT_EQ(hummer.GetState(), HummerState::Holding);
    EXPECT_EQ(hummer.m_countdown, CHummer::kHoldMs);
    // Started again, it rests out its hold and lifts.
    hummer.Toggle();
    for (int i = 0; i < CHummer::kHoldMs / 20 + 1; ++i)
        hummer.Update();
    EXPECT_EQ(hummer.GetState(), HummerState::Lifting);
}

TEST_F(SwingerHummerTest, OnlyADroppingHeadKillsTheShipItTouches)
{
    // Fully down at (400, 300): the head is [360, 440] x [44, 300].
    auto& hummer = Place<CHummer>(kTypeEgHummer, 400.0f, 300.0f);
    Ship& ship = AddShip(0.0f, 0.0f);
    Block block(0.0f, 0.0f, 1.0f, 1.0f);
    const struct
    {
        HummerState state;
        float x, y;
        bool byShip;
        bool hit, kills;
    } cases[] = {
        {HummerState::Striking, 400.0f, 320.0f, true, true, true}, // under the head
        {HummerState::Striking, 340.0f, 200.0f, true, true, true}, // at its side
        {HummerState::Striking, 400.0f, 320.0f, false, true, false},
        {HummerState::Holding, 400.0f, 320.0f, true, true, false},
        {HummerState::Lifting, 400.0f, 320.0f, true, true, false},
        {HummerState::Waiting, 340.0f, 200.0f, true, true, false},
        {HummerState::Striking, 400.0f, 326.0f, true, false, false}, // just below it
    };
    for (const auto& c : cases)
    {
        ship.m_health = 250;
        hummer.m_state = static_cast<int32_t>(c.state);
        Vec2 out;
        CWorldObject* prober = c.byShip ? static_cast<CWorldObject*>(&ship) : &block;
        EXPECT_EQ(hummer.HitTest(c.x, c.y, 25, &out, prober), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(ship.m_health, c.kills ? 0 : 250) << static_cast<int>(c.state) << " " << c.x << ", " << c.y;
    }
    // Point tests: borders included; half way up, the head has risen 80 pixels.
    EXPECT_TRUE(hummer.HitTest(440.0f, 44.0f, 0, nullptr, nullptr));
    EXPECT_FALSE(hummer.HitTest(441.0f, 200.0f, 0, nullptr, nullptr));
    hummer.m_drop = 80.0f;
    EXPECT_FALSE(hummer.HitTest(400.0f, 221.0f, 0, nullptr, nullptr));
    EXPECT_TRUE(hummer.HitTest(400.0f, 220.0f, 0, nullptr, nullptr));
}
} // namespace
