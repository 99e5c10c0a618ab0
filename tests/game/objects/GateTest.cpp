// Gates and their buttons in a real level: a gate opened from a button, held open and shut
// again at any frame rate, buttons released together when it shuts, the two-leaf contact
// test that puts a ship back in front of a leaf, a gate shutting on the ship, and the link
// between a button and its gate when either goes first.
#include "game/enemies/egyptian/EgGate.h"
#include "game/enemies/egyptian/EgHummer.h"
#include "game/enemies/space/SpGate.h"
#include "game/enemies/underground/UnGate.h"
#include "game/hud/HUD.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using pickuptest::Block;
using pickuptest::PickupLevel;
using pickuptest::Ship;

class GateTest : public PickupLevel
{
protected:
    void SetUp() override
    {
        PickupLevel::SetUp();
        m_level.SetHud(&m_hud);
    }
    void TearDown() override
    {
        leveltest::RemoveAllObjects(m_level);
        m_level.SetHud(nullptr);
        PickupLevel::TearDown();
    }

    CGate& AddGate(int32_t type, const char* name, float x = 500.0f, float y = 500.0f)
    {
        CWorldObject* gate = m_level.CreateObject(type);
        gate->m_name.Assign(name);
        gate->m_x = x;
        gate->m_y = y;
        m_level.AddObject(gate, false);
        gate->Init();
        return dynamic_cast<CGate&>(*gate);
    }
    CGateButton& AddButton(int32_t type, const char* target, float x = 300.0f, float y = 500.0f)
    {
        CWorldObject* button = m_level.CreateObject(type);
        button->m_actionTargetName.Assign(target);
        button->m_x = x;
        button->m_y = y;
        m_level.AddObject(button, false);
        button->Init();
        return dynamic_cast<CGateButton&>(*button);
    }
    // Updates gate alone at dt until its state is state; the updates it took, or -1
    // after limit.
    static int UpdatesUntil(CGate& gate, GateState state, double dt, int limit)
    {
        FrameClock().SetFrameTimeMs(dt);
        for (int i = 1; i <= limit; ++i)
        {
            gate.Update();
            if (gate.GetState() == state)
                return i;
        }
        return -1;
    }

    CHUD m_hud;
};

TEST_F(GateTest, AButtonOpensItsGateWhichHoldsAndShutsByItselfReleasingTheButton)
{
    struct Case
    {
        int32_t gate, button;
    } cases[] = {
        {kTypeEgGate, kTypeEgGateButton}, {kTypeSpGate, kTypeSpGateButton}, {kTypeUnGate, kTypeUnGateButton}};
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        CGate& gate = AddGate(c.gate, "Door");
        CGateButton& button = AddButton(c.button, "door"); // names match ignoring case
        EXPECT_TRUE(button.Damage(1, nullptr, 0.0f)) << c.gate;
        EXPECT_TRUE(button.IsPressed());
        EXPECT_EQ(gate.GetState(), GateState::Opening);
        EXPECT_STREQ(m_hud.m_infoLineText.Get(), CGate::kOpeningText);

        // 10 ms updates: 3000 ms to open, 10000 held, 3000 to shut, each stage a frame or
        // two late since a stage's test comes before its step.
        const struct
        {
            double atMs;
            GateState state;
        } timeline[] = {
            {2980.0, GateState::Opening},  {3030.0, GateState::Open},     {12990.0, GateState::Open},
            {13050.0, GateState::Closing}, {15990.0, GateState::Closing}, {16080.0, GateState::Closed},
        };
        double elapsed = 0.0;
        FrameClock().SetFrameTimeMs(10.0);
        for (const auto& moment : timeline)
        {
            while (elapsed < moment.atMs)
            {
                gate.Update();
                elapsed += 10.0;
            }
            EXPECT_EQ(gate.GetState(), moment.state) << c.gate << " at " << moment.atMs;
            if (moment.state == GateState::Open)
            {
                EXPECT_FLOAT_EQ(gate.m_opening, 100.0f);
            }
            if (moment.state == GateState::Closing)
            {
                EXPECT_STREQ(m_hud.m_infoLineText.Get(), CGate::kClosingText);
            }
            // Pressed until the gate has shut.
            EXPECT_EQ(button.IsPressed(), moment.state != GateState::Closed)
                << c.gate << " at " << moment.atMs;
        }
        EXPECT_FLOAT_EQ(gate.m_opening, 0.0f);
        // Released, it opens the gate again.
        EXPECT_TRUE(button.Damage(5, nullptr, 0.0f));
        EXPECT_EQ(gate.GetState(), GateState::Opening);
    }
}

