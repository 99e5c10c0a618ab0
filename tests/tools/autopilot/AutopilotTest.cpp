/*
 * Runs the autopilot in small hand-made levels and checks which keys it would hold. Two tests call
 * its static geometry helpers directly; the others give a route to an Autopilot and call Decide,
 * which returns a set of key bits and moves on to the next leg once the current one is met. Only
 * the flight round the pillar feeds those bits to the ship and updates the level; the other route
 * tests set positions, health and gate states by hand.
 */
#include "tools/autopilot/Autopilot.h"

#include "engine/core/FrameClock.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/player/PlayerShipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using tools::Autopilot;
using tools::FlightGoal;
using tools::FlightStep;

constexpr float kPi = std::numbers::pi_v<float>;

// A square pillar from (576, 576) to (832, 832), cells 9 to 12 both ways, in open space.
bool Pillar(int32_t x, int32_t y)
{
    // Cells are 64 pixels wide: 9 x 64 = 576 and 13 x 64 = 832. The far edges already count as
    // open space.
    return x >= 576 && x < 832 && y >= 576 && y < 832;
}

class AutopilotTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
    }
    void TearDown() override
    {
        // Tests here change the frame time, so the usual one is put back for whatever runs next.
        FrameClock().SetFrameTimeMs(shiptest::kDt);
        GraphicsFixture::TearDown();
    }
};

TEST_F(AutopilotTest, TurnsTheShortWayTowardsItsTargetAndHoldsStillWhenAStepWouldOvershoot)
{
    FrameClock().SetFrameTimeMs(20.0);
    // Headings face (sin a, cos a): 0 down the screen, pi/2 to the right; a held Left
    // raises the heading.
    struct Case
    {
        const char* what;
        float heading, angularSpeed, dx, dy;
        int32_t expected;
    };
    // The wanted heading is atan2(dx, dy). In the first wrap case it is about 0.10 against a
    // heading of 6.08: the plain difference of -5.98 would say Right, but the short way is +0.30,
    // so Left. In the last three cases the error is only 0.04, and the turn speed decides whether
    // a key is held.
    const Case cases[] = {
        {"facing down, target to the right", 0.0f, 0.0f, 100.0f, 0.0f, tools::kHoldLeft},
        {"facing down, target to the left", 0.0f, 0.0f, -100.0f, 0.0f, tools::kHoldRight},
        {"facing down, target below", 0.0f, 0.0f, 0.0f, 100.0f, 0},
        {"facing right, target above", kPi / 2, 0.0f, 0.0f, -100.0f, tools::kHoldLeft},
        {"across the wrap: just short of a full turn, target just past down", 2 * kPi - 0.2f, 0.0f, 10.0f,
         100.0f, tools::kHoldLeft},
        {"across the wrap the other way", 0.2f, 0.0f, -10.0f, 100.0f, tools::kHoldRight},
        {"a negative heading", -kPi / 2, 0.0f, 0.0f, 100.0f, tools::kHoldLeft},
        {"slightly off while turning slowly: a step corrects it", 0.0f, 0.0f, 4.0f, 100.0f, tools::kHoldLeft},
        {"as slightly off at full turn speed: a step overshoots more", 0.0f, 1.5f, 4.0f, 100.0f, 0},
        {"full turn speed to the left counts as fast for a right turn", 0.0f, -1.5f, -4.0f, 100.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Autopilot::TurnTowards(c.heading, c.angularSpeed, c.dx, c.dy), c.expected);
    }
}

