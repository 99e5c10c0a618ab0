/*
 * Checks how a keyframe track fills a set of sprite draw parameters for a given time, together
 * with the vector helpers. Each track test fills a parameter set with marker values, lets the
 * track evaluate into it and looks at which values changed. Between two keys only the flagged
 * channels are written, while at or beyond either end the whole key is copied. Tracks with more
 * than one key are sorted before they are evaluated.
 */
#include "game/objects/KeyframeTrack.h"
#include "game/objects/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Values that the keys of TwoKeys do not have, so a field that Evaluate left alone can be told
// from one it wrote.
CSpriteDrawParams Marker()
{
    CSpriteDrawParams out;
    out.time = -77;
    out.dx = 9.0f;
    out.dy = 9.0f;
    out.sx = 9.0f;
    out.sy = 9.0f;
    out.rotation = 9.0f;
    out.red = 9;
    out.green = 9;
    out.blue = 9;
    out.alpha = 9;
    return out;
}

// Two keys, added out of order: 1000 ms (x 100, scale 3, rotation 2, colour 200/100/50,
// alpha 0) and 0 ms (x 0, scale 1, rotation 0, colour 0/0/0, alpha 255).
CKeyframeTrack TwoKeys()
{
    CKeyframeTrack track;
    track.AddKey(1000, 100.0f, -40.0f, 3.0f, 5.0f, 2.0f, 200, 100, 50, 0);
    track.AddKey(0, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 255);
    track.Sort();
    return track;
}

TEST(KeyframeTrackTest, InterpolatesFlaggedChannelsAndClampsAtBothEnds)
{
    CKeyframeTrack track = TwoKeys();
    ASSERT_EQ(track.GetKeyCount(), 2);

    CSpriteDrawParams out = Marker();
    // Halfway between the keys each channel is the mean of its two values: sy goes from 1 to 5 and
    // gives 3, dy from 0 to -40 and gives -20.
    track.Evaluate(500, out);
    EXPECT_EQ(out.time, -77); // the time word of out is kept between keys
    EXPECT_FLOAT_EQ(out.dx, 50.0f);
    EXPECT_FLOAT_EQ(out.dy, -20.0f);
    EXPECT_FLOAT_EQ(out.sx, 2.0f);
    EXPECT_FLOAT_EQ(out.sy, 3.0f);
    EXPECT_FLOAT_EQ(out.rotation, 1.0f);
    EXPECT_EQ(out.red, 100);
    EXPECT_EQ(out.green, 50);
    EXPECT_EQ(out.blue, 25);
    EXPECT_EQ(out.alpha, 127); // 127.5 truncated

    struct Clamp
    {
        int32_t time;
        int32_t keyTime;
    };
    // 0 and 1000 are the times of the keys themselves and already count as the ends, so there too
    // the key's time is copied.
    for (const Clamp& c : {Clamp{-5, 0}, Clamp{0, 0}, Clamp{1000, 1000}, Clamp{99999, 1000}})
    {
        CSpriteDrawParams clamped = Marker();
        track.Evaluate(c.time, clamped);
        EXPECT_EQ(clamped.time, c.keyTime) << c.time; // the whole key, time included
        EXPECT_FLOAT_EQ(clamped.dx, c.keyTime == 0 ? 0.0f : 100.0f) << c.time;
        EXPECT_EQ(clamped.alpha, c.keyTime == 0 ? 255 : 0) << c.time;
    }
}

