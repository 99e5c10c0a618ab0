/*
 * Works out which draws of a frame leave nothing to see, by going through them from last to first
 * over a grid of cells. A draw is first tested against the cells marked by the draws after it, and
 * then, if it is opaque and not hidden, marks the cells it fills. Marking rounds inwards and
 * testing rounds outwards, so a doubtful cell counts against hiding.
 */
#include "platform/render/HiddenDrawFinder.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
struct Bounds
{
    double left, top, right, bottom;
};

Bounds BoundsOf(const DrawFootprint& draw)
{
    Bounds b{draw.corners[0].x, draw.corners[0].y, draw.corners[0].x, draw.corners[0].y};
    for (const Vec2& c : draw.corners)
    {
        b.left = std::min<double>(b.left, c.x);
        b.top = std::min<double>(b.top, c.y);
        b.right = std::max<double>(b.right, c.x);
        b.bottom = std::max<double>(b.bottom, c.y);
    }
    return b;
}

bool Finite(const DrawFootprint& draw)
{
    // The 1e7 limit also keeps the later casts of cell numbers to int in range.
    for (const Vec2& c : draw.corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || std::fabs(c.x) > 1e7f || std::fabs(c.y) > 1e7f)
            return false;
    return true;
}

// Whether the quad is a rectangle with edges along the axes.
bool AxisAligned(const DrawFootprint& draw)
{
    const Vec2* c = draw.corners;
    // The first edge may run along either axis, hence two cases. The comparison is exact; a
    // rectangle a rounding error off takes the slower cell-by-cell test in Cover.
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

// Whether (x, y) lies inside the convex quad or on its edges, whichever way it winds.
bool Inside(const DrawFootprint& draw, double x, double y)
{
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < 4; ++i)
    {
        const Vec2& a = draw.corners[i];
        const Vec2& b = draw.corners[(i + 1) % 4];
        // The sign tells the side of the edge. For corners (0,0), (10,0), (10,10), (0,10) the
        // point (15,5) gives 50 on the first edge and -50 on the second, so it is outside; (5,5)
        // gives 50 on all four.
        const double cross =
            (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
        positive = positive || cross > 1e-9;
        negative = negative || cross < -1e-9;
    }
    return !(positive && negative);
}
} // namespace

// Sizes round up, so a width of 100 gives 13 columns, the last cut at 4 pixels. m_covered takes
// its size from m_columns and m_rows, which must stay declared before it.
HiddenDrawFinder::HiddenDrawFinder(uint32_t width, uint32_t height)
    : m_width(width), m_height(height), m_columns(static_cast<int>((width + kCell - 1) / kCell)),
      m_rows(static_cast<int>((height + kCell - 1) / kCell)),
      m_covered(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0)
{
}

std::vector<bool> HiddenDrawFinder::Find(const std::vector<DrawFootprint>& draws)
{
    std::fill(m_covered.begin(), m_covered.end(), 0);
    std::vector<bool> hidden(draws.size(), false);
    for (size_t i = draws.size(); i-- > 0;)
    {
        // A quad with a corner at no number is left to the rasteriser as it is.
        if (!Finite(draws[i]))
            continue;
        // Tested before it is marked, or an opaque draw would hide itself.
        hidden[i] = Covered(draws[i]);
        if (!hidden[i] && draws[i].opaque)
            Cover(draws[i]);
    }
    return hidden;
}

void HiddenDrawFinder::Cover(const DrawFootprint& draw)
{
    const Bounds b = BoundsOf(draw);
    if (AxisAligned(draw))
    {
        // Every cell wholly inside the rectangle; a cell cut by the target's edge
        // counts as whole when the rectangle reaches past that edge.
        const int col0 = std::max(0, static_cast<int>(std::ceil(b.left / kCell)));
        const int row0 = std::max(0, static_cast<int>(std::ceil(b.top / kCell)));
        const int col1 = b.right >= m_width
                             ? m_columns
                             : std::min(m_columns, static_cast<int>(std::floor(b.right / kCell)));
        const int row1 =
            b.bottom >= m_height ? m_rows : std::min(m_rows, static_cast<int>(std::floor(b.bottom / kCell)));
        for (int row = row0; row < row1; ++row)
            for (int col = col0; col < col1; ++col)
                m_covered[static_cast<size_t>(row) * m_columns + col] = 1;
        return;
    }
    const int col0 = std::max(0, static_cast<int>(std::floor(b.left / kCell)));
    const int row0 = std::max(0, static_cast<int>(std::floor(b.top / kCell)));
    const int col1 = std::min(m_columns - 1, static_cast<int>(std::floor(b.right / kCell)));
    const int row1 = std::min(m_rows - 1, static_cast<int>(std::floor(b.bottom / kCell)));
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col)
        {
            // The cell as it lies in the target: edge cells may be cut by its border.
            const double x0 = col * kCell;
            const double y0 = row * kCell;
            const double x1 = std::min<double>(x0 + kCell, m_width);
            const double y1 = std::min<double>(y0 + kCell, m_height);
            // A convex quad that holds the four corners holds the whole cell.
            if (Inside(draw, x0, y0) && Inside(draw, x1, y0) && Inside(draw, x1, y1) && Inside(draw, x0, y1))
                m_covered[static_cast<size_t>(row) * m_columns + col] = 1;
        }
}

bool HiddenDrawFinder::Covered(const DrawFootprint& draw) const
{
    Bounds b = BoundsOf(draw);
    b.left = std::max(b.left, 0.0);
    b.top = std::max(b.top, 0.0);
    b.right = std::min<double>(b.right, m_width);
    b.bottom = std::min<double>(b.bottom, m_height);
    // A quad of no width or height ends here as well.
    if (b.left >= b.right || b.top >= b.bottom)
        return true; // wholly outside the target: it fills nothing
    const int col0 = static_cast<int>(std::floor(b.left / kCell));
    const int row0 = static_cast<int>(std::floor(b.top / kCell));
    // The right edge is exclusive: 16 gives ceil(2) - 1 = 1, so the cell starting at 16 is left
    // out.
    const int col1 = std::min(m_columns - 1, static_cast<int>(std::ceil(b.right / kCell)) - 1);
    const int row1 = std::min(m_rows - 1, static_cast<int>(std::ceil(b.bottom / kCell)) - 1);
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col)
            if (m_covered[static_cast<size_t>(row) * m_columns + col] == 0)
                return false;
    return true;
}
} // namespace platform