TEST_F(AutopilotTest, AStraightLineIsClearOnlyWhenTheWholeBodyPassesTheWalls)
{
    shiptest::ShipLevel s(300.0f, 300.0f, &Pillar);
    struct Case
    {
        const char* what;
        float x0, y0, x1, y1, halfWidth;
        bool clear;
    };
    // The pillar's top edge is at y = 576. A line at 565 misses it by 11, but a body reaching 20
    // to each side gets to 585. The diagonals have x + y = 1200 and 1150 while the corner has 576
    // + 576 = 1152, so the first cuts the corner and the second just misses it.
    const Case cases[] = {
        {"through the pillar", 500.0f, 700.0f, 900.0f, 700.0f, 0.0f, false},
        {"past its top, a thin line", 500.0f, 565.0f, 900.0f, 565.0f, 0.0f, true},
        {"past its top, a body that scrapes it", 500.0f, 565.0f, 900.0f, 565.0f, 20.0f, false},
        {"well above it", 500.0f, 500.0f, 900.0f, 500.0f, 20.0f, true},
        {"ending inside it", 500.0f, 700.0f, 600.0f, 700.0f, 0.0f, false},
        {"a point in the open", 300.0f, 300.0f, 300.0f, 300.0f, 20.0f, true},
        {"diagonally across its corner", 500.0f, 700.0f, 700.0f, 500.0f, 0.0f, false},
        {"diagonally just past its corner", 500.0f, 650.0f, 650.0f, 500.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Autopilot::IsClear(s.level, c.x0, c.y0, c.x1, c.y1, c.halfWidth), c.clear);
    }
}

// Feeds a held set to the ship as the game manager's key handling does.
void Hold(CPlayerShip& ship, int32_t held)
{
    if ((held & tools::kHoldLeft) != 0)
        ship.TurnLeft();
    if ((held & tools::kHoldRight) != 0)
        ship.TurnRight();
    if ((held & tools::kHoldForward) != 0)
        ship.Thrust();
    if ((held & tools::kHoldBackward) != 0)
        ship.Reverse();
}

TEST_F(AutopilotTest, FliesItsRouteRoundAPillarAtEveryFrameTime)
{
    // From the pillar's left to behind it, where no straight line goes, and back round
    // the other side to above it.
    const std::vector<FlightStep> route = {
        {FlightGoal::Pass, 14, 10, false},
        {FlightGoal::Pass, 10, 6, false},
        {FlightGoal::Pass, 6, 14, false},
    };
    // The same route has to work although a decision is held 33 times longer at the slowest rate
    // than at the fastest.
    for (const double frameMs : {1.0, 1000.0 / 60.0, 20.0, 100.0 / 3.0})
    {
        SCOPED_TRACE(std::to_string(frameMs) + " ms a frame");
        shiptest::ShipLevel s(450.0f, 700.0f, &Pillar);
        s.Init();
        FrameClock().SetFrameTimeMs(frameMs);
        Autopilot pilot(route);
        double flownMs = 0.0;
        float nearest = 1e9f; // the hull's centre from the pillar
        while (!pilot.IsDone() && flownMs < 30000.0)
        {
            // Decide sees the level as the last update left it, and its keys must reach the ship
            // before the next update moves it.
            Hold(*s.ship, pilot.Decide(s.level));
            s.level.Update(frameMs);
            // Distance from a point to a square: each part is how far the centre lies outside the
            // pillar's span on that axis, 0 within it. At the start, (450, 700), that is 126
            // across and 0 down.
            const float outX = std::max({576.0f - s.ship->m_x, s.ship->m_x - 832.0f, 0.0f});
            const float outY = std::max({576.0f - s.ship->m_y, s.ship->m_y - 832.0f, 0.0f});
            nearest = std::min(nearest, std::hypot(outX, outY));
            flownMs += frameMs;
        }
        EXPECT_TRUE(pilot.IsDone()) << "stopped at leg " << pilot.Leg() << " at " << s.ship->m_x << ", "
                                    << s.ship->m_y;
        EXPECT_LT(flownMs, 15000.0) << "about 2000 pixels of flight";
        EXPECT_GT(nearest, static_cast<float>(CPlayerShip::kRadius)) << "the walls are kept off";
    }
}

