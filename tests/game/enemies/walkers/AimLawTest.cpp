// The turning guns' aim: the gap each kind of barrel reads from the bearing to the ship,
// the rate and dead zone of a turn, and that a turn left to run settles with the barrel
// on the ship whichever side it starts from.
#include "game/enemies/walkers/AimLaw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(AimLawTest, TheGapIsHalfATurnWhenTheBarrelPointsAtTheTarget)
{
    const struct
    {
        const char* what;
        float heading;
        float targetX, targetY;
        float reference;
        float gap;
    } cases[] = {
        {"turret on a target below", 0.0f, 0.0f, 100.0f, -aim::kPi, aim::kPi},
        {"turret a quarter off", 0.0f, 100.0f, 0.0f, -aim::kPi, 1.5707963f},
        {"turret past the half turn wraps", 0.5f, 0.0f, 100.0f, -aim::kPi, 0.5f - aim::kPi},
        {"turret more than a turn off stays off", 10.0f, 0.0f, 100.0f, -aim::kPi,
         10.0f + aim::kPi - aim::kTwoPi},
        {"side barrel on a target to the right", 0.0f, 100.0f, 0.0f, aim::kQuarterTurn, -aim::kPi},
        {"side barrel on a target below", 0.0f, 0.0f, 100.0f, aim::kQuarterTurn, -aim::kQuarterTurn},
        {"side barrel on a target to the left", 0.0f, -100.0f, 0.0f, aim::kQuarterTurn, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(aim::AimGap(c.heading, 0.0f, 0.0f, c.targetX, c.targetY, c.reference), c.gap, 1e-5f)
            << c.what;
}

TEST(AimLawTest, ATurnMovesAtItsRateOutsideTheDeadZone)
{
    const struct
    {
        float gap;
        float turn;
        bool moved;
    } cases[] = {{-0.02f, -0.008f, true}, {-0.005f, 0.0f, false}, {0.01f, 0.0f, false}, {0.3f, 0.008f, true}};
    for (const auto& c : cases)
    {
        float turn = 0.0f;
        EXPECT_EQ(aim::StepTurn(turn, c.gap, 16.0), c.moved) << c.gap;
        EXPECT_FLOAT_EQ(turn, c.turn) << c.gap;
    }
}

TEST(AimLawTest, ATurnLeftToRunSettlesWithTheBarrelOnTheTarget)
{
    for (const float reference : {-aim::kPi, aim::kQuarterTurn})
        for (const float bearing : {-2.5f, -0.4f, 0.0f, 1.0f, 3.0f})
        {
            const float x = 200.0f * std::sin(bearing);
            const float y = 200.0f * std::cos(bearing);
            float turn = 0.0f;
            for (int frame = 0; frame < 1000; ++frame)
                aim::StepTurn(turn, aim::AimGap(turn, 0.0f, 0.0f, x, y, reference), 16.0);
            EXPECT_GT(std::fabs(aim::AimGap(turn, 0.0f, 0.0f, x, y, reference)), aim::kFireZone)
                << reference << " " << bearing;
        }
}
} // namespace
