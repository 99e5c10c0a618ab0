// The mines: the level's floating mines, a spiked metal ball whose warning light pulses
// as the loop plays, and the small mine the mine layer drops, a spinning star of green
// light drawn added onto the scene.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kSpikes = 8;

// The ball fills about two thirds of the picture so that the spikes reach its edge,
// matching the mine's hit circle. The spikes turn by one spike's spacing over the loop
// and the light brightens and dims once, so the loop has no seam.
void PaintLevelMine(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double size = std::min(w, h) / 2.0;
    const double ball = size * 0.62;
    const Rgba tint = frame.Tint(0x8C96A0);
    const double turn = frame.phase * 2.0 * kPi / kSpikes;

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kSpikes; ++i)
    {
        const double a = turn + 2.0 * kPi * i / kSpikes;
        const double s = std::sin(a);
        const double c = std::cos(a);
        const double root = ball * 0.8;
        const double tip = size * 0.96;
        PolygonPath(cr, {{cx + c * root - s * size * 0.1, cy + s * root + c * size * 0.1},
                         {cx + c * tip, cy + s * tip},
                         {cx + c * root + s * size * 0.1, cy + s * root - c * size * 0.1}});
        SetLinear(cr, cx + c * root, cy + s * root, cx + c * tip, cy + s * tip,
                  {{0.0, tint.Shade(-0.35)}, {1.0, tint.Shade(0.35)}});
        cairo_fill(cr);
        // The stud the spike sits on.
        cairo_new_path(cr);
        cairo_arc(cr, cx + c * root, cy + s * root, size * 0.09, 0.0, 2.0 * kPi);
        SetColour(cr, tint.Shade(-0.2));
        cairo_fill(cr);
    }

    // The hull, lit from the top left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ball, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - ball * 0.35, cy - ball * 0.35, ball * 0.05, ball * 1.35,
              {{0.0, tint.Shade(0.55)}, {0.45, tint}, {1.0, tint.Shade(-0.6)}});
    cairo_fill_preserve(cr);
    SetColour(cr, tint.Shade(-0.7).WithAlpha(0.8));
    cairo_set_line_width(cr, std::max(1.0, size * 0.04));
    cairo_stroke(cr);
    // A seam round its middle.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ball * 0.62, 0.15 * kPi, 0.85 * kPi);
    SetColour(cr, tint.Shade(-0.45).WithAlpha(0.7));
    cairo_stroke(cr);

    // The warning light.
    const double pulse = 0.5 - 0.5 * std::cos(frame.phase * 2.0 * kPi);
    const Rgba light = Rgba::Hex(0xFF3020);
    Glow(cr, cx, cy, ball * (0.45 + 0.35 * pulse), light.WithAlpha(0.35 + 0.55 * pulse));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ball * 0.2, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - ball * 0.06, cy - ball * 0.06, 0.0, ball * 0.2,
              {{0.0, Rgba::Mix(light, Rgba{1.0, 1.0, 1.0, 1.0}, 0.3 + 0.6 * pulse)},
               {1.0, light.Shade(-0.5 + 0.4 * pulse)}});
    cairo_fill(cr);
}

// Light on transparent black: the game turns it as the mine spins.
void PaintSpaceMine(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0x40FF50);
    Glow(cr, cx, cy, r, tint.WithAlpha(0.6));
    StarPath(cr, cx, cy, r * 0.95, r * 0.3, 4, 0.0);
    SetRadial(cr, cx, cy, 0.0, r * 0.95,
              {{0.0, Rgba{1.0, 1.0, 1.0, 1.0}}, {0.4, tint.WithAlpha(0.9)}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
    Glow(cr, cx, cy, r * 0.35, Rgba{0.9, 1.0, 0.9, 1.0});
}
} // namespace

void PaintMine(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::SpaceMine:
        PaintSpaceMine(cr, frame);
        break;
    default:
        PaintLevelMine(cr, frame);
        break;
    }
}
} // namespace tools
