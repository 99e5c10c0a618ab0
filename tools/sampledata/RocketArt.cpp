// The rockets and what the launchers release: slim rockets with their nose up (the game
// turns them to their heading and hangs the ship's flame behind), the small pack rocket,
// the fat nuke bomb, the pack mine with its pulsing light, and the laser-guided launcher's
// target marker with its one-pixel aiming line in the top row.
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
const Rgba kWhite{1.0, 1.0, 1.0, 1.0};

// Fins at the tail on both sides, swept back.
void PaintFins(cairo_t* cr, double cx, double top, double w, double h, const Rgba& colour)
{
    const double root = top + h * 0.68;
    const double tail = top + h;
    for (const double side : {-1.0, 1.0})
    {
        PolygonPath(cr, {{cx + side * w * 0.18, root},
                         {cx + side * w * 0.48, tail - h * 0.04},
                         {cx + side * w * 0.48, tail},
                         {cx + side * w * 0.18, tail - h * 0.08}});
        SetLinear(cr, cx, root, cx + side * w * 0.48, tail,
                  {{0.0, colour.Shade(0.2)}, {1.0, colour.Shade(-0.45)}});
        cairo_fill(cr);
    }
}

// A rocket filling the picture's height, nose up: a rounded body lit from the left, a
// warhead in the tint, a band and a glowing nozzle at the tail.
void PaintRocket(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double top = h * 0.04;
    const double body = w * 0.2; // half width
    const Rgba tint = frame.Tint(0xD03020);
    const Rgba hull = Rgba::Hex(0xC8CCD2);

    PaintFins(cr, cx, top, w, h * 0.92, tint.Shade(-0.15));
    // The body.
    RoundedRectPath(cr, cx - body, top + h * 0.22, body * 2.0, h * 0.62, body * 0.4);
    SetLinear(cr, cx - body, 0.0, cx + body, 0.0,
              {{0.0, hull.Shade(0.45)}, {0.45, hull}, {1.0, hull.Shade(-0.55)}});
    cairo_fill(cr);
    // The warhead.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - body, top + h * 0.26);
    cairo_curve_to(cr, cx - body, top + h * 0.1, cx - body * 0.3, top, cx, top);
    cairo_curve_to(cr, cx + body * 0.3, top, cx + body, top + h * 0.1, cx + body, top + h * 0.26);
    cairo_close_path(cr);
    SetLinear(cr, cx - body, 0.0, cx + body, 0.0,
              {{0.0, tint.Shade(0.5)}, {0.5, tint}, {1.0, tint.Shade(-0.5)}});
    cairo_fill(cr);
    // A band behind the warhead.
    cairo_rectangle(cr, cx - body, top + h * 0.3, body * 2.0, std::max(1.0, h * 0.04));
    SetColour(cr, tint.Shade(-0.3));
    cairo_fill(cr);
    // The nozzle, hot inside.
    const double tail = top + h * 0.86;
    cairo_rectangle(cr, cx - body * 0.7, tail - h * 0.03, body * 1.4, h * 0.06);
    SetColour(cr, hull.Shade(-0.6));
    cairo_fill(cr);
    Glow(cr, cx, tail + h * 0.04, body * 1.1, Rgba::Hex(0xFFC060).WithAlpha(0.9));
}

