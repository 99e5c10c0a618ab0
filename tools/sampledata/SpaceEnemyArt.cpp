// The Space world's fixed installations and flyers, steel with cyan light on deep blue.
// The sweepers' sheets hold a head and a base where the game cuts them out: the base
// stands on the sheet's bottom edge (the wall), the head is a barrel pointing right from
// the pivot it turns about, which lies left of its rectangle. The launcher and the flamer
// are single pictures centred on their wall point with the wall below and their business
// end up. The flyers are drawn facing right and turned frame by frame, lit from the top
// left in every turn; their engines sit at the back, where the game adds the flames.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/UnitFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;

const Rgba kSteel = Rgba::Hex(0x8C98A8);
const Rgba kTrim = Rgba::Hex(0x50607A);
const Rgba kCyan = Rgba::Hex(0x40E0FF);
const Rgba kDeepBlue = Rgba::Hex(0x142448);
const Rgba kWhite{1.0, 1.0, 1.0, 1.0};

// Fills the path with brushed steel lit from the top left of the box, keeps the path.
void FillSteel(cairo_t* cr, double x, double y, double w, double h, const Rgba& base)
{
    SetLinear(cr, x, y, x + w * 0.6, y + h,
              {{0.0, base.Shade(0.55)}, {0.45, base}, {1.0, base.Shade(-0.55)}});
    cairo_fill_preserve(cr);
}

void Stroke(cairo_t* cr, double width, const Rgba& colour)
{
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void CyanLight(cairo_t* cr, double x, double y, double r)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, r, kCyan.WithAlpha(0.9));
    Glow(cr, x, y, r * 0.4, kWhite.WithAlpha(0.9));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A plinth standing on the bottom edge of the rectangle: a deep-blue footing, a steel
// housing with a rounded top and a strip of cyan lights across it.
void PaintPlinth(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRectPath(cr, x, y + h * 0.72, w, h * 0.28, h * 0.06);
    FillSteel(cr, x, y + h * 0.72, w, h * 0.28, kDeepBlue.Shade(0.15));
    Stroke(cr, 1.0, kDeepBlue.Shade(-0.5));
    const double inset = w * 0.12;
    cairo_new_path(cr);
    cairo_move_to(cr, x + inset, y + h * 0.74);
    cairo_line_to(cr, x + inset, y + h * 0.35);
    cairo_curve_to(cr, x + inset, y, x + w - inset, y, x + w - inset, y + h * 0.35);
    cairo_line_to(cr, x + w - inset, y + h * 0.74);
    cairo_close_path(cr);
    FillSteel(cr, x, y, w, h, kSteel);
    Stroke(cr, 1.0, kDeepBlue);
    const int lights = std::max(2, static_cast<int>(w / 14.0));
    for (int i = 0; i < lights; ++i)
        CyanLight(cr, x + inset + (w - 2.0 * inset) * (i + 0.5) / lights, y + h * 0.55,
                  std::max(1.5, h * 0.1));
}

// A barrel in the rectangle pointing right: a steel tube with trim rings, ending in a
// cyan lens (the laser) or a dark muzzle with cyan vents (the cannon).
void PaintBarrel(cairo_t* cr, double x, double y, double w, double h, bool lens)
{
    const double cy = y + h / 2.0;
    const double tube = h * (lens ? 0.7 : 0.5);
    RoundedRectPath(cr, x, cy - tube / 2.0, w * 0.92, tube, tube * 0.25);
    FillSteel(cr, x, cy - tube / 2.0, w, tube, kSteel);
    Stroke(cr, 1.0, kDeepBlue);
    // A wider housing at the pivot end.
    RoundedRectPath(cr, x, y, w * (lens ? 0.45 : 0.3), h, h * 0.2);
    FillSteel(cr, x, y, w * 0.45, h, kTrim);
    Stroke(cr, 1.0, kDeepBlue);
    for (const double at : {0.55, 0.72})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x + w * at, cy - tube / 2.0);
        cairo_line_to(cr, x + w * at, cy + tube / 2.0);
        Stroke(cr, 1.2, kTrim.Shade(-0.4));
    }
    if (lens)
    {
        CyanLight(cr, x + w * 0.92, cy, h * 0.45);
        return;
    }
    RoundedRectPath(cr, x + w * 0.86, cy - tube * 0.6, w * 0.14, tube * 1.2, 1.0);
    FillSteel(cr, x + w * 0.86, cy - tube, w * 0.14, tube * 2.0, kDeepBlue.Shade(0.2));
    Stroke(cr, 1.0, kDeepBlue.Shade(-0.5));
    CyanLight(cr, x + w * 0.2, cy, h * 0.25);
}

