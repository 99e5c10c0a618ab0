// The level's exit and what the player collects: the vortex hatch with its tractor
// chain, the vortex hole (open, closed, and the swirl above it) and the star that turns
// behind every pick-up item.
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

// The game cuts the hatch's two parts out of the first frame by fixed rectangles: the
// chain strip (1, 1)-(84, 9), hooked at its left end (1, 4) and stretched along the
// chain, and the lid (6, 13)-(84, 45), whose top centre is the hatch's position.
constexpr double kChainLeft = 1.0;
constexpr double kChainTop = 1.0;
constexpr double kChainRight = 84.0;
constexpr double kChainBottom = 9.0;
constexpr double kLidLeft = 6.0;
constexpr double kLidTop = 13.0;
constexpr double kLidRight = 84.0;
constexpr double kLidBottom = 45.0;

void PaintChain(cairo_t* cr, const Rgba& metal)
{
    const double cy = (kChainTop + kChainBottom) / 2.0;
    const double linkLength = 9.0;
    // The links alternate: an open ring seen flat, then one seen edge-on.
    int index = 0;
    for (double x = kChainLeft + 1.0; x + linkLength <= kChainRight + 0.5; x += linkLength - 2.0, ++index)
    {
        cairo_new_path(cr);
        if (index % 2 == 0)
        {
            RoundedRectPath(cr, x, kChainTop + 0.8, linkLength, kChainBottom - kChainTop - 1.6, 3.0);
            SetColour(cr, metal.Shade(-0.5));
            cairo_set_line_width(cr, 2.6);
            cairo_stroke_preserve(cr);
            SetColour(cr, metal.Shade(0.35));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        else
        {
            cairo_move_to(cr, x + 0.5, cy);
            cairo_line_to(cr, x + linkLength - 0.5, cy);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColour(cr, metal.Shade(-0.5));
            cairo_set_line_width(cr, 3.0);
            cairo_stroke_preserve(cr);
            SetColour(cr, metal.Shade(0.45));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// The lid: a heavy plate with a glowing rune ring in the middle and a lifting eye on top.
void PaintLid(cairo_t* cr, const Rgba& metal, uint64_t seed)
{
    const double w = kLidRight - kLidLeft;
    const double h = kLidBottom - kLidTop;
    const double cx = (kLidLeft + kLidRight) / 2.0;
    // The eye the chain hooks into, on the top edge.
    cairo_new_path(cr);
    cairo_arc(cr, cx, kLidTop + 3.5, 3.0, 0.0, 2.0 * kPi);
    SetColour(cr, metal.Shade(-0.55));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // The plate, bevelled, lit from the top left.
    const double top = kLidTop + 6.0;
    RoundedRectPath(cr, kLidLeft + 0.5, top, w - 1.0, kLidBottom - top - 0.5, 5.0);
    SetLinear(cr, kLidLeft, top, kLidLeft + w * 0.4, kLidBottom,
              {{0.0, metal.Shade(0.5)}, {0.5, metal}, {1.0, metal.Shade(-0.55)}});
    cairo_fill_preserve(cr);
    SetColour(cr, metal.Shade(-0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Rivets along the rim.
    for (int i = 0; i < 6; ++i)
    {
        const double x = kLidLeft + 6.0 + i * (w - 12.0) / 5.0;
        for (const double y : {top + 3.5, kLidBottom - 4.0})
        {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 1.2, 0.0, 2.0 * kPi);
            SetColour(cr, metal.Shade(0.6));
            cairo_fill(cr);
        }
    }
    // The seal in the middle glows like the vortex it shuts.
    const double sy = (top + kLidBottom) / 2.0;
    Glow(cr, cx, sy, h * 0.55, Rgba::Hex(0x9060FF, 0.55));
    cairo_new_path(cr);
    cairo_arc(cr, cx, sy, h * 0.3, 0.0, 2.0 * kPi);
    SetColour(cr, Rgba::Hex(0xD0B0FF, 0.95));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Random random(seed);
    for (int i = 0; i < 6; ++i)
    {
        const double a = i * kPi / 3.0 + random.Range(-0.15, 0.15);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * h * 0.14, sy + std::sin(a) * h * 0.14);
        cairo_line_to(cr, cx + std::cos(a) * h * 0.26, sy + std::sin(a) * h * 0.26);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // A worn scratch or two.
    for (int i = 0; i < 3; ++i)
    {
        const double x = kLidLeft + random.Range(6.0, w - 16.0);
        const double y = top + random.Range(5.0, kLidBottom - top - 6.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + random.Range(4.0, 9.0), y + random.Range(-2.0, 2.0));
        SetColour(cr, metal.Shade(0.3).WithAlpha(0.5));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void PaintHatch(cairo_t* cr, const FrameInfo& frame)
{
    const Rgba metal = frame.Tint(0x9AA0A8);
    PaintChain(cr, metal);
    PaintLid(cr, metal, frame.seed);
}

// The mouth of the hole: a pit in a stone collar. The picture is centred on the hole's
// position, the top edge of the collar, so the collar fills the lower half.
void PaintCollar(cairo_t* cr, double w, double h, const Rgba& stone)
{
    const double cx = w / 2.0;
    const double top = h / 2.0;
    PolygonPath(cr, {{2.0, h - 1.0}, {8.0, top}, {w - 8.0, top}, {w - 2.0, h - 1.0}});
    SetLinear(cr, 0.0, top, 0.0, h, {{0.0, stone.Shade(0.35)}, {1.0, stone.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    SetColour(cr, stone.Shade(-0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Blocks of the collar.
    for (int i = 1; i < 6; ++i)
    {
        const double x = cx + (i - 3) * w / 6.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top + 1.0);
        cairo_line_to(cr, x + (x - cx) * 0.05, h - 2.0);
        SetColour(cr, stone.Shade(-0.6).WithAlpha(0.7));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void PaintHole(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double top = h / 2.0;
    const Rgba glow = frame.Tint(0x8040FF);
    const double pulse = 1.0 + 0.15 * std::sin(2.0 * kPi * frame.phase);
    PaintCollar(cr, w, h, Rgba::Hex(0x6E6458));
    // The opening glows from below, pulsing as the vortex breathes.
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, 1.0, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, w * 0.4, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetRadial(cr, cx, top, 0.0, w * 0.4,
              {{0.0, Rgba::Mix(glow, kWhite, 0.6)}, {0.5 * pulse, glow}, {1.0, glow.Shade(-0.8)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Mix(glow, kWhite, 0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Light spilling upwards out of the pit.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    GlowEllipse(cr, cx, top - 2.0, w * 0.34 * pulse, top * 0.8, glow.WithAlpha(0.35));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The hole shut by the hatch: the lid sits in the collar and its seal has gone dark.
void PaintHoleClosed(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double top = h / 2.0;
    const Rgba metal = frame.Tint(0x9AA0A8);
    PaintCollar(cr, w, h, Rgba::Hex(0x6E6458));
    RoundedRectPath(cr, cx - 37.0, top - 6.0, 74.0, 12.0, 4.0);
    SetLinear(cr, 0.0, top - 6.0, 0.0, top + 6.0, {{0.0, metal.Shade(0.5)}, {1.0, metal.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    SetColour(cr, metal.Shade(-0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, top, 3.5, 0.0, 2.0 * kPi);
    SetColour(cr, Rgba::Hex(0x403060));
    cairo_fill(cr);
}

// The swirl above the open hole: spiral arms of violet light, drawn added onto the
// scene and turned by the game.
void PaintVortex(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const Rgba tint = frame.Tint(0x9050FF);
    Glow(cr, cx, cy, r * 0.95, tint.WithAlpha(0.35));
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    constexpr int kArms = 4;
    for (int arm = 0; arm < kArms; ++arm)
    {
        const double start = arm * 2.0 * kPi / kArms;
        // Dots along a logarithmic spiral, growing and fading outwards.
        for (int i = 0; i < 48; ++i)
        {
            const double t = i / 47.0;
            const double a = start + t * 2.6 * kPi;
            const double d = r * (0.06 + 0.86 * t);
            const double x = cx + std::cos(a) * d;
            const double y = cy + std::sin(a) * d;
            const Rgba colour = Rgba::Mix(Rgba::Mix(tint, kWhite, 0.7), tint, t);
            Glow(cr, x, y, r * (0.04 + 0.09 * t), colour.WithAlpha(0.55 * (1.0 - t * 0.85)));
        }
    }
    Glow(cr, cx, cy, r * 0.2, kWhite.WithAlpha(0.8));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The star behind every pick-up: a white eight-pointed shine, drawn added and turning.
void PaintStar(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const Rgba tint = frame.Tint(0xFFF0C0);
    Glow(cr, cx, cy, r * 0.6, tint.WithAlpha(0.5));
    StarPath(cr, cx, cy, r * 0.98, r * 0.12, 4, 0.0);
    SetRadial(cr, cx, cy, 0.0, r, {{0.0, kWhite}, {0.4, tint.WithAlpha(0.8)}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
    StarPath(cr, cx, cy, r * 0.6, r * 0.08, 4, kPi / 4.0);
    SetRadial(cr, cx, cy, 0.0, r * 0.6, {{0.0, kWhite}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
}
} // namespace

void PaintPickup(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::Hatch:
        PaintHatch(cr, frame);
        break;
    case ArtLook::VortexHole:
        PaintHole(cr, frame);
        break;
    case ArtLook::VortexHoleClosed:
        PaintHoleClosed(cr, frame);
        break;
    case ArtLook::Vortex:
        PaintVortex(cr, frame);
        break;
    case ArtLook::PickupStar:
        PaintStar(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