TEST(KeyframeTrackTest, ChannelFlagsLimitWhatChangesBetweenKeysOnly)
{
    CKeyframeTrack track = TwoKeys();
    track.m_channels = CKeyframeTrack::kAlpha;
    CSpriteDrawParams out = Marker();
    track.Evaluate(250, out);
    CSpriteDrawParams expected = Marker();
    expected.alpha = 191; // 255 * 0.75
    // Comparing all the bytes covers each field at once, so a write to a channel without its flag
    // cannot slip through.
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);

    out = Marker();
    track.Evaluate(2000, out); // past the end the whole last key is copied all the same
    EXPECT_EQ(out.time, 1000);
    EXPECT_FLOAT_EQ(out.dx, 100.0f);
    EXPECT_EQ(out.red, 200);

    // The flags are bits and can be joined. Scale, rotation and alpha have none set here and keep
    // the marker's 9.
    track.m_channels = CKeyframeTrack::kPosition | CKeyframeTrack::kColour;
    out = Marker();
    track.Evaluate(500, out);
    EXPECT_FLOAT_EQ(out.dx, 50.0f);
    EXPECT_EQ(out.red, 100);
    EXPECT_FLOAT_EQ(out.sx, 9.0f);
    EXPECT_FLOAT_EQ(out.rotation, 9.0f);
    EXPECT_EQ(out.alpha, 9);
}

// With one key each time lies at an end, so the whole key is copied. With no keys the parameters
// stay untouched.
TEST(KeyframeTrackTest, OneKeyEveryTimeNoKeysNothingAndUnsortedKeysSortedByTime)
{
    CKeyframeTrack single;
    single.AddKey(300, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6, 7, 8, 9);
    for (int32_t t : {-1000, 0, 300, 301, 100000})
    {
        CSpriteDrawParams out = Marker();
        single.Evaluate(t, out);
        EXPECT_EQ(out.time, 300);
        EXPECT_FLOAT_EQ(out.dy, 2.0f);
        EXPECT_EQ(out.alpha, 9);
    }

    CKeyframeTrack empty;
    CSpriteDrawParams out = Marker();
    empty.Evaluate(10, out);
    const CSpriteDrawParams marker = Marker();
    EXPECT_EQ(std::memcmp(&out, &marker, sizeof out), 0);

    CKeyframeTrack three;
    three.AddKey(200, 20.0f, 0, 1, 1, 0, 0, 0, 0, 0);
    three.AddKey(0, 0.0f, 0, 1, 1, 0, 0, 0, 0, 0);
    three.AddKey(100, 40.0f, 0, 1, 1, 0, 0, 0, 0, 0);
    three.Sort();
    // In order of time x runs 0, 40, 20. Time 50 lies halfway from 0 to 40 and gives 20, time 150
    // halfway from 40 to 20 and gives 30.
    three.Evaluate(50, out);
    EXPECT_FLOAT_EQ(out.dx, 20.0f);
    three.Evaluate(150, out);
    EXPECT_FLOAT_EQ(out.dx, 30.0f);
    three.Clear();
    EXPECT_EQ(three.GetKeyCount(), 0);
}

TEST(VectorMathTest, NormalizeAndBezierEnds)
{
    Vec2 v{3.0f, -4.0f};
    // The length is 5, so the result is 3/5 and -4/5. A zero vector has no direction and must stay
    // zero instead of being divided by its length.
    Vec2Normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, -0.8f);
    Vec2 zero;
    Vec2Normalize(zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    const Vec2 start{1.0f, 2.0f};
    const Vec2 end{9.0f, -3.0f};
    const Vec2 c1{4.0f, 8.0f};
    const Vec2 c2{-6.0f, 5.0f};
    Vec2 p;
    // Both end points come before both control points in the call, which is not the order along
    // the curve.
    BezierPoint(p, start, end, c1, c2, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    BezierPoint(p, start, end, c1, c2, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 9.0f);
    EXPECT_FLOAT_EQ(p.y, -3.0f);
    // Midpoint against the Bernstein form: (s + 3a + 3b + e) / 8.
    BezierPoint(p, start, end, c1, c2, 0.5f);
    // This gives 0.5 for x and 4.75 for y. Swapped arguments would not match.
    EXPECT_FLOAT_EQ(p.x, (1.0f + 12.0f - 18.0f + 9.0f) / 8.0f);
    EXPECT_FLOAT_EQ(p.y, (2.0f + 24.0f + 15.0f - 3.0f) / 8.0f);
}
} // namespace
