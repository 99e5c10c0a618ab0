/*
 * Shapes the random zigzag of a lightning bolt and draws it with its lights. Shape fills the
 * caller's point array and returns how many entries it wrote; the same array and count then go to
 * DrawSegments. Nothing is kept between calls, so a bolt holds its look for as long as the caller
 * keeps its points.
 */
#include "game/weapons/LightningBolt.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/GameRandom.h"

#include <cmath>

namespace
{
constexpr platform::RectI kSegmentRect{0, 0, 14, 1};
constexpr platform::RectI kGlowRect{0, 2, 32, 32};
constexpr platform::RectI kSparkRect{16, 16, 17, 17};
// The most segments the points hold, in whole pairs.
constexpr int32_t kMaxSegments = static_cast<int32_t>(CLightningBolt::kPoints) / 2 * 2;
} // namespace

int32_t CLightningBolt::Shape(CBoltPoint (&points)[kPoints], Vec2 start, Vec2 target)
{
    const float dx = target.x - start.x;
    const float dy = target.y - start.y;
    // A distance of 137 gives 13, made 14 below; under 10 pixels it gives 0 and no point is
    // written.
    int32_t n = TruncateToInt(std::sqrt(dx * dx + dy * dy) * 0.1f);
    if (n % 2 != 0)
        ++n;
    if (n > kMaxSegments)
        n = kMaxSegments;
    // dx comes first, so angle 0 points along +y, and sine goes with x, cosine with y.
    const float theta = std::atan2(dx, dy);
    Vec2 p = start;
    for (int32_t j = 0; j < n / 2; ++j)
    {
        // For a draw from 0 to 1, r stays within 0.89 radians. Turning by +r and then by -r
        // cancels the sideways part, so a pair ends back on the line, 20 x cos(r) pixels further
        // on: 20 at r = 0, about 12.6 at the extreme.
        const auto r = static_cast<float>((GameRandUnit() - 0.5) * 1.78);
        points[2 * j] = {p.x, p.y, theta + r, kSegment};
        p.x += std::sin(theta + r) * kSegment;
        p.y += std::cos(theta + r) * kSegment;
        points[2 * j + 1] = {p.x, p.y, theta - r, kSegment};
        p.x += std::sin(theta - r) * kSegment;
        p.y += std::cos(theta - r) * kSegment;
    }
    return n;
}

void CLightningBolt::DrawSegments(CSprite& sprite, const CBoltPoint* points, int32_t count, int32_t camX,
                                  int32_t camY, uint32_t colour)
{
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(kPoints); ++i)
    {
        const CBoltPoint& p = points[i];
        // The strip is one pixel high, so scaling it by p.length makes it that many pixels long.
        sprite.DrawTransformedRectTinted(TruncateToInt(p.x - static_cast<float>(camX) - 3.0f),
                                         TruncateToInt(p.y - static_cast<float>(camY)), 3, 0, p.angle, 0.5f,
                                         p.length, colour, kSegmentRect);
    }
}

void CLightningBolt::DrawGlow(CSprite& sprite, float x, float y, int32_t camX, int32_t camY, uint32_t colour)
{
    sprite.DrawTransformedRectTinted(TruncateToInt(x - static_cast<float>(camX) - 32.0f),
                                     TruncateToInt(y - static_cast<float>(camY) - 32.0f), 0, 0, 0.0f, 2.0f,
                                     2.0f, colour, kGlowRect);
}

void CLightningBolt::DrawSpark(CSprite& sprite, float x, float y, int32_t camX, int32_t camY, uint32_t colour)
{
    sprite.DrawTransformedRectTinted(TruncateToInt(x - static_cast<float>(camX)),
                                     TruncateToInt(y - static_cast<float>(camY)), 0, 0, 0.0f, 2.0f, 2.0f,
                                     colour, kSparkRect);
}
