// The Underground Monster, a tracked digging machine of riveted, rusted iron plate with
// molten orange light glowing through its vents. Every piece is centred on the point the
// game turns it about: the body and its tracks on the machine's centre (the wheels sit
// where the game draws them, the ground line 90 pixels below), the drill, the laser gun
// and the rocket launcher on their mounting points, each reaching to the right as far
// as its hit box does.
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

const Rgba kIron = Rgba::Hex(0x5C5048);
const Rgba kRust = Rgba::Hex(0x9A4A24);
const Rgba kDark = Rgba::Hex(0x2A221E);
const Rgba kMolten = Rgba::Hex(0xFF7A1A);
const Rgba kSteel = Rgba::Hex(0xA8A098);

// A plate of rusted iron on the current path, lit from the top left, with rust blotches
// where the noise is high; the path is kept for the caller's outline.
void FillPlate(cairo_t* cr, double x, double y, double w, double h, uint64_t seed)
{
    SetLinear(cr, x, y, x + w * 0.4, y + h,
              {{0.0, kIron.Shade(0.3)}, {0.55, kIron}, {1.0, kIron.Shade(-0.45)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (double py = y; py < y + h; py += 3.0)
        for (double px = x; px < x + w; px += 3.0)
        {
            const double n = FractalNoise(px / 14.0, py / 14.0, seed, 3);
            if (n > 0.55)
            {
                cairo_rectangle(cr, px, py, 3.0, 3.0);
                SetColour(cr, kRust.WithAlpha((n - 0.55) * 1.6));
                cairo_fill(cr);
            }
        }
    cairo_restore(cr);
}

void Outline(cairo_t* cr, double width)
{
    SetColour(cr, kDark);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Rivet(cairo_t* cr, double x, double y)
{
    cairo_arc(cr, x, y, 1.8, 0.0, 2.0 * kPi);
    SetColour(cr, kSteel.Shade(0.2));
    cairo_fill(cr);
    cairo_arc(cr, x + 0.6, y + 0.6, 1.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDark.WithAlpha(0.7));
    cairo_fill(cr);
}

// A vent glowing with the furnace inside.
void Vent(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRectPath(cr, x, y, w, h, 2.0);
    SetColour(cr, kDark);
    cairo_fill(cr);
    for (double sx = x + 2.0; sx + 2.0 < x + w; sx += 5.0)
    {
        cairo_rectangle(cr, sx, y + 2.0, 2.5, h - 4.0);
        SetLinear(cr, 0.0, y, 0.0, y + h, {{0.0, kMolten.Shade(0.4)}, {1.0, kMolten.Shade(-0.3)}});
        cairo_fill(cr);
    }
    GlowEllipse(cr, x + w / 2.0, y + h / 2.0, w * 0.8, h * 1.2, kMolten.WithAlpha(0.35));
}

// The hull: a sloped furnace body over the track frame, the gun mount on its roof and
// the drill's collar at its front (right).
void PaintBody(cairo_t* cr, const FrameInfo& frame)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    cairo_translate(cr, cx, cy);
    // The track frame the wheels hang from.
    PolygonPath(cr, {{-100.0, 20.0}, {96.0, 20.0}, {104.0, 44.0}, {-104.0, 52.0}});
    FillPlate(cr, -104.0, 20.0, 208.0, 32.0, frame.seed);
    Outline(cr, 2.0);
    // The furnace body, sloping to the front.
    PolygonPath(cr,
                {{-92.0, 22.0}, {-84.0, -70.0}, {-20.0, -96.0}, {40.0, -92.0}, {86.0, -44.0}, {98.0, 22.0}});
    FillPlate(cr, -92.0, -96.0, 190.0, 118.0, frame.seed + 1);
    Outline(cr, 2.5);
    // Seams of the plates, with their rivets.
    cairo_set_line_width(cr, 1.2);
    for (const double seam : {-50.0, 0.0, 50.0})
    {
        cairo_move_to(cr, seam, -90.0 + std::fabs(seam) * 0.2);
        cairo_line_to(cr, seam + 4.0, 20.0);
        SetColour(cr, kDark.WithAlpha(0.7));
        cairo_stroke(cr);
        for (double ry = -80.0 + std::fabs(seam) * 0.2; ry < 16.0; ry += 12.0)
            Rivet(cr, seam + 4.0 + (ry - 20.0) * 0.036 + 4.0, ry);
    }
    // The roof mount of the laser gun and the launcher's cradle.
    RoundedRectPath(cr, -40.0, -108.0, 36.0, 16.0, 4.0);
    FillPlate(cr, -40.0, -108.0, 36.0, 16.0, frame.seed + 2);
    Outline(cr, 1.5);
    cairo_arc(cr, -17.0, -24.0, 20.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDark.WithAlpha(0.6));
    cairo_fill(cr);
    // The furnace vents and the driver's slit.
    Vent(cr, -78.0, -40.0, 34.0, 14.0);
    Vent(cr, 20.0, 0.0, 40.0, 12.0);
    PolygonPath(cr, {{34.0, -70.0}, {62.0, -52.0}, {56.0, -44.0}, {30.0, -60.0}});
    SetColour(cr, kMolten);
    cairo_fill(cr);
    Glow(cr, 46.0, -56.0, 20.0, kMolten.WithAlpha(0.45));
    // The exhaust stacks at the back, smoking hot at their mouths.
    for (const double sx : {-74.0, -60.0})
    {
        cairo_rectangle(cr, sx, -96.0, 8.0, 24.0);
        SetLinear(cr, sx, 0.0, sx + 8.0, 0.0, {{0.0, kRust.Shade(0.3)}, {1.0, kRust.Shade(-0.4)}});
        cairo_fill_preserve(cr);
        Outline(cr, 1.0);
        Glow(cr, sx + 4.0, -96.0, 7.0, kMolten.WithAlpha(0.6));
    }
    // The drill's collar at the front.
    cairo_arc(cr, 116.0, -9.0, 16.0, 0.0, 2.0 * kPi);
    FillPlate(cr, 100.0, -25.0, 32.0, 32.0, frame.seed + 3);
    Outline(cr, 2.0);
}

// The track loop about the wheels, its treads moving back over the frames of the loop.
void PaintTracks(cairo_t* cr, const FrameInfo& frame)
{
    cairo_translate(cr, frame.Width() / 2.0, frame.Height() / 2.0);
    const double left = -104.0;
    const double right = 70.0;
    const double top = 22.0;
    const double bottom = 88.0;
    const double r = (bottom - top) / 2.0;
    // The band: its straight runs and the turns about both ends.
    cairo_new_path(cr);
    cairo_arc(cr, right, top + r, r, -kPi / 2.0, kPi / 2.0);
    cairo_arc(cr, left + r, top + r, r, kPi / 2.0, 3.0 * kPi / 2.0);
    cairo_close_path(cr);
    SetColour(cr, kDark.Shade(0.1));
    cairo_set_line_width(cr, 9.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, kRust.Shade(-0.35));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    // The treads along the band, spaced 12 pixels and shifted by the loop's phase.
    const double straight = right - (left + r);
    const double perimeter = 2.0 * straight + 2.0 * kPi * r;
    const double spacing = 12.0;
    const double shift = frame.phase * spacing;
    for (double s = shift; s < perimeter; s += spacing)
    {
        double x = 0.0;
        double y = 0.0;
        double angle = 0.0;
        if (s < straight)
        {
            x = right - s;
            y = top;
        }
        else if (s < straight + kPi * r)
        {
            angle = (s - straight) / r;
            x = left + r - std::sin(angle) * r;
            y = top + r - std::cos(angle) * r;
        }
        else if (s < 2.0 * straight + kPi * r)
        {
            x = left + r + (s - straight - kPi * r);
            y = bottom;
            angle = kPi;
        }
        else
        {
            angle = kPi + (s - 2.0 * straight - kPi * r) / r;
            x = right - std::sin(angle) * r;
            y = top + r - std::cos(angle) * r;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -angle);
        cairo_rectangle(cr, -2.5, -5.0, 5.0, 10.0);
        SetColour(cr, kSteel.Shade(-0.25));
        cairo_fill_preserve(cr);
        SetColour(cr, kDark);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A wheel of the track: a rusted rim, spokes and a hot hub; the game turns it.
void PaintWheel(cairo_t* cr, const FrameInfo& frame)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    const double r = std::min(cx, cy) - 1.0;
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.2,
              {{0.0, kIron.Shade(0.3)}, {1.0, kIron.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.12));
    cairo_set_line_width(cr, std::max(1.0, r * 0.14));
    for (int i = 0; i < 5; ++i)
    {
        const double a = i * 2.0 * kPi / 5.0;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
    }
    SetColour(cr, kRust.Shade(-0.2));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0.0, 2.0 * kPi);
    SetColour(cr, kDark.WithAlpha(0.6));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.22, 0.0, 2.0 * kPi);
    SetColour(cr, kMolten.Shade(-0.2));
    cairo_fill(cr);
}

// The drill: a fluted cone of bright steel from its collar (8 pixels left of the mount)
// to the tip 225 pixels right, 59 up to 9 below the mount; the flutes wind along it over
// the frames of the spinning animation.
void PaintDrill(cairo_t* cr, const FrameInfo& frame)
{
    cairo_translate(cr, frame.Width() / 2.0, frame.Height() / 2.0);
    const double base = -8.0;
    const double tip = 225.0;
    const double top = -59.0;
    const double bottom = 9.0;
    const double axis = (top + bottom) / 2.0;
    PolygonPath(cr, {{base, top}, {tip, axis}, {base, bottom}});
    SetLinear(cr, 0.0, top, 0.0, bottom,
              {{0.0, kSteel.Shade(0.5)}, {0.35, kSteel}, {0.8, kSteel.Shade(-0.45)}, {1.0, kDark}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The flutes: slanted grooves whose places move with the spin.
    cairo_set_line_width(cr, 4.0);
    const double pitch = 26.0;
    for (double fx = base - pitch + frame.phase * pitch; fx < tip; fx += pitch)
    {
        cairo_move_to(cr, fx, top);
        cairo_line_to(cr, fx + 18.0, bottom);
    }
    SetColour(cr, kDark.WithAlpha(0.55));
    cairo_stroke(cr);
    cairo_restore(cr);
    Outline(cr, 2.0);
    // The collar ring, scorched orange where it turns.
    cairo_rectangle(cr, base, top - 2.0, 12.0, bottom - top + 4.0);
    SetLinear(cr, 0.0, top, 0.0, bottom, {{0.0, kRust.Shade(0.3)}, {1.0, kRust.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    Glow(cr, base + 6.0, axis, 10.0, kMolten.WithAlpha(0.4));
}

// The laser gun: a breech block on its pivot with a long barrel to the right, its
// emitter glowing at the muzzle 69 pixels out.
void PaintLaserGun(cairo_t* cr, const FrameInfo& frame)
{
    cairo_translate(cr, frame.Width() / 2.0, frame.Height() / 2.0);
    RoundedRectPath(cr, -22.0, -13.0, 40.0, 26.0, 5.0);
    FillPlate(cr, -22.0, -13.0, 40.0, 26.0, frame.seed);
    Outline(cr, 1.5);
    cairo_rectangle(cr, 18.0, -5.0, 48.0, 10.0);
    SetLinear(cr, 0.0, -5.0, 0.0, 5.0, {{0.0, kSteel.Shade(0.4)}, {1.0, kSteel.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    for (const double bx : {28.0, 42.0, 56.0})
    {
        cairo_rectangle(cr, bx, -7.0, 3.0, 14.0);
        SetColour(cr, kRust);
        cairo_fill(cr);
    }
    cairo_arc(cr, 66.0, 0.0, 3.0, 0.0, 2.0 * kPi);
    SetColour(cr, kMolten.Shade(0.5));
    cairo_fill(cr);
    Glow(cr, 66.0, 0.0, 8.0, kMolten.WithAlpha(0.6));
    cairo_arc(cr, 0.0, 0.0, 5.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDark);
    cairo_fill(cr);
}

// The rocket launcher: a box of four tubes on its pivot, the tubes' mouths at the right,
// 55 pixels left to 47 right, 18 up to 19 down.
void PaintLauncher(cairo_t* cr, const FrameInfo& frame)
{
    cairo_translate(cr, frame.Width() / 2.0, frame.Height() / 2.0);
    RoundedRectPath(cr, -55.0, -18.0, 102.0, 37.0, 4.0);
    FillPlate(cr, -55.0, -18.0, 102.0, 37.0, frame.seed);
    Outline(cr, 2.0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
        {
            const double ty = -12.0 + row * 16.0;
            cairo_rectangle(cr, 8.0, ty, 37.0, 10.0);
            SetColour(cr, kDark.Shade(0.15));
            cairo_fill(cr);
            cairo_arc(cr, 42.0, ty + 5.0, 4.0, 0.0, 2.0 * kPi);
            SetColour(cr, column == 0 ? kMolten.Shade(-0.4) : kDark);
            cairo_fill(cr);
        }
    // Hazard stripes along the back.
    cairo_save(cr);
    cairo_rectangle(cr, -50.0, -14.0, 24.0, 29.0);
    cairo_clip(cr);
    cairo_set_line_width(cr, 4.0);
    for (double s = -80.0; s < 0.0; s += 9.0)
    {
        cairo_move_to(cr, s, 20.0);
        cairo_line_to(cr, s + 34.0, -20.0);
    }
    SetColour(cr, kMolten.Shade(-0.15).WithAlpha(0.85));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_arc(cr, 0.0, 0.0, 5.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDark);
    cairo_fill(cr);
}
} // namespace

void PaintUnMonsterPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::CaveMonsterBody:
        PaintBody(cr, frame);
        break;
    case ArtLook::CaveMonsterTracks:
        PaintTracks(cr, frame);
        break;
    case ArtLook::CaveMonsterWheel:
        PaintWheel(cr, frame);
        break;
    case ArtLook::CaveMonsterDrill:
        PaintDrill(cr, frame);
        break;
    case ArtLook::CaveMonsterLaserGun:
        PaintLaserGun(cr, frame);
        break;
    case ArtLook::CaveMonsterLauncher:
        PaintLauncher(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
