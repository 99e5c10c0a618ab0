// The enemies' guns: the photon gun's charging flame, a whirl of violet plasma turning
// over its loop (drawn added, spun and scaled by the game, and shrunk to half as the
// shot itself); the fireworks gun's ball, a striped paper shell with a glowing fuse
// (drawn as it is, turned by its spin); and the fireworks star, a white flash with four
// long and four short rays, large so that it stays sharp at the eighth the game draws it
// at, and tinted by the game.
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
constexpr Rgba kWhite{1.0, 1.0, 1.0, 1.0};
constexpr int kTongues = 5;

// Curved tongues of plasma round a hot core; they turn by one tongue's spacing over the
// loop and breathe once, so the loop has no seam.
void PaintPhotonFlame(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0xB060FF);
    const double turn = frame.phase * 2.0 * kPi / kTongues;
    const double breath = 0.5 - 0.5 * std::cos(frame.phase * 2.0 * kPi);

    Glow(cr, cx, cy, r * (0.85 + 0.1 * breath), tint.WithAlpha(0.45));
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < kTongues; ++i)
    {
        const double a = turn + 2.0 * kPi * i / kTongues;
        const double tip = r * (0.78 + 0.12 * std::sin(a * 3.0 + breath * 2.0 * kPi));
        // A tongue leaves the core and bends backwards against the turn.
        const double bend = 0.9;
        const double rootA = a - 0.35;
        const double rootB = a + 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(rootA) * r * 0.22, cy + std::sin(rootA) * r * 0.22);
        cairo_curve_to(cr, cx + std::cos(a - 0.1) * r * 0.55, cy + std::sin(a - 0.1) * r * 0.55,
                       cx + std::cos(a - bend * 0.5) * tip * 0.9, cy + std::sin(a - bend * 0.5) * tip * 0.9,
                       cx + std::cos(a - bend) * tip, cy + std::sin(a - bend) * tip);
        cairo_curve_to(cr, cx + std::cos(a - bend * 0.3) * tip * 0.7,
                       cy + std::sin(a - bend * 0.3) * tip * 0.7, cx + std::cos(rootB) * r * 0.5,
                       cy + std::sin(rootB) * r * 0.5, cx + std::cos(rootB) * r * 0.22,
                       cy + std::sin(rootB) * r * 0.22);
        cairo_close_path(cr);
        SetRadial(cr, cx, cy, r * 0.15, tip,
                  {{0.0, Rgba::Mix(tint, kWhite, 0.6).WithAlpha(0.9)},
                   {0.6, tint.WithAlpha(0.7)},
                   {1.0, tint.Shade(-0.3).WithAlpha(0.0)}});
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Glow(cr, cx, cy, r * (0.3 + 0.08 * breath), Rgba::Mix(tint, kWhite, 0.85));
    Glow(cr, cx, cy, r * 0.14, kWhite);
}

// Stripes wrap the shell; the fuse glows at its top, so the game's spin shows.
void PaintFireworksBall(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0 * 0.78;
    const Rgba tint = frame.Tint(0xD03020);

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 0.05, r * 1.4,
              {{0.0, tint.Shade(0.55)}, {0.5, tint}, {1.0, tint.Shade(-0.65)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Two bands of gold across the shell.
    cairo_set_line_width(cr, std::max(1.0, r * 0.28));
    for (const double offset : {-0.4, 0.4})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.2, cy + r * offset - r * 0.5);
        cairo_line_to(cr, cx + r * 1.2, cy + r * offset + r * 0.5);
        SetColour(cr, Rgba::Hex(0xF0C040, 0.85));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetColour(cr, tint.Shade(-0.75).WithAlpha(0.8));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    // The fuse and its spark, sticking out of the top.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.9);
    cairo_line_to(cr, cx + r * 0.15, cy - r * 1.2);
    SetColour(cr, Rgba::Hex(0x604020));
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_stroke(cr);
    Glow(cr, cx + r * 0.15, cy - r * 1.2, r * 0.35, Rgba::Hex(0xFFD060));
}

void PaintFireworkStar(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0xFFF4E0);

    Glow(cr, cx, cy, r * 0.6, tint.WithAlpha(0.7));
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    StarPath(cr, cx, cy, r * 0.98, r * 0.07, 4, 0.0);
    SetRadial(cr, cx, cy, 0.0, r, {{0.0, kWhite}, {0.35, tint.WithAlpha(0.9)}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
    StarPath(cr, cx, cy, r * 0.55, r * 0.07, 4, kPi / 4.0);
    SetRadial(cr, cx, cy, 0.0, r * 0.55,
              {{0.0, kWhite}, {0.5, tint.WithAlpha(0.8)}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Glow(cr, cx, cy, r * 0.22, kWhite);
}
} // namespace

void PaintEnemyGunPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::FireworksBall:
        PaintFireworksBall(cr, frame);
        break;
    case ArtLook::FireworkStar:
        PaintFireworkStar(cr, frame);
        break;
    default:
        PaintPhotonFlame(cr, frame);
        break;
    }
}
} // namespace tools