// The sweepers' sheets: the head rectangle and the base rectangle as the game cuts them.
void PaintSweeperSheet(cairo_t* cr, const FrameInfo& frame, bool laser)
{
    const double w = frame.Width();
    const double h = frame.Height();
    if (laser)
    {
        PaintBarrel(cr, 25.0, 5.0, 17.0, 21.0, true);
        PaintPlinth(cr, 0.0, 44.0, std::min(64.0, w), h - 44.0);
        return;
    }
    PaintBarrel(cr, 1.0, 6.0, 55.0, 17.0, false);
    PaintPlinth(cr, 0.0, 25.0, std::min(64.0, w), h - 25.0);
}

// The launcher: a wide base on the wall, a turret block above it and two launch tubes
// pointing out sideways at the level of the glow points.
void PaintLauncher(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double s = std::min(w, h) / 96.0;
    RoundedRectPath(cr, cx - 40.0 * s, cy - 6.0 * s, 80.0 * s, 12.0 * s, 3.0 * s);
    FillSteel(cr, cx - 40.0 * s, cy - 6.0 * s, 80.0 * s, 12.0 * s, kDeepBlue.Shade(0.15));
    Stroke(cr, 1.0, kDeepBlue.Shade(-0.5));
    PolygonPath(cr, {{cx - 26.0 * s, cy - 4.0 * s},
                     {cx - 20.0 * s, cy - 46.0 * s},
                     {cx + 20.0 * s, cy - 46.0 * s},
                     {cx + 26.0 * s, cy - 4.0 * s}});
    FillSteel(cr, cx - 26.0 * s, cy - 46.0 * s, 52.0 * s, 42.0 * s, kSteel);
    Stroke(cr, 1.0, kDeepBlue);
    // The tubes, their mouths where the nukes leave, 39 pixels up: 31 pixels out on the
    // left, 22 on the right (the game turns the picture half round).
    for (const double side : {-1.0, 1.0})
    {
        const double reach = side > 0.0 ? 22.0 : 31.0;
        const double x0 = side > 0.0 ? cx + 12.0 * s : cx - reach * s - 4.0 * s;
        const double x1 = side > 0.0 ? cx + reach * s + 4.0 * s : cx - 12.0 * s;
        RoundedRectPath(cr, x0, cy - 45.0 * s, x1 - x0, 12.0 * s, 3.0 * s);
        FillSteel(cr, x0, cy - 45.0 * s, x1 - x0, 12.0 * s, kTrim);
        Stroke(cr, 1.0, kDeepBlue);
        const double mouth = side > 0.0 ? x1 - 2.0 * s : x0 + 2.0 * s;
        cairo_new_path(cr);
        cairo_arc(cr, mouth, cy - 39.0 * s, 4.0 * s, 0.0, 2.0 * kPi);
        SetColour(cr, kDeepBlue.Shade(-0.4));
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i)
        CyanLight(cr, cx + (i - 1) * 12.0 * s, cy - 20.0 * s, 2.5 * s);
}

