/*
 * Scales plane vectors to unit length in place and evaluates cubic Bezier curves one coordinate at
 * a time.
 */
#include "game/objects/VectorMath.h"

#include <cmath>

void Vec2Normalize(Vec2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length == 0.0f)
        return; // no direction to keep; callers never ask, and (0, 0) is harmless
    const float inverse = 1.0f / length;
    v.x *= inverse;
    v.y *= inverse;
}

namespace
{
float BezierCoordinate(float s, float e, float a, float b, float t)
{
    // Expanded by powers of t: t = 0 leaves s, and at t = 1 the a and b terms cancel to leave e.
    // With s = a = 0, e = b = 8 and t = 0.5 it gives 6 - 2 = 4.
    return s + 3.0f * t * (a - s) + 3.0f * t * t * (s + b - 2.0f * a) +
           t * t * t * (e - s + 3.0f * a - 3.0f * b);
}
} // namespace

void BezierPoint(Vec2& out, const Vec2& start, const Vec2& end, const Vec2& control1, const Vec2& control2,
                 float t)
{
    out.x = BezierCoordinate(start.x, end.x, control1.x, control2.x, t);
    out.y = BezierCoordinate(start.y, end.y, control1.y, control2.y, t);
}