TEST_F(AutopilotTest, HoldsNothingWithoutALivingShipOrOnceTheRouteIsFlown)
{
    shiptest::ShipLevel s(450.0f, 700.0f, &Pillar);
    s.Init();
    FrameClock().SetFrameTimeMs(20.0);
    const std::vector<FlightStep> route = {{FlightGoal::Pass, 3, 10, true}};

    Autopilot pilot(route);
    s.ship->m_health = -1; // waiting to respawn
    EXPECT_EQ(pilot.Decide(s.level), 0);
    s.ship->m_health = 100;
    EXPECT_NE(pilot.Decide(s.level) & tools::kHoldFire, 0) << "a firing leg";
    // 230 / 64 falls in cell 3 and 700 / 64 in cell 10, the leg's target. It is the last leg, so
    // the same call ends the route and holds no key.
    s.ship->m_x = 230.0f; // within the leg's cell
    EXPECT_EQ(pilot.Decide(s.level), 0);
    EXPECT_TRUE(pilot.IsDone());

    Autopilot empty({});
    EXPECT_EQ(empty.Decide(s.level), 0);
    EXPECT_TRUE(empty.IsDone());
}
TEST_F(AutopilotTest, ShootsAButtonTillItIsPressedWaitsForTheGateAndGivesUpOnAFoeItCannotBringDown)
{
    // The ship faces right (pi/2) from (480, 480); everything stands in plain sight.
    shiptest::ShipLevel s(480.0f, 480.0f);
    s.Init();
    FrameClock().SetFrameTimeMs(20.0);
    s.ship->m_angle = kPi / 2;
    auto place = [&](int32_t type, float x, float y)
    {
        CWorldObject* object = CreateWorldObject(type);
        object->m_x = x;
        object->m_y = y;
        s.level.AddObject(object, false);
        return object;
    };
    auto* gate = static_cast<CGate*>(place(kTypeEgGate, 900.0f, 480.0f));
    auto* button = static_cast<CGateButton*>(place(kTypeEgGateButton, 700.0f, 480.0f));
    // The ship already stands in cell 7, 7 (480 / 64 = 7.5), so only the gate keeps the first leg
    // from ending. The Hold leg keeps the route unfinished for the mine below.
    const std::vector<FlightStep> route = {{FlightGoal::Gate, 7, 7, false}, {FlightGoal::Hold, 7, 7, false}};
    Autopilot pilot(route);

    EXPECT_NE(pilot.Decide(s.level) & tools::kHoldFire, 0) << "the button ahead is shot at";
    EXPECT_EQ(pilot.Leg(), 0u) << "the gate is shut";
    button->m_pressed = 1;
    EXPECT_EQ(pilot.Decide(s.level) & tools::kHoldFire, 0) << "a pressed button is done with";
    gate->SetOpen(true);
    pilot.Decide(s.level);
    EXPECT_EQ(pilot.Leg(), 0u) << "an opening gate is waited for";
    // No level update runs here to finish the opening, so the state is set by hand.
    gate->m_state = static_cast<int32_t>(GateState::Open);
    pilot.Decide(s.level);
    EXPECT_EQ(pilot.Leg(), 1u) << "through the open gate";

    // A mine ahead that never falls: fought for the time limit, then left alone.
    place(kTypeStaticMine, 700.0f, 480.0f);
    int fired = 0;
    // The 50 frames beyond the limit, one second at 20 ms each, show whether the fire stops.
    const int frames = static_cast<int>(Autopilot::kFightLimitMs / 20.0) + 50;
    for (int frame = 0; frame < frames; ++frame)
        if ((pilot.Decide(s.level) & tools::kHoldFire) != 0)
            ++fired;
    EXPECT_GE(fired, static_cast<int>(Autopilot::kFightLimitMs / 20.0) - 1);
    // Asks for at least 11 frames without fire.
    EXPECT_LT(fired, frames - 10) << "the fire stops once it gives up";
    EXPECT_EQ(pilot.Decide(s.level) & tools::kHoldFire, 0);
}
} // namespace