TEST_F(GateTest, TheHoldCountdownRunsByTheTimeThatPassedAtAnyFrameTime)
{
    for (const double dt : {1.0, 0.999, 0.5, 1.5, 16.7})
    {
        leveltest::RemoveAllObjects(m_level);
        CGate& gate = AddGate(kTypeEgGate, "Door");
        gate.m_holdOpenMs = 200;
        gate.m_openExtent = 1;
        gate.m_openingPace = 0.01f;
        ASSERT_TRUE(gate.DoAction());
        ASSERT_GT(UpdatesUntil(gate, GateState::Open, dt, 10), 0);
        // 200 ms of frames, then the update that finds the countdown out.
        const int expected = static_cast<int>(std::ceil(200.0 / dt)) + 1;
        const int updates = UpdatesUntil(gate, GateState::Closing, dt, 100000);
        EXPECT_GE(updates, expected - 1) << dt;
        EXPECT_LE(updates, expected + 1) << dt;
    }
}

TEST_F(GateTest, AGateOpensOnlyFromClosedAndClosesOnlyFromOpen)
{
    CGate& gate = AddGate(kTypeSpGate, "Door");
    const struct
    {
        GateState from;
        bool action;    // what DoAction answers
        GateState to;   // after DoAction
        GateState shut; // after SetOpen(false)
    } cases[] = {
        {GateState::Closed, true, GateState::Opening, GateState::Closed},
        {GateState::Opening, false, GateState::Opening, GateState::Opening},
        {GateState::Open, false, GateState::Open, GateState::Closing},
        {GateState::Closing, false, GateState::Closing, GateState::Closing},
    };
    for (const auto& c : cases)
    {
        gate.m_state = static_cast<int32_t>(c.from);
        EXPECT_EQ(gate.DoAction(), c.action) << static_cast<int>(c.from);
        EXPECT_EQ(gate.GetState(), c.to) << static_cast<int>(c.from);
        gate.m_state = static_cast<int32_t>(c.from);
        gate.SetOpen(false);
        EXPECT_EQ(gate.GetState(), c.shut) << static_cast<int>(c.from);
    }
}

TEST_F(GateTest, ASecondButtonPressedWhileTheGateIsOpenStaysPressedUntilItShuts)
{
    CGate& gate = AddGate(kTypeEgGate, "Door");
    CGateButton& first = AddButton(kTypeEgGateButton, "Door");
    CGateButton& second = AddButton(kTypeEgGateButton, "Door", 700.0f);
    CGateButton& loose = AddButton(kTypeEgGateButton, "");
    ASSERT_TRUE(first.Damage(1, nullptr, 0.0f));
    ASSERT_GT(UpdatesUntil(gate, GateState::Open, 20.0, 1000), 0);
    // The gate refuses, the button shows pressed all the same.
    EXPECT_FALSE(second.Damage(1, nullptr, 0.0f));
    EXPECT_TRUE(second.IsPressed());
    EXPECT_EQ(gate.GetState(), GateState::Open);
    // A pressed button answers what it shows and changes nothing.
    EXPECT_TRUE(first.Damage(1, nullptr, 0.0f));
    EXPECT_EQ(gate.GetState(), GateState::Open);
    // A button with no target never presses.
    EXPECT_FALSE(loose.Damage(1, nullptr, 0.0f));
    EXPECT_FALSE(loose.IsPressed());
    ASSERT_GT(UpdatesUntil(gate, GateState::Closed, 20.0, 2000), 0);
    EXPECT_FALSE(first.IsPressed());
    EXPECT_FALSE(second.IsPressed());
}

