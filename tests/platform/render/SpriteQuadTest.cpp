/*
 * Checks two pieces of plain arithmetic that need no window or device: the four screen corners of
 * a drawn picture, and the delay before a present. The corner tests call ComputeSpriteQuad, first
 * with a table of transforms and then with a few angles compared with sine and cosine. The pacer
 * test feeds one PresentPacer a series of made-up times; each answer depends on the calls before
 * it, so their order matters.
 */
#include "platform/render/PresentPacer.h"
#include "platform/render/SpriteBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using platform::ComputeSpriteQuad;
using platform::RectI;
using platform::Vec2;

// An empty optional is passed on as a null pointer, meaning that part of the transform is left
// out. Rotation is in radians.
struct QuadCase
{
    const char* name;
    std::optional<RectI> source;
    std::optional<Vec2> scaling;
    std::optional<Vec2> centre;
    float rotation;
    Vec2 translation;
    Vec2 expected[4]; // top-left, top-right, bottom-right, bottom-left of the picture
};

TEST(SpriteQuad, CornersFollowTheBatchTransform)
{
    const float halfPi = 1.5707963f;
    const float pi = 3.1415925f;
    // The picture is 20 x 10 unless a source rectangle or the fade case says otherwise. In the
    // quarter turn, the top-right offset (20, 0) becomes (0, -20), giving (100, 80). In the half
    // turn the pivot is translation plus centre, (100, 100), so the top-left offset (-10, -20)
    // becomes (10, 20), giving (110, 120).
    const QuadCase cases[] = {
        {"plain",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         0.0f,
         {100, 50},
         {{100, 50}, {120, 50}, {120, 60}, {100, 60}}},
        {"source rectangle sets the size",
         RectI{4, 2, 9, 5},
         std::nullopt,
         std::nullopt,
         0.0f,
         {0, 0},
         {{0, 0}, {5, 0}, {5, 3}, {0, 3}}},
        {"scaled",
         std::nullopt,
         Vec2{2.0f, 3.0f},
         std::nullopt,
         0.0f,
         {10, 10},
         {{10, 10}, {50, 10}, {50, 40}, {10, 40}}},
        // Counter-clockwise on screen: the top edge turns to the left side.
        {"quarter turn about the top-left",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         halfPi,
         {100, 100},
         {{100, 100}, {100, 80}, {110, 80}, {110, 100}}},
        {"half turn about a centre",
         std::nullopt,
         std::nullopt,
         Vec2{10, 20},
         pi,
         {90, 80},
         {{110, 120}, {90, 120}, {90, 110}, {110, 110}}},
        {"negative x scale mirrors about the translation",
         std::nullopt,
         Vec2{-1.0f, 1.0f},
         std::nullopt,
         0.0f,
         {300, 0},
         {{300, 0}, {280, 0}, {280, 10}, {300, 10}}},
        {"negative y scale",
         std::nullopt,
         Vec2{1.5f, -2.0f},
         std::nullopt,
         0.0f,
         {0, 100},
         {{0, 100}, {30, 100}, {30, 80}, {0, 80}}},
        {"fade quad",
         std::nullopt,
         Vec2{800.0f, 600.0f},
         std::nullopt,
         0.0f,
         {0, 0},
         {{0, 0}, {800, 0}, {800, 600}, {0, 600}}},
    };
    for (const QuadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fade case is picked out by the first letter of its name and uses a 1 x 1 texture
        // scaled to 800 x 600. A new case whose name starts with f would get that size too.
        const uint32_t w = c.name[0] == 'f' ? 1 : 20;
        const uint32_t h = c.name[0] == 'f' ? 1 : 10;
        const platform::SpriteQuad quad =
            ComputeSpriteQuad(w, h, c.source ? &*c.source : nullptr, c.scaling ? &*c.scaling : nullptr,
                              c.centre ? &*c.centre : nullptr, c.rotation, &c.translation);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(quad.corners[i].x, c.expected[i].x, 1e-3) << "corner " << i;
            EXPECT_NEAR(quad.corners[i].y, c.expected[i].y, 1e-3) << "corner " << i;
        }
    }
}

TEST(SpriteQuad, PositiveRotationTurnsAHeadingTowardsItsAngle)
{
    // A picture whose "forward" points down the screen (0, 1) turned by a faces
    // (sin a, cos a).
    const Vec2 centre{0.0f, 0.0f};
    const RectI column{0, 0, 1, 100};
    for (float a : {0.3f, 1.2f, 2.5f, -0.7f})
    {
        const platform::SpriteQuad quad = ComputeSpriteQuad(1, 100, &column, nullptr, &centre, a, nullptr);
        // Corner 3 minus corner 0 is the left edge from top to bottom, the turned (0, 100).
        // Dividing by its length of 100 leaves the unit heading.
        const float fx = quad.corners[3].x - quad.corners[0].x;
        const float fy = quad.corners[3].y - quad.corners[0].y;
        EXPECT_NEAR(fx / 100.0f, std::sin(a), 1e-4);
        EXPECT_NEAR(fy / 100.0f, std::cos(a), 1e-4);
    }
}

TEST(PresentPacer, SpacesPresentsOneRefreshApartAndNeverCatchesUp)
{
    // Times and delays are in nanoseconds. Each call answers how long to wait for the current slot
    // and moves the slot on by one period, so asking counts as presenting.
    platform::PresentPacer pacer(50); // 20 ms
    const int64_t ms = 1000000;
    EXPECT_EQ(pacer.DelayBeforePresent(0), 0);             // first present: at once
    EXPECT_EQ(pacer.DelayBeforePresent(5 * ms), 15 * ms);  // waits for the slot at 20
    EXPECT_EQ(pacer.DelayBeforePresent(20 * ms), 20 * ms); // next slot at 40
    EXPECT_EQ(pacer.DelayBeforePresent(100 * ms), 0);      // late: at once, new slot at 120
    EXPECT_EQ(pacer.DelayBeforePresent(101 * ms), 19 * ms);
    // Slot at 140: late by 3 ms, at once; the slot after stays at 160, not 163.
    EXPECT_EQ(pacer.DelayBeforePresent(143 * ms), 0);
    EXPECT_EQ(pacer.DelayBeforePresent(150 * ms), 10 * ms);
    // Late by a whole refresh or more (slot 180, now 200): a new rhythm from now.
    EXPECT_EQ(pacer.DelayBeforePresent(200 * ms), 0);
    // The new rhythm puts the next slot at 200 + 20 = 220, so 15 ms remain.
    EXPECT_EQ(pacer.DelayBeforePresent(205 * ms), 15 * ms);
    // A refresh rate of 0 falls back to 60 Hz; the division is in whole numbers, giving 16666666
    // ns.
    EXPECT_EQ(platform::PresentPacer(0).PeriodNs(), 1000000000 / 60);
}
} // namespace
