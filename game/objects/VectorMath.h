#pragma once

// Plane vectors of the game world: positions and directions in level pixels.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
};

// Scales v to length 1 (through the reciprocal of its length). A zero vector stays (0, 0).
void Vec2Normalize(Vec2& v);

// The cubic Bezier point at t (0 start .. 1 end) of start, end, and the two control
// points. The end point is the second argument, before the controls.
void BezierPoint(Vec2& out, const Vec2& start, const Vec2& end, const Vec2& control1, const Vec2& control2,
                 float t);