TEST_F(GateTest, TheShipFlyingIntoALeafIsPutBackOnItsSideWhileOtherContactsOnlyReport)
{
    // A closed gate at (500, 500): upper leaf [500, 546] x [307, 507], lower leaf
    // [500, 546] x [500, 700]. The ship's probe radius is 25.
    CGate& gate = AddGate(kTypeUnGate, "Door");
    Ship& ship = AddShip(0.0f, 0.0f);
    Block block(0.0f, 0.0f, 1.0f, 1.0f);
    const struct
    {
        float x, y, vx;
        bool byShip;
        bool hit;
        float outX, outY; // the point written last
        float shipX;      // afterwards
    } cases[] = {
        {480.0f, 600.0f, 1.0f, true, true, 505.0f, 600.0f, 475.0f},  // right point, flying right
        {480.0f, 600.0f, 0.0f, true, true, 505.0f, 600.0f, 480.0f},  // not flying into it
        {480.0f, 600.0f, 1.0f, false, true, 505.0f, 600.0f, 480.0f}, // another prober
        {566.0f, 400.0f, -1.0f, true, true, 541.0f, 400.0f, 571.0f}, // left point, upper leaf
        {566.0f, 400.0f, 1.0f, true, true, 541.0f, 400.0f, 566.0f},  // left point, flying away
        {520.0f, 282.0f, 1.0f, true, true, 520.0f, 307.0f, 520.0f},  // from above: bottom point
        {520.0f, 725.0f, -1.0f, true, true, 520.0f, 700.0f, 520.0f}, // from below: top point
        {400.0f, 600.0f, 1.0f, true, false, 400.0f, 625.0f, 400.0f}, // clear of it
    };
    for (const auto& c : cases)
    {
        ship.m_x = c.x;
        ship.m_y = c.y;
        ship.m_velocityX = c.vx;
        Vec2 out;
        CWorldObject* prober = c.byShip ? static_cast<CWorldObject*>(&ship) : &block;
        EXPECT_EQ(gate.HitTest(c.x, c.y, 25, &out, prober), c.hit) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(out.x, c.outX) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(out.y, c.outY) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(ship.m_x, c.shipX) << c.x << ", " << c.y;
    }

    // Points: borders included; the closed leaves overlap, the open ones leave a gap from
    // y - 93 to y + 100.
    const struct
    {
        float opening, x, y;
        bool inside;
    } points[] = {
        {0.0f, 500.0f, 700.0f, true},   {0.0f, 546.0f, 307.0f, true},    {0.0f, 547.0f, 600.0f, false},
        {0.0f, 520.0f, 504.0f, true},   {0.0f, 520.0f, 701.0f, false},   {100.0f, 520.0f, 500.0f, false},
        {100.0f, 520.0f, 407.0f, true}, {100.0f, 520.0f, 408.0f, false}, {100.0f, 520.0f, 600.0f, true},
    };
    for (const auto& p : points)
    {
        gate.m_opening = p.opening;
        EXPECT_EQ(gate.HitTest(p.x, p.y, 0, nullptr, nullptr), p.inside)
            << p.opening << ": " << p.x << ", " << p.y;
    }
}

TEST_F(GateTest, AGateShutsOnAShipInItsWayWithoutHarmingOrMovingIt)
{
    CGate& gate = AddGate(kTypeEgGate, "Door");
    gate.m_state = static_cast<int32_t>(GateState::Open);
    gate.m_opening = 100.0f;
    gate.m_holdCountdown = 0;
    // In the gap, between the two leaves.
    Ship& ship = AddShip(523.0f, 450.0f);
    const int32_t health = ship.m_health;
    int frames = 0;
    while (gate.GetState() != GateState::Closed && frames < 1000)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(gate.GetState(), GateState::Closed);
    EXPECT_FLOAT_EQ(ship.m_x, 523.0f);
    EXPECT_EQ(ship.m_health, health);
    Vec2 out;
    EXPECT_TRUE(gate.HitTest(ship.m_x, ship.m_y, ship.m_radius, &out, &ship));
}

TEST_F(GateTest, AButtonTogglesAHummerAndAShuttingGateTogglesTheHummerBoundToIt)
{
    CGate& gate = AddGate(kTypeEgGate, "Door");
    CWorldObject* object = m_level.CreateObject(kTypeEgHummer);
    object->m_name.Assign("Hammer");
    object->m_actionTargetName.Assign("Door");
    m_level.AddObject(object, false);
    object->Init();
    auto& hummer = dynamic_cast<CHummer&>(*object);
    CGateButton& toHummer = AddButton(kTypeEgGateButton, "Hammer");
    EXPECT_TRUE(toHummer.Damage(1, nullptr, 0.0f));
    EXPECT_TRUE(hummer.IsStopped());

    gate.m_state = static_cast<int32_t>(GateState::Closing);
    gate.m_opening = 1.0f;
    ASSERT_GT(UpdatesUntil(gate, GateState::Closed, 20.0, 100), 0);
    EXPECT_FALSE(hummer.IsStopped());
}

TEST_F(GateTest, TheLinkBetweenAButtonAndItsGateNeverDangles)
{
    // The gate goes first: the button has no target any more.
    {
        CGate& gate = AddGate(kTypeEgGate, "Door");
        CGateButton& button = AddButton(kTypeEgGateButton, "Door");
        m_level.RemoveObject(&gate);
        EXPECT_EQ(button.GetActionTarget(), nullptr);
        EXPECT_FALSE(button.Damage(1, nullptr, 0.0f));
        EXPECT_FALSE(button.IsPressed());
        Frames(5);
    }
    leveltest::RemoveAllObjects(m_level);
    // The button goes first, while the gate it opened is still open: the gate shuts
    // without reaching it.
    {
        CGate& gate = AddGate(kTypeEgGate, "Door");
        CGateButton& button = AddButton(kTypeEgGateButton, "Door");
        CGateButton& other = AddButton(kTypeEgGateButton, "Door");
        ASSERT_TRUE(button.Damage(1, nullptr, 0.0f));
        other.Damage(1, nullptr, 0.0f);
        m_level.RemoveObject(&button);
        EXPECT_EQ(gate.GetAssignedObjects().size(), 1u);
        ASSERT_GT(UpdatesUntil(gate, GateState::Closed, 20.0, 2000), 0);
        EXPECT_FALSE(other.IsPressed());
    }
}
} // namespace
