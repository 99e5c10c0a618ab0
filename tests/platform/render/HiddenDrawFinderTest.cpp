/*
 * Checks two calculations about how draws fill an 800 x 600 target: which draws of a list are
 * hidden by later ones, and how much of a quad's area lies inside the target. Rect and Turned
 * build the quads for both tests. The first test runs a table of draw lists through one
 * HiddenDrawFinder and compares a flag per draw; the second compares areas that can be worked out
 * by hand.
 */
#include "platform/render/HiddenDrawFinder.h"
#include "platform/render/FillStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace platform;

DrawFootprint Rect(float left, float top, float right, float bottom, bool opaque)
{
    // Corners run top-left, top-right, bottom-right, bottom-left, the order Turned keeps and the
    // quad tests rely on.
    return DrawFootprint{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, opaque};
}

// The rectangle turned by angle radians about its centre.
DrawFootprint Turned(float left, float top, float right, float bottom, double angle, bool opaque)
{
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    DrawFootprint draw = Rect(left, top, right, bottom, opaque);
    for (Vec2& c : draw.corners)
    {
        const double x = c.x - cx;
        const double y = c.y - cy;
        // With y pointing down the screen, a positive angle turns counter-clockwise: the offset
        // (1, 0) goes to (cos, -sin), which is upwards.
        c.x = static_cast<float>(cx + x * std::cos(angle) + y * std::sin(angle));
        c.y = static_cast<float>(cy - x * std::sin(angle) + y * std::cos(angle));
    }
    return draw;
}

TEST(HiddenDrawFinder, HidesOnlyWhatLaterOpaqueDrawsCoverCompletely)
{
    struct Case
    {
        const char* name;
        std::vector<DrawFootprint> draws;
        // One flag per draw, in the order of draws.
        std::vector<bool> hidden;
    };
    // In the gap case the tiles end at 201 and start again at 202, so one column of the picture
    // spanning 100..300 stays open. In the turned cases the cover is a square of half side 200
    // turned by 0.3: a corner of the unturned square reaches 200 * (cos 0.3 + sin 0.3), about 250,
    // along the cover's own axis and sticks out, while the 40 x 40 picture reaches only about 25.
    const std::vector<Case> cases = {
        {"a whole-target opaque picture hides what came before, not what comes after",
         {Rect(10, 10, 50, 50, false), Rect(0, 0, 800, 600, true), Rect(20, 20, 30, 30, false)},
         {true, false, false}},
        {"a translucent picture hides nothing",
         {Rect(10, 10, 50, 50, true), Rect(0, 0, 800, 600, false)},
         {false, false}},
        {"opaque tiles together cover what none covers alone",
         {Rect(100, 100, 300, 200, false), Rect(0, 0, 200, 600, true), Rect(200, 0, 800, 600, true)},
         {true, false, false}},
        {"tiles of odd sizes that leave a one-pixel gap hide nothing across the gap",
         {Rect(100, 100, 300, 200, false), Rect(0, 0, 201, 600, true), Rect(202, 0, 800, 600, true)},
         {false, false, false}},
        {"a picture sticking out of the cover is kept",
         {Rect(100, 100, 300, 200, false), Rect(0, 0, 250, 600, true)},
         {false, false}},
        {"a picture wholly outside the target fills nothing",
         {Rect(-300, -300, -10, -10, false), Rect(900, 100, 1000, 200, false)},
         {true, true}},
        {"the cover reaching past the target's edges counts up to the edge",
         {Rect(700, 500, 820, 620, false), Rect(-5, -5, 805, 605, true)},
         {true, false}},
        {"a turned opaque picture hides what lies well inside it",
         {Rect(380, 280, 420, 320, false), Turned(200, 100, 600, 500, 0.3, true)},
         {true, false}},
        {"a turned opaque picture keeps what reaches past its corners",
         {Rect(200, 100, 600, 500, false), Turned(200, 100, 600, 500, 0.3, true)},
         {false, false}},
        {"a quad with a corner at no number neither hides nor is hidden",
         {Rect(10, 10, 20, 20, false), Rect(0, 0, NAN, 600, true), Rect(10, 10, INFINITY, 20, false),
          Rect(0, 0, 800, 600, true)},
         {true, false, false, false}},
        {"an earlier opaque picture hides nothing drawn over it",
         {Rect(0, 0, 800, 600, true), Rect(10, 10, 20, 20, false)},
         {false, false}},
    };
    // One finder serves the whole table, so a result must not depend on the lists given to it
    // before.
    HiddenDrawFinder finder(800, 600);
    for (const Case& c : cases)
        EXPECT_EQ(finder.Find(c.draws), c.hidden) << c.name;
}

TEST(QuadAreaInside, CountsOnlyThePartInsideTheTarget)
{
    SpriteQuad quad;
    const auto set = [&](const DrawFootprint& draw)
    {
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = draw.corners[i];
    };
    set(Rect(10, 10, 50, 30, true));
    // 40 wide and 20 high.
    EXPECT_DOUBLE_EQ(QuadAreaInside(quad, 800, 600), 800.0);
    set(Rect(-100, -100, 100, 100, true));
    // Only the part from (0, 0) to (100, 100) counts, a quarter of the quad.
    EXPECT_DOUBLE_EQ(QuadAreaInside(quad, 800, 600), 10000.0);
    // Mirrored: wound the other way.
    set(Rect(50, 10, 10, 30, true));
    // A signed area sum changes sign with the winding, so this guards against -800 or a clip that
    // throws the quad away.
    EXPECT_DOUBLE_EQ(QuadAreaInside(quad, 800, 600), 800.0);
    set(Rect(900, 0, 1000, 100, true));
    EXPECT_DOUBLE_EQ(QuadAreaInside(quad, 800, 600), 0.0);
    set(Turned(300, 200, 500, 400, 0.7, true));
    // Turning keeps the area of the 200 x 200 square, and its corners stay about 141 from (400,
    // 300), so nothing is clipped. The tolerance allows for corners rounded to float.
    EXPECT_NEAR(QuadAreaInside(quad, 800, 600), 40000.0, 0.1);
}
} // namespace
