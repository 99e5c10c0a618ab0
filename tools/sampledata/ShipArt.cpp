// The player ship's own lights: the engine flame, the shield bubble that shows while
// the ship is invulnerable, and the burst of energy a new ship materialises from. All
// are drawn added onto the scene, so they are light on transparent black.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;
const Rgba kWhite{1.0, 1.0, 1.0, 1.0};

// The game hangs the flame from its top-left corner behind the nozzle and turns it
// with the ship: the root sits at the bottom edge, against the ship, and the tongue
// reaches up to the top edge, away from it.
void PaintShipFlame(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba tint = frame.Tint(0x3C8CFF);
    const double root = h * 0.92;
    const struct
    {
        double length;
        double width;
        Rgba colour;
    } layers[] = {{0.9, 0.36, tint.Shade(-0.25).WithAlpha(0.65)},
                  {0.65, 0.24, Rgba::Mix(tint, Rgba{0.6, 0.9, 1.0, 1.0}, 0.6).WithAlpha(0.85)},
                  {0.35, 0.12, Rgba{0.95, 0.98, 1.0, 0.95}}};
    for (const auto& layer : layers)
    {
        const double length = h * layer.length;
        const double half = w * layer.width;
        const double tip = root - length;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2.0 - half * 0.7, root);
        cairo_curve_to(cr, w / 2.0 - half * 1.1, root - length * 0.3, w / 2.0 - half * 0.3,
                       tip + length * 0.3, w / 2.0, tip);
        cairo_curve_to(cr, w / 2.0 + half * 0.3, tip + length * 0.3, w / 2.0 + half * 1.1,
                       root - length * 0.3, w / 2.0 + half * 0.7, root);
        cairo_close_path(cr);
        SetLinear(cr, 0.0, root, 0.0, tip,
                  {{0.0, layer.colour},
                   {0.6, layer.colour.WithAlpha(layer.colour.a * 0.7)},
                   {1.0, layer.colour.WithAlpha(0.0)}});
        cairo_fill(cr);
    }
    // The hot nozzle mouth.
    GlowEllipse(cr, w / 2.0, root, w * 0.3, h * 0.08, kWhite.WithAlpha(0.8));
}

// A thin bubble of light around the ship: brightest at its rim, clear inside so the
// ship shows through, with a few arcs of energy that the game turns slowly.
void PaintShield(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0 - 1.0;
    const Rgba tint = frame.Tint(0x50B4FF);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(cr, cx, cy, 0.0, r,
              {{0.0, tint.WithAlpha(0.0)},
               {0.7, tint.WithAlpha(0.08)},
               {0.9, tint.WithAlpha(0.45)},
               {0.97, Rgba::Mix(tint, kWhite, 0.6).WithAlpha(0.9)},
               {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
    Random random(frame.seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i)
    {
        const double start = random.Uniform() * 2.0 * kPi;
        const double span = random.Range(0.4, 0.9);
        const double radius = r * random.Range(0.84, 0.93);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, radius, start, start + span);
        cairo_set_line_width(cr, std::max(1.0, r * 0.04));
        SetColour(cr, Rgba::Mix(tint, kWhite, 0.5).WithAlpha(0.55));
        cairo_stroke(cr);
    }
    // A highlight towards the top left, where the light comes from.
    GlowEllipse(cr, cx - r * 0.45, cy - r * 0.5, r * 0.28, r * 0.16, kWhite.WithAlpha(0.35));
}

// The energy a respawning ship forms from: a white core in a ring of blue sparks that
// swirl around it, the swirl turning further in every frame so the loop spins.
void PaintRespawn(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0x4A9CFF);
    Glow(cr, cx, cy, r * 0.95, tint.WithAlpha(0.45));
    Glow(cr, cx, cy, r * 0.4, kWhite.WithAlpha(0.95));
    Random random(frame.seed);
    const double spin = frame.phase * 2.0 * kPi;
    for (int arm = 0; arm < 3; ++arm)
    {
        const double base = spin + arm * 2.0 * kPi / 3.0;
        for (int i = 0; i < 7; ++i)
        {
            const double t = i / 6.0;
            const double angle = base + t * 1.6;
            const double distance = r * (0.25 + 0.6 * t);
            const double size = std::max(1.0, r * (0.16 - 0.1 * t) * random.Range(0.8, 1.2));
            Glow(cr, cx + distance * std::cos(angle), cy + distance * std::sin(angle), size,
                 Rgba::Mix(kWhite, tint, t).WithAlpha(0.9 - 0.5 * t));
        }
    }
}
} // namespace

void PaintShipPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::ShipFlame:
        PaintShipFlame(cr, frame);
        break;
    case ArtLook::Shield:
        PaintShield(cr, frame);
        break;
    case ArtLook::Respawn:
        PaintRespawn(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
