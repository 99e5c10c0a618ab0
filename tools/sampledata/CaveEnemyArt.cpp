// The Underground world's turrets and flying ships, in rock, rusted iron and molten
// orange. The ground pieces face up the picture (the game turns them by half a turn more
// than their heading): the catapult swinging its arm over its frames, the cannon's head at
// twelve turns of its barrel and its sheet of barrel and base plate (cut out by fixed
// rectangles), the rocket launcher's three tubes and the flamer's nozzle. The scanner and
// the orbiter face right, the scanner's rotor spinning and the orbiter's body narrowing
// to side-on over its turn; the fighter is turned counter-clockwise frame by frame.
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

const Rgba kRock = Rgba::Hex(0x6E6258);
const Rgba kRust = Rgba::Hex(0x9A4A24);
const Rgba kIron = Rgba::Hex(0x4A4440);
const Rgba kMolten = Rgba::Hex(0xFF7A1A);
const Rgba kInk{0.08, 0.06, 0.05, 0.9};

void FillLit(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& base)
{
    SetLinear(cr, x0, y0, x1, y1, {{0.0, base.Shade(0.45)}, {0.5, base}, {1.0, base.Shade(-0.55)}});
    cairo_fill_preserve(cr);
}

void Outline(cairo_t* cr, double width)
{
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void AddedGlow(cairo_t* cr, double x, double y, double radius, const Rgba& colour)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, radius, colour);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A rough boulder base with glowing cracks, centred at (cx, cy).
void RockBase(cairo_t* cr, double cx, double cy, double r, uint64_t seed)
{
    BlobPath(cr, cx, cy, r, 0.18, seed);
    FillLit(cr, cx - r, cy - r, cx + r, cy + r, kRock);
    Outline(cr, std::max(1.0, r * 0.06));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    for (int i = 0; i < 3; ++i)
    {
        const double a = i * 2.1 + static_cast<double>(seed % 7);
        cairo_move_to(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3);
        cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.85, cy + std::sin(a + 0.3) * r * 0.85);
    }
    SetColour(cr, kMolten.WithAlpha(0.8));
    cairo_stroke(cr);
}

// A riveted iron plate (x, y, w, h), rusted towards its bottom.
void IronPlate(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRectPath(cr, x, y, w, h, std::min(w, h) * 0.2);
    SetLinear(cr, x, y, x, y + h, {{0.0, kIron.Shade(0.35)}, {0.6, kIron}, {1.0, kRust}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    SetColour(cr, kRust.Shade(0.3));
    for (const double rx : {x + w * 0.15, x + w * 0.85})
        for (const double ry : {y + h * 0.25, y + h * 0.75})
        {
            cairo_arc(cr, rx, ry, std::max(0.8, std::min(w, h) * 0.06), 0.0, 2.0 * kPi);
            cairo_fill(cr);
        }
}

// The catapult seen from above, facing up: its arm swings from resting back (frame 0)
// over the top and back again over the frames, the fire ball in its cup until the
// seventh frame.
void PaintThrower(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    RockBase(cr, cx, cy, std::min(w, h) * 0.36, frame.seed);
    // The arm: back (pointing down) at rest, forward (up) at the throw, then back.
    const double t = frame.progress;
    const double swing = t < 0.6 ? t / 0.6 : 1.0 - (t - 0.6) / 0.4;
    const double length = std::min(w, h) * 0.42 * (0.35 + 0.65 * std::abs(1.0 - 2.0 * swing));
    const double tipY = cy + (swing < 0.5 ? length : -length);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tipY);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, w * 0.11);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tipY);
    SetColour(cr, kRust.Shade(0.15));
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke(cr);
    // The cup, with its ball until the throw.
    cairo_arc(cr, cx, tipY, w * 0.09, 0.0, 2.0 * kPi);
    FillLit(cr, cx - w * 0.09, tipY - w * 0.09, cx + w * 0.09, tipY + w * 0.09, kIron);
    Outline(cr, 1.0);
    if (frame.index < 6)
        AddedGlow(cr, cx, tipY, w * 0.1, kMolten);
    // The pivot.
    cairo_arc(cr, cx, cy, w * 0.07, 0.0, 2.0 * kPi);
    FillLit(cr, cx - w * 0.07, cy - w * 0.07, cx + w * 0.07, cy + w * 0.07, kRust);
    Outline(cr, 1.0);
}