// The flamer: a squat steel block on the wall with a flared nozzle up, its throat
// glowing blue.
void PaintFlamerBody(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double s = std::min(w, h) / 64.0;
    RoundedRectPath(cr, cx - 28.0 * s, cy - 4.0 * s, 56.0 * s, 10.0 * s, 3.0 * s);
    FillSteel(cr, cx - 28.0 * s, cy - 4.0 * s, 56.0 * s, 10.0 * s, kDeepBlue.Shade(0.15));
    Stroke(cr, 1.0, kDeepBlue.Shade(-0.5));
    RoundedRectPath(cr, cx - 18.0 * s, cy - 20.0 * s, 36.0 * s, 18.0 * s, 5.0 * s);
    FillSteel(cr, cx - 18.0 * s, cy - 20.0 * s, 36.0 * s, 18.0 * s, kSteel);
    Stroke(cr, 1.0, kDeepBlue);
    PolygonPath(cr, {{cx - 7.0 * s, cy - 19.0 * s},
                     {cx - 12.0 * s, cy - 30.0 * s},
                     {cx + 12.0 * s, cy - 30.0 * s},
                     {cx + 7.0 * s, cy - 19.0 * s}});
    FillSteel(cr, cx - 12.0 * s, cy - 30.0 * s, 24.0 * s, 11.0 * s, kTrim);
    Stroke(cr, 1.0, kDeepBlue);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    GlowEllipse(cr, cx, cy - 29.0 * s, 10.0 * s, 3.0 * s, Rgba::Hex(0x2194FF, 0.9));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    CyanLight(cr, cx - 10.0 * s, cy - 11.0 * s, 2.0 * s);
    CyanLight(cr, cx + 10.0 * s, cy - 11.0 * s, 2.0 * s);
}

// Fills a path built in the unit frame with steel lit from the screen's top left.
void FillUnit(cairo_t* cr, const Unit& f, const Rgba& base)
{
    Unit::Leave(cr);
    SetLinear(cr, f.cx - f.radius, f.cy - f.radius, f.cx + f.radius, f.cy + f.radius,
              {{0.0, base.Shade(0.55)}, {0.45, base}, {1.0, base.Shade(-0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, std::max(0.8, f.radius * 0.04), kDeepBlue.Shade(-0.4));
}

void LightAt(cairo_t* cr, const Unit& f, double u, double v, double r, const Rgba& colour)
{
    double x = 0.0;
    double y = 0.0;
    f.ToPicture(u, v, x, y);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, r * f.radius, colour.WithAlpha(0.9));
    Glow(cr, x, y, r * 0.4 * f.radius, kWhite.WithAlpha(0.9));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void EngineBlocks(cairo_t* cr, const Unit& f, double spread)
{
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        RoundedRectPath(cr, -0.95, side * spread - 0.12, 0.4, 0.24, 0.06);
        FillUnit(cr, f, kTrim);
    }
}

// The fighter: a steel arrowhead with swept wings and a cyan canopy.
void PaintSpaceFighter(cairo_t* cr, const Unit& f)
{
    f.Enter(cr);
    PolygonPath(
        cr,
        {{0.95, 0.0}, {-0.2, 0.9}, {-0.7, 0.85}, {-0.45, 0.2}, {-0.45, -0.2}, {-0.7, -0.85}, {-0.2, -0.9}});
    FillUnit(cr, f, kSteel);
    EngineBlocks(cr, f, 0.35);
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.2, 0.0);
    cairo_scale(cr, 0.3, 0.13);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    FillUnit(cr, f, kDeepBlue.Shade(0.3));
    LightAt(cr, f, 0.25, 0.0, 0.14, kCyan);
    LightAt(cr, f, -0.35, 0.82, 0.08, kCyan);
    LightAt(cr, f, -0.35, -0.82, 0.08, kCyan);
}

// The scanner: a round dish hull ringed with sensor lights and a forward antenna.
void PaintSpaceScanner(cairo_t* cr, const Unit& f)
{
    EngineBlocks(cr, f, 0.2);
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 0.72, 0.0, 2.0 * kPi);
    FillUnit(cr, f, kSteel);
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 0.42, 0.0, 2.0 * kPi);
    FillUnit(cr, f, kDeepBlue.Shade(0.2));
    f.Enter(cr);
    PolygonPath(cr, {{0.6, -0.06}, {0.98, 0.0}, {0.6, 0.06}});
    FillUnit(cr, f, kTrim);
    for (int i = 0; i < 8; ++i)
    {
        const double a = 2.0 * kPi * i / 8.0;
        LightAt(cr, f, 0.58 * std::cos(a), 0.58 * std::sin(a), 0.07, kCyan);
    }
    LightAt(cr, f, 0.0, 0.0, 0.3, kCyan);
}

