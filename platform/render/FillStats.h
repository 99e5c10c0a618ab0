#pragma once

#include "platform/render/SpriteBatch.h"

#include <cstdint>

namespace platform
{
// What one frame asked the rasteriser to fill, in pixels of the targets drawn into:
// the cost of a frame on a software renderer, where every pixel is work. A device
// counts from one present to the next.
struct FillStats
{
    uint64_t quads = 0;         // pictures drawn
    uint64_t blendedPixels = 0; // pixels of pictures that read the target to blend
    uint64_t opaquePixels = 0;  // pixels of pictures written without blending
    uint64_t copiedPixels = 0;  // pixels of back-buffer copies at present
    uint64_t clearedPixels = 0; // pixels cleared
};

// The area of the quad's part inside a width x height target, in pixels.
double QuadAreaInside(const SpriteQuad& quad, double width, double height);
} // namespace platform