// The cannon's head, its barrel stub turned from a quarter turn to the left (frame 0) to
// a quarter turn to the right (the last frame) of straight up.
void PaintCannonHead(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) * 0.3;
    const double turn = -kPi / 2.0 + frame.progress * kPi;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_rectangle(cr, -r * 0.35, -r * 1.55, r * 0.7, r * 1.2);
    FillLit(cr, -r * 0.35, -r * 1.55, r * 0.35, -r * 0.35, kIron);
    Outline(cr, 1.0);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    FillLit(cr, cx - r, cy - r, cx + r, cy + r, kRust);
    Outline(cr, 1.5);
    AddedGlow(cr, cx, cy, r * 0.45, kMolten.WithAlpha(0.8));
}

// The cannon's sheet: the barrel lying along (11, 14)-(51, 25), its muzzle to the right,
// and the base plate across (0, 51)-(68, 65).
void PaintCannonParts(cairo_t* cr, const FrameInfo&)
{
    cairo_rectangle(cr, 11.0, 15.0, 40.0, 9.0);
    FillLit(cr, 11.0, 15.0, 11.0, 24.0, kIron);
    Outline(cr, 1.0);
    cairo_rectangle(cr, 44.0, 14.0, 7.0, 11.0);
    FillLit(cr, 44.0, 14.0, 44.0, 25.0, kRust);
    Outline(cr, 1.0);
    for (double x = 16.0; x < 44.0; x += 7.0)
    {
        cairo_rectangle(cr, x, 15.0, 1.5, 9.0);
        SetColour(cr, kRust.WithAlpha(0.7));
        cairo_fill(cr);
    }
    IronPlate(cr, 1.0, 52.0, 66.0, 12.0);
    cairo_rectangle(cr, 14.0, 56.0, 40.0, 4.0);
    SetColour(cr, kMolten.WithAlpha(0.6));
    cairo_fill(cr);
}

// The rocket launcher: a rock block with two tubes either side of its nose and a third
// at the nose, their mouths up the picture where the glow burns after a salvo.
void PaintLauncher(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    RockBase(cr, cx, cy + h * 0.05, std::min(w, h) * 0.34, frame.seed);
    const double unit = std::min(w, h) / 96.0;
    const struct
    {
        double x, top, length;
    } tubes[] = {{cx - 31.0 * unit, cy - 39.0 * unit, 30.0 * unit},
                 {cx + 22.0 * unit, cy - 39.0 * unit, 30.0 * unit},
                 {cx, cy - 47.0 * unit, 40.0 * unit}};
    for (const auto& tube : tubes)
    {
        IronPlate(cr, tube.x - 6.0 * unit, tube.top, 12.0 * unit, tube.length);
        cairo_arc(cr, tube.x, tube.top + 3.0 * unit, 4.0 * unit, 0.0, 2.0 * kPi);
        SetColour(cr, kInk);
        cairo_fill(cr);
        AddedGlow(cr, tube.x, tube.top + 3.0 * unit, 5.0 * unit, kMolten.WithAlpha(0.5));
    }
}

// The flamer: a rusted nozzle set in rock, its mouth up the picture, glowing inside.
void PaintFlamer(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    RockBase(cr, cx, cy + h * 0.08, std::min(w, h) * 0.34, frame.seed);
    PolygonPath(cr, {{cx - w * 0.14, cy + h * 0.1},
                     {cx - w * 0.2, cy - h * 0.38},
                     {cx + w * 0.2, cy - h * 0.38},
                     {cx + w * 0.14, cy + h * 0.1}});
    FillLit(cr, cx - w * 0.2, cy - h * 0.38, cx + w * 0.2, cy + h * 0.1, kRust);
    Outline(cr, 1.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - h * 0.38);
    cairo_scale(cr, w * 0.18, h * 0.06);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetColour(cr, kInk);
    cairo_fill(cr);
    AddedGlow(cr, cx, cy - h * 0.38, w * 0.14, kMolten);
}

