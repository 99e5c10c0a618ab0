/*
 * Gives the painters short helpers over cairo for colours, gradients, outlines, glows and noise.
 * The path helpers discard any current path and leave a new closed one for the caller to fill or
 * stroke, while the colour and gradient helpers only replace the source, so the two may be called
 * in either order before drawing. The glows draw at once and put the drawing state back. The noise
 * keeps no state: it hashes grid positions with the seed, so equal inputs give equal values.
 */
#include "tools/sampledata/Paint.h"

#include "tools/sampledata/Random.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tools
{
namespace
{
void AddStops(cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops)
{
    for (const ColourStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                          stop.colour.a);
}

// Takes over the caller's reference. The context holds its own after cairo_set_source, so dropping
// this one frees the pattern as soon as another source replaces it.
void UsePattern(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// Hashes a grid point to a fixed value from 0 to 1, both included. The unsigned casts let negative
// coordinates and overflowing products wrap in a defined way.
double LatticeValue(int64_t x, int64_t y, uint64_t seed)
{
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
    h ^= h >> 32;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double SmoothNoise(double x, double y, uint64_t seed)
{
    // Floor, not a plain cast, keeps cells even across zero: -0.25 belongs to cell -1 at 0.75 of
    // its width, where a cast would put it in cell 0.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx);
    const auto iy = static_cast<int64_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // The easing has zero slope at both ends of a cell, so neighbouring cells meet without visible
    // creases. A position of 0.25 becomes about 0.16.
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double a = LatticeValue(ix, iy, seed);
    const double b = LatticeValue(ix + 1, iy, seed);
    const double c = LatticeValue(ix, iy + 1, seed);
    const double d = LatticeValue(ix + 1, iy + 1, seed);
    // Blends along x on the upper and lower edges of the cell, then between the two along y.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
} // namespace

void SetColour(cairo_t* cr, const Rgba& colour)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

// The points are in the user space in force at this call; a later transform does not move the
// gradient.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<ColourStop> stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(pattern, stops);
    UsePattern(cr, pattern);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<ColourStop> stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    AddStops(pattern, stops);
    UsePattern(cr, pattern);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& core)
{
    GlowEllipse(cr, cx, cy, radius, radius, core);
}

void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& core)
{
    // A scale of zero would put the cairo context into an error state, and nothing after it would
    // be drawn.
    if (rx <= 0.0 || ry <= 0.0)
        return;
    // The save and restore pair covers transform and source but not the path, so an outline the
    // caller has begun is lost.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A falloff close to a Gaussian, so that glows overlap without visible rings.
    SetRadial(cr, 0.0, 0.0, 0.0, 1.0,
              {{0.0, core},
               {0.25, core.WithAlpha(core.a * 0.62)},
               {0.5, core.WithAlpha(core.a * 0.25)},
               {0.75, core.WithAlpha(core.a * 0.07)},
               {1.0, core.WithAlpha(0.0)}});
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 100 by
    // 20 box with radius 14 gets 10 and ends in half circles.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    const double pi = std::numbers::pi;
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, pi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2.0, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
}

// Alternates outer and inner corners at equal angles: 4 points give 8 corners 45 degrees apart.
// The first tip points right when turn, in radians, is 0.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i)
    {
        const double angle = turn + std::numbers::pi * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Needs no separate move, because cairo treats the first line of an empty path as one.
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    cairo_new_path(cr);
    for (const auto& [x, y] : points)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

// Each lobe gets its own radius around r; a rough of 0 gives equal radii. The number of lobes must
// be at least 1, since indices are taken modulo it.
void BlobPath(cairo_t* cr, double cx, double cy, double r, double rough, uint64_t seed, int lobes)
{
    Random random(seed);
    std::vector<double> radii(static_cast<size_t>(lobes));
    for (double& radius : radii)
        radius = r * (1.0 + rough * (random.Uniform() * 2.0 - 1.0));
    auto point = [&](int i)
    {
        // A remainder in C++ can be negative, so the count is added before the second one: with 6
        // lobes, index -1 becomes 5.
        const size_t k = static_cast<size_t>((i % lobes + lobes) % lobes);
        const double angle = 2.0 * std::numbers::pi * i / lobes;
        return std::pair{cx + radii[k] * std::cos(angle), cy + radii[k] * std::sin(angle)};
    };
    // A closed Catmull-Rom curve through the lobe points, as Bezier segments.
    cairo_new_path(cr);
    const auto [sx, sy] = point(0);
    cairo_move_to(cr, sx, sy);
    for (int i = 0; i < lobes; ++i)
    {
        const auto [x0, y0] = point(i - 1);
        const auto [x1, y1] = point(i);
        const auto [x2, y2] = point(i + 1);
        const auto [x3, y3] = point(i + 2);
        // The control points lie along the line between each lobe point's neighbours, a sixth of
        // that distance away, so adjoining segments share a direction and the outline has no
        // kinks.
        cairo_curve_to(cr, x1 + (x2 - x0) / 6.0, y1 + (y2 - y0) / 6.0, x2 - (x3 - x1) / 6.0,
                       y2 - (y3 - y1) / 6.0, x2, y2);
    }
    cairo_close_path(cr);
}

// Each octave has twice the detail and half the weight. Dividing by the total keeps the result
// within 0 to 1: three octaves weigh 1, 0.5 and 0.25, so the sum is divided by 1.75. No octaves
// gives 0.
double FractalNoise(double x, double y, uint64_t seed, int octaves)
{
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i)
    {
        // Each octave has its own seed; with a shared one all layers would take the same value at
        // the origin.
        sum += weight * SmoothNoise(x, y, seed + static_cast<uint64_t>(i) * 7919u);
        total += weight;
        weight *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return total > 0.0 ? sum / total : 0.0;
}
} // namespace tools
