#include "platform/render/FillStats.h"

#include <cmath>
#include <vector>

namespace platform
{
namespace
{
struct Point
{
    double x, y;
};

// Keeps the part of a convex polygon where inside(p) >= 0; edge(a, b) is where the
// segment from a to b crosses the boundary.
template <typename Inside> std::vector<Point> ClipAgainst(const std::vector<Point>& polygon, Inside inside)
{
    std::vector<Point> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        const double da = inside(a);
        const double db = inside(b);
        if (da >= 0.0)
            out.push_back(a);
        if ((da >= 0.0) != (db >= 0.0))
        {
            const double t = da / (da - db);
            out.push_back(Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}
} // namespace

double QuadAreaInside(const SpriteQuad& quad, double width, double height)
{
    std::vector<Point> polygon;
    for (const Vec2& corner : quad.corners)
        polygon.push_back(Point{corner.x, corner.y});
    polygon = ClipAgainst(polygon, [](Point p) { return p.x; });
    polygon = ClipAgainst(polygon, [width](Point p) { return width - p.x; });
    polygon = ClipAgainst(polygon, [](Point p) { return p.y; });
    polygon = ClipAgainst(polygon, [height](Point p) { return height - p.y; });
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // Mirrored quads wind the other way.
    return std::fabs(twice) * 0.5;
}
} // namespace platform