// A small craft body facing right at (cx, cy) squeezed across to narrow (1 full, 0 edge
// on): a hull of hot iron plates round a molten core.
void PaintSmallCraft(cairo_t* cr, double cx, double cy, double r, double narrow, bool gunPods)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(narrow, 0.08), 1.0);
    PolygonPath(cr, {{r, 0.0}, {-r * 0.6, -r * 0.8}, {-r * 0.9, 0.0}, {-r * 0.6, r * 0.8}});
    FillLit(cr, -r, -r, r, r, kRust);
    Outline(cr, 1.2);
    if (gunPods)
        for (const double side : {-1.0, 1.0})
        {
            cairo_rectangle(cr, -r * 0.4, side * r * 0.6 - r * 0.12, r * 0.9, r * 0.24);
            FillLit(cr, -r * 0.4, side * r * 0.6, r * 0.5, side * r * 0.6 + r * 0.2, kIron);
            Outline(cr, 1.0);
        }
    cairo_restore(cr);
    AddedGlow(cr, cx - r * 0.1 * narrow, cy, r * 0.4, kMolten);
}

// The scanner: a dart with a spinning rotor disc over its back, facing right.
void PaintScanner(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) * 0.42;
    PaintSmallCraft(cr, w / 2.0, h / 2.0, r, 1.0, true);
    cairo_set_line_width(cr, 1.5);
    for (int blade = 0; blade < 3; ++blade)
    {
        const double a = frame.phase * 2.0 * kPi / 3.0 + blade * 2.0 * kPi / 3.0;
        cairo_move_to(cr, w / 2.0 - r * 0.2, h / 2.0);
        cairo_line_to(cr, w / 2.0 - r * 0.2 + std::cos(a) * r * 0.55, h / 2.0 + std::sin(a) * r * 0.55);
    }
    SetColour(cr, kRock.Shade(0.4).WithAlpha(0.85));
    cairo_stroke(cr);
}

// The orbiter: a heavy round-bellied ship facing right; over its turn it narrows to
// side-on by the last frame.
void PaintOrbiter(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double narrow = frame.count > 1 ? std::cos(frame.progress * kPi / 2.0) : 1.0;
    const double r = std::min(w, h) * 0.42;
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, std::max(narrow, 0.08), 1.0);
    cairo_arc(cr, 0.0, 0.0, r * 0.8, 0.0, 2.0 * kPi);
    FillLit(cr, -r, -r, r, r, kIron);
    Outline(cr, 1.5);
    cairo_rectangle(cr, r * 0.3, -r * 0.15, r * 0.7, r * 0.3);
    FillLit(cr, r * 0.3, -r * 0.15, r, r * 0.15, kRust);
    Outline(cr, 1.0);
    cairo_restore(cr);
    AddedGlow(cr, w / 2.0, h / 2.0, r * 0.45, kMolten);
}

// The fighter, facing right and turned counter-clockwise by the frame's turn: swept
// rust wings, twin gun pods and a molten core.
void PaintFighter(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) * 0.42;
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -frame.turn);
    PolygonPath(cr, {{r * 0.2, 0.0}, {-r * 0.8, -r * 0.95}, {-r * 0.5, 0.0}, {-r * 0.8, r * 0.95}});
    SetColour(cr, kRust.Shade(-0.2));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -frame.turn);
    PaintSmallCraft(cr, 0.0, 0.0, r * 0.8, 1.0, true);
    cairo_restore(cr);
}
} // namespace

void PaintCaveEnemy(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::CaveThrower:
        PaintThrower(cr, frame);
        break;
    case ArtLook::CaveCannonHead:
        PaintCannonHead(cr, frame);
        break;
    case ArtLook::CaveCannonParts:
        PaintCannonParts(cr, frame);
        break;
    case ArtLook::CaveLauncher:
        PaintLauncher(cr, frame);
        break;
    case ArtLook::CaveFlamer:
        PaintFlamer(cr, frame);
        break;
    case ArtLook::CaveScanner:
        PaintScanner(cr, frame);
        break;
    case ArtLook::CaveOrbiter:
        PaintOrbiter(cr, frame);
        break;
    default:
        PaintFighter(cr, frame);
        break;
    }
}
} // namespace tools