// The orbiter: a fat pod between two ring-shaped side hulls, a cannon in its nose.
void PaintSpaceOrbiter(cairo_t* cr, const Unit& f)
{
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, -0.1, side * 0.6);
        cairo_scale(cr, 0.55, 0.28);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        FillUnit(cr, f, kTrim.Shade(0.2));
    }
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 0.8, 0.42);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    FillUnit(cr, f, kSteel);
    f.Enter(cr);
    RoundedRectPath(cr, 0.6, -0.09, 0.38, 0.18, 0.04);
    FillUnit(cr, f, kDeepBlue.Shade(0.3));
    LightAt(cr, f, 0.1, 0.0, 0.2, Rgba::Hex(0xF7FE32));
    LightAt(cr, f, -0.1, 0.6, 0.1, kCyan);
    LightAt(cr, f, -0.1, -0.6, 0.1, kCyan);
}

// The mines ship: a broad hauler with a mine bay open at its back and green lamps.
void PaintSpaceMinesShip(cairo_t* cr, const Unit& f)
{
    f.Enter(cr);
    PolygonPath(cr, {{0.85, -0.3}, {0.85, 0.3}, {0.3, 0.75}, {-0.8, 0.75}, {-0.8, -0.75}, {0.3, -0.75}});
    FillUnit(cr, f, kSteel.Shade(-0.1));
    f.Enter(cr);
    RoundedRectPath(cr, -0.75, -0.35, 0.55, 0.7, 0.08);
    FillUnit(cr, f, kDeepBlue.Shade(0.1));
    for (const double v : {-0.18, 0.18})
        LightAt(cr, f, -0.48, v, 0.12, Rgba::Hex(0x15FF09));
    f.Enter(cr);
    RoundedRectPath(cr, 0.2, -0.22, 0.5, 0.44, 0.1);
    FillUnit(cr, f, kTrim);
    LightAt(cr, f, 0.5, 0.0, 0.12, kCyan);
    LightAt(cr, f, 0.1, 0.7, 0.07, Rgba::Hex(0x15FF09));
    LightAt(cr, f, 0.1, -0.7, 0.07, Rgba::Hex(0x15FF09));
}
} // namespace

void PaintSpaceEnemy(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Unit unit{w / 2.0, h / 2.0, std::min(w, h) / 2.0 * 0.94, frame.turn};
    switch (frame.entry.look)
    {
    case ArtLook::SpaceSecurityLaser:
        PaintSweeperSheet(cr, frame, true);
        break;
    case ArtLook::SpaceRotatingCannon:
        PaintSweeperSheet(cr, frame, false);
        break;
    case ArtLook::SpaceRocketLauncher:
        PaintLauncher(cr, frame);
        break;
    case ArtLook::SpaceFlamer:
        PaintFlamerBody(cr, frame);
        break;
    case ArtLook::SpaceFighter:
        PaintSpaceFighter(cr, unit);
        break;
    case ArtLook::SpaceScanner:
        PaintSpaceScanner(cr, unit);
        break;
    case ArtLook::SpaceOrbiter:
        PaintSpaceOrbiter(cr, unit);
        break;
    default:
        PaintSpaceMinesShip(cr, unit);
        break;
    }
}
} // namespace tools