// A stubby bomb, nose up: a dark green shell with a hazard band, a round nose and a box
// tail of four fins.
void PaintNukeBomb(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double r = w * 0.3;
    const Rgba tint = frame.Tint(0x4E6A3A);
    const double body = h * 0.12;
    const double bodyEnd = h * 0.68;

    PaintFins(cr, cx, h * 0.05, w * 1.2, h * 0.92, tint.Shade(-0.2));
    cairo_rectangle(cr, cx - w * 0.22, h * 0.86, w * 0.44, h * 0.08);
    SetColour(cr, tint.Shade(-0.4));
    cairo_fill(cr);

    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, body + r);
    cairo_arc(cr, cx, body + r, r, kPi, 2.0 * kPi);
    cairo_line_to(cr, cx + r, bodyEnd);
    cairo_curve_to(cr, cx + r, bodyEnd + r * 0.6, cx + r * 0.4, h * 0.86, cx, h * 0.86);
    cairo_curve_to(cr, cx - r * 0.4, h * 0.86, cx - r, bodyEnd + r * 0.6, cx - r, bodyEnd);
    cairo_close_path(cr);
    SetLinear(cr, cx - r, 0.0, cx + r, 0.0, {{0.0, tint.Shade(0.45)}, {0.4, tint}, {1.0, tint.Shade(-0.6)}});
    cairo_fill_preserve(cr);
    SetColour(cr, tint.Shade(-0.7).WithAlpha(0.8));
    cairo_set_line_width(cr, std::max(1.0, w * 0.03));
    cairo_stroke(cr);

    // The hazard band: yellow with dark stripes.
    const double bandTop = body + r * 1.3;
    const double bandHeight = h * 0.1;
    cairo_rectangle(cr, cx - r, bandTop, r * 2.0, bandHeight);
    SetColour(cr, Rgba::Hex(0xF0C020));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, cx - r, bandTop, r * 2.0, bandHeight);
    cairo_clip(cr);
    for (double x = cx - r - bandHeight; x < cx + r; x += bandHeight * 1.2)
    {
        PolygonPath(cr, {{x, bandTop + bandHeight},
                         {x + bandHeight * 0.5, bandTop + bandHeight},
                         {x + bandHeight * 1.1, bandTop},
                         {x + bandHeight * 0.6, bandTop}});
        SetColour(cr, Rgba::Hex(0x202018));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A highlight down the left of the shell.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, body + r * 0.6);
    cairo_line_to(cr, cx - r * 0.55, bodyEnd);
    SetColour(cr, kWhite.WithAlpha(0.35));
    cairo_set_line_width(cr, std::max(1.0, w * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A round pod with four stubby prongs; its light pulses once over the loop and the prongs
// turn a quarter so the loop has no seam.
void PaintPackMine(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double size = std::min(w, h) / 2.0;
    const double ball = size * 0.62;
    const Rgba tint = frame.Tint(0x6A5A8C);
    const Rgba light = Rgba::Hex(0xC080FF);
    const double turn = frame.phase * kPi / 2.0;

    for (int i = 0; i < 4; ++i)
    {
        const double a = turn + kPi * i / 2.0;
        const double s = std::sin(a);
        const double c = std::cos(a);
        cairo_new_path(cr);
        cairo_arc(cr, cx + c * size * 0.8, cy + s * size * 0.8, size * 0.16, 0.0, 2.0 * kPi);
        SetColour(cr, tint.Shade(-0.35));
        cairo_fill(cr);
        cairo_set_line_width(cr, std::max(1.0, size * 0.14));
        cairo_move_to(cr, cx + c * ball * 0.8, cy + s * ball * 0.8);
        cairo_line_to(cr, cx + c * size * 0.8, cy + s * size * 0.8);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ball, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - ball * 0.35, cy - ball * 0.35, ball * 0.05, ball * 1.35,
              {{0.0, tint.Shade(0.55)}, {0.45, tint}, {1.0, tint.Shade(-0.6)}});
    cairo_fill(cr);

    const double pulse = 0.5 - 0.5 * std::cos(frame.phase * 2.0 * kPi);
    Glow(cr, cx, cy, ball * (0.5 + 0.4 * pulse), light.WithAlpha(0.35 + 0.55 * pulse));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ball * 0.25, 0.0, 2.0 * kPi);
    SetColour(cr, Rgba::Mix(light, kWhite, 0.2 + 0.6 * pulse));
    cairo_fill(cr);
}

// Light on transparent black, drawn added: the top row's first five pixels are the aiming
// line the game stretches along the ship's heading; below it a rocking sight of four
// brackets round a centre dot.
void PaintGuideMarker(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba tint = frame.Tint(0xFF4030);

    cairo_rectangle(cr, 0.0, 0.0, std::min(5.0, w), 1.0);
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, 0.8);
    cairo_fill(cr);
    cairo_rectangle(cr, 2.0, 0.0, 1.0, 1.0);
    SetColour(cr, Rgba::Mix(tint, kWhite, 0.6));
    cairo_fill(cr);

    const double cx = w / 2.0;
    const double cy = 1.0 + (h - 1.0) / 2.0;
    const double r = std::min(w, h - 1.0) / 2.0 - 1.5;
    Glow(cr, cx, cy, r, tint.WithAlpha(0.25));
    cairo_set_line_width(cr, std::max(1.5, w * 0.06));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, tint);
    for (int i = 0; i < 4; ++i)
    {
        const double a = kPi / 4.0 + kPi * i / 2.0;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.8, a - 0.45, a + 0.45);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i)
    {
        const double a = kPi * i / 2.0;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
    }
    cairo_stroke(cr);
    Glow(cr, cx, cy, r * 0.2, Rgba::Mix(tint, kWhite, 0.6));
}
} // namespace

void PaintRocketPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::NukeBomb:
        PaintNukeBomb(cr, frame);
        break;
    case ArtLook::PackMine:
        PaintPackMine(cr, frame);
        break;
    case ArtLook::GuideMarker:
        PaintGuideMarker(cr, frame);
        break;
    default:
        PaintRocket(cr, frame);
        break;
    }
}
} // namespace tools
