#pragma once

#include "tools/sampledata/Colour.h"

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

// Drawing helpers shared by the looks of the sample art: colour sources, gradients,
// glows, common paths and a smooth noise. They work on a Cairo context and leave its
// path and state as the comments say.
namespace tools
{
struct ColourStop
{
    double offset;
    Rgba colour;
};

void SetColour(cairo_t* cr, const Rgba& colour);
// Linear gradient from (x0, y0) to (x1, y1) as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<ColourStop> stops);
// Radial gradient about one centre, from radius r0 to r1, as the source.
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<ColourStop> stops);

// A soft round glow: the colour at the centre fading smoothly to nothing at radius.
// Replaces the path; uses the current operator.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& core);
// The same stretched into an ellipse of radii rx, ry.
void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgba& core);

// New paths (the current path is replaced).
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// A closed blob: a circle of radius r whose edge is moved by up to rough x r, smooth.
void BlobPath(cairo_t* cr, double cx, double cy, double r, double rough, uint64_t seed, int lobes = 9);

// Smooth fractal value noise in 0..1 at (x, y) (one unit is one lattice cell of the
// first octave), the same for the same seed.
double FractalNoise(double x, double y, uint64_t seed, int octaves);
} // namespace tools
