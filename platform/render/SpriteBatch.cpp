/*
 * Works out on the CPU where a sprite's four corners land, sharing no state. Null arguments fall
 * back to neutral values. Each corner is then scaled, taken relative to the centre, turned, and
 * moved back with the translation added.
 */
#include "platform/render/SpriteBatch.h"

#include <cmath>

namespace platform
{
SpriteQuad ComputeSpriteQuad(uint32_t textureWidth, uint32_t textureHeight, const RectI* source,
                             const Vec2* scaling, const Vec2* rotationCentre, float rotation,
                             const Vec2* translation)
{
    SpriteQuad quad;
    if (source != nullptr)
        quad.source = *source;
    else
        quad.source = RectI{0, 0, static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight)};

    // Widening to double before subtracting keeps extreme int32_t edges from overflowing. A right
    // below left gives a negative width, which mirrors the quad.
    const double w = static_cast<double>(quad.source.right) - quad.source.left;
    const double h = static_cast<double>(quad.source.bottom) - quad.source.top;
    const double sx = scaling != nullptr ? scaling->x : 1.0;
    const double sy = scaling != nullptr ? scaling->y : 1.0;
    const double cx = rotationCentre != nullptr ? rotationCentre->x : 0.0;
    const double cy = rotationCentre != nullptr ? rotationCentre->y : 0.0;
    const double tx = translation != nullptr ? translation->x : 0.0;
    const double ty = translation != nullptr ? translation->y : 0.0;
    const double c = std::cos(static_cast<double>(rotation));
    const double s = std::sin(static_cast<double>(rotation));

    const double local[4][2] = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    for (int i = 0; i < 4; ++i)
    {
        // The centre is subtracted after scaling, so it counts in scaled pixels: w 10, sx 2 and cx
        // 10 give px -10 and 10, a turn about the middle.
        const double px = local[i][0] * sx - cx;
        const double py = local[i][1] * sy - cy;
        // With y pointing down, (x c + y s, -x s + y c) turns counter-clockwise as seen.
        const double rx = px * c + py * s;
        const double ry = -px * s + py * c;
        quad.corners[i].x = static_cast<float>(rx + cx + tx);
        quad.corners[i].y = static_cast<float>(ry + cy + ty);
    }
    return quad;
}
} // namespace platform
