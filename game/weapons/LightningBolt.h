#pragma once

#include "game/objects/VectorMath.h"

#include <cstddef>
#include <cstdint>

class CSprite;

// The start of one straight segment of a bolt.
struct CBoltPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float length = 0.0f;
};

// The jagged line of the lightning weapons: 10-pixel segments in pairs that zigzag off
// the line from the start to the target and come back to it, drawn anew at random each
// time a bolt is shaped.
class CLightningBolt
{
public:
    static constexpr size_t kPoints = 55;
    static constexpr float kSegment = 10.0f; // px

    // Shapes points from start towards target and returns the segment count: a tenth of
    // the distance, made even, at most what the points hold (a bolt whose ends are
    // further apart stops short of its target). One random draw a pair of segments.
    static int32_t Shape(CBoltPoint (&points)[kPoints], Vec2 start, Vec2 target);

    // Draws the first count segments from the strip (0,0)-(14,1) of sprite at half its
    // width, in colour; camX, camY is the level's camera.
    static void DrawSegments(CSprite& sprite, const CBoltPoint* points, int32_t count, int32_t camX,
                             int32_t camY, uint32_t colour);
    // The round light (0,2)-(32,32) of sprite, twice its size, its corner 32 pixels above
    // and left of the level position (x, y).
    static void DrawGlow(CSprite& sprite, float x, float y, int32_t camX, int32_t camY, uint32_t colour);
    // One pixel of light, (16,16)-(17,17), twice as large at (x, y).
    static void DrawSpark(CSprite& sprite, float x, float y, int32_t camX, int32_t camY, uint32_t colour);
};
