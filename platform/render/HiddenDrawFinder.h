#pragma once

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace platform
{
// One draw of a frame as the finder sees it: where its quad lands in the target, and
// whether it replaces every pixel it covers (an opaque picture drawn without blending,
// or a clear of the whole target).
struct DrawFootprint
{
    Vec2 corners[4];
    bool opaque = false;
};

// Finds the draws of a frame that later opaque draws cover completely, so that a
// software rasteriser never fills pixels nobody sees. Conservative: the target is cut
// into cells, a cell counts as covered only when an opaque quad holds the whole cell,
// and a draw is hidden only when every cell its bounds touch is covered by later
// draws. Quads must be convex (sprite quads are parallelograms).
class HiddenDrawFinder
{
public:
    HiddenDrawFinder(uint32_t width, uint32_t height);

    // For each draw, in drawing order, whether it is hidden.
    std::vector<bool> Find(const std::vector<DrawFootprint>& draws);

    static constexpr int kCell = 8;

private:
    void Cover(const DrawFootprint& draw);
    bool Covered(const DrawFootprint& draw) const;

    uint32_t m_width;
    uint32_t m_height;
    int m_columns;
    int m_rows;
    std::vector<uint8_t> m_covered;
};
} // namespace platform
