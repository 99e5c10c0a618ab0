// The floating monster at the end of the Space world, in Space's steel, cyan light and
// deep blue. The game turns every one of its pictures a quarter turn further than the
// monster's heading, so each part is painted in the monster's own frame facing down
// (across u to the right, forward v down the screen) and turned into the picture: the
// picture's x runs against v and its y along u. The body reaches 180 pixels behind its
// centre and 89 ahead, the head's jaw 75 ahead of its centre, the left turbine 71 across
// to its right (the right one and the wreck 71 to its left); a segment's and the hand's
// forward is the way along the tentacle to the claw.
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

const Rgba kSteel = Rgba::Hex(0x8C98A8);
const Rgba kPlate = Rgba::Hex(0x50607A);
const Rgba kCyan = Rgba::Hex(0x40E0FF);
const Rgba kDeepBlue = Rgba::Hex(0x142448);

// Paints in the monster's frame from here on: (u, v) about the picture's centre.
void EnterMonsterFrame(cairo_t* cr, const FrameInfo& frame)
{
    cairo_matrix_t turned;
    cairo_matrix_init(&turned, 0.0, 1.0, -1.0, 0.0, frame.Width() / 2.0, frame.Height() / 2.0);
    cairo_transform(cr, &turned);
}

// Steel lit from the upper left of the screen, edged in deep blue.
void FillSteel(cairo_t* cr, double u0, double v0, double u1, double v1, const Rgba& base)
{
    SetLinear(cr, u0, v0, u1, v1, {{0.0, base.Shade(0.4)}, {0.5, base}, {1.0, base.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    SetColour(cr, kDeepBlue.WithAlpha(0.95));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Light(cairo_t* cr, double u, double v, double r)
{
    Glow(cr, u, v, r * 3.0, kCyan.WithAlpha(0.5));
    cairo_new_path(cr);
    cairo_arc(cr, u, v, r, 0.0, 2.0 * kPi);
    SetRadial(cr, u, v, 0.0, r, {{0.0, Rgba::Hex(0xE8FFFF)}, {1.0, kCyan}});
    cairo_fill(cr);
}

void Rivets(cairo_t* cr, double u0, double v0, double u1, double v1, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.5;
        cairo_new_path(cr);
        cairo_arc(cr, u0 + (u1 - u0) * t, v0 + (v1 - v0) * t, 1.4, 0.0, 2.0 * kPi);
        SetColour(cr, kSteel.Shade(0.55));
        cairo_fill(cr);
    }
}

// Dark jagged splits with a glint of cyan in them, from (u, v) outwards.
void Cracks(cairo_t* cr, double u, double v, double size, uint64_t seed)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        SetColour(cr, pass == 0 ? Rgba{0.02, 0.03, 0.08, 0.9} : kCyan.WithAlpha(0.35));
        cairo_set_line_width(cr, pass == 0 ? 2.0 : 0.8);
        for (int i = 0; i < 6; ++i)
        {
            double a = 2.0 * kPi * (i + FractalNoise(i * 1.3, 0.7, seed, 1)) / 6.0;
            double pu = u;
            double pv = v;
            cairo_move_to(cr, pu, pv);
            for (int j = 0; j < 4; ++j)
            {
                a += (FractalNoise(i, j * 1.1, seed + 5, 1) - 0.5) * 1.3;
                pu += std::cos(a) * size * 0.25;
                pv += std::sin(a) * size * 0.25;
                cairo_line_to(cr, pu, pv);
            }
            cairo_stroke(cr);
        }
    }
}

// The long armoured body: a tail of overlapping plates behind, the hull with the two
// arm sockets ahead and a ring of cyan lights round its core.
void PaintBody(cairo_t* cr, const FrameInfo& frame, bool cracked)
{
    EnterMonsterFrame(cr, frame);
    if (!cracked)
    {
        // The tail: plates narrowing backwards.
        for (int i = 7; i >= 0; --i)
        {
            const double v = -40.0 - i * 18.0;
            const double half = 30.0 - i * 2.6;
            cairo_new_path(cr);
            cairo_move_to(cr, -half, v + 16.0);
            cairo_curve_to(cr, -half, v - 6.0, half, v - 6.0, half, v + 16.0);
            cairo_line_to(cr, half * 0.6, v + 22.0);
            cairo_line_to(cr, -half * 0.6, v + 22.0);
            cairo_close_path(cr);
            FillSteel(cr, -half, v - 6.0, half, v + 22.0, i % 2 == 0 ? kSteel : kPlate);
            Light(cr, 0.0, v + 6.0, 1.6);
        }
        // The hull.
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, -60.0);
        cairo_curve_to(cr, 44.0, -50.0, 40.0, 60.0, 14.0, 88.0);
        cairo_line_to(cr, -14.0, 88.0);
        cairo_curve_to(cr, -40.0, 60.0, -44.0, -50.0, 0.0, -60.0);
        cairo_close_path(cr);
        FillSteel(cr, -40.0, -60.0, 40.0, 88.0, kSteel);
        // Deep-blue armour panels either side of the spine.
        for (int side = -1; side <= 1; side += 2)
        {
            RoundedRectPath(cr, side < 0 ? -30.0 : 8.0, -30.0, 22.0, 70.0, 5.0);
            SetColour(cr, kDeepBlue.WithAlpha(0.7));
            cairo_fill_preserve(cr);
            SetColour(cr, kPlate.Shade(0.3));
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            Rivets(cr, side * 19.0, -26.0, side * 19.0, 36.0, 6);
        }
        // The core with its ring of lights, and the arm sockets ahead of it.
        cairo_new_path(cr);
        cairo_arc(cr, 0.0, 10.0, 13.0, 0.0, 2.0 * kPi);
        SetRadial(cr, 0.0, 10.0, 2.0, 13.0, {{0.0, Rgba::Hex(0xE8FFFF)}, {0.5, kCyan}, {1.0, kDeepBlue}});
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i)
            Light(cr, 20.0 * std::cos(i * kPi / 4.0), 10.0 + 20.0 * std::sin(i * kPi / 4.0), 1.8);
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_new_path(cr);
            cairo_arc(cr, side * 10.0, 62.0, 9.0, 0.0, 2.0 * kPi);
            FillSteel(cr, side * 10.0 - 9.0, 53.0, side * 10.0 + 9.0, 71.0, kPlate);
        }
        return;
    }
    // The crack overlay of the hull, on nothing else.
    Cracks(cr, 0.0, 10.0, 70.0, frame.seed);
    Cracks(cr, 0.0, -100.0, 50.0, frame.seed + 3);
}

// The head ahead of its centre: a steel skull with a horn crest, two cyan eyes and the
// jaw round the gun mouth at the front.
void PaintHead(cairo_t* cr, const FrameInfo& frame, bool cracked)
{
    EnterMonsterFrame(cr, frame);
    cairo_new_path(cr);
    cairo_move_to(cr, -46.0, 8.0);
    cairo_curve_to(cr, -50.0, -14.0, 50.0, -14.0, 46.0, 8.0);
    cairo_curve_to(cr, 48.0, 44.0, 24.0, 74.0, 0.0, 76.0);
    cairo_curve_to(cr, -24.0, 74.0, -48.0, 44.0, -46.0, 8.0);
    cairo_close_path(cr);
    FillSteel(cr, -48.0, -14.0, 48.0, 76.0, cracked ? kPlate.Shade(-0.35) : kSteel);
    // The horns sweeping back.
    for (int side = -1; side <= 1; side += 2)
    {
        PolygonPath(cr, {{side * 30.0, 6.0}, {side * 58.0, -22.0}, {side * 40.0, 16.0}});
        FillSteel(cr, side * 30.0, -22.0, side * 58.0, 16.0, kPlate);
    }
    // The jaw and its gun mouth.
    RoundedRectPath(cr, -20.0, 48.0, 40.0, 22.0, 6.0);
    SetColour(cr, kDeepBlue);
    cairo_fill(cr);
    if (!cracked)
    {
        Glow(cr, 0.0, 62.0, 14.0, kCyan.WithAlpha(0.7));
        Light(cr, -20.0, 26.0, 4.5);
        Light(cr, 20.0, 26.0, 4.5);
        return;
    }
    for (const double u : {-20.0, 20.0})
    {
        cairo_new_path(cr);
        cairo_arc(cr, u, 26.0, 4.5, 0.0, 2.0 * kPi);
        SetColour(cr, Rgba{0.05, 0.05, 0.08, 1.0});
        cairo_fill(cr);
    }
    Cracks(cr, 0.0, 30.0, 60.0, frame.seed);
}

// A horn snapped off the head.
void PaintHornCrack(cairo_t* cr, const FrameInfo& frame)
{
    EnterMonsterFrame(cr, frame);
    PolygonPath(cr, {{-6.0, 14.0}, {18.0, -22.0}, {8.0, 18.0}, {2.0, 10.0}});
    FillSteel(cr, -6.0, -22.0, 18.0, 18.0, kPlate);
    Cracks(cr, 2.0, 10.0, 16.0, frame.seed);
}

// One link of a tentacle: an armoured ring round a cyan joint.
void PaintSegment(cairo_t* cr, const FrameInfo& frame)
{
    EnterMonsterFrame(cr, frame);
    const double r = std::min(frame.Width(), frame.Height()) * 0.42;
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, r, 0.0, 2.0 * kPi);
    FillSteel(cr, -r, -r, r, r, kSteel);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, r * 0.62, 0.0, 2.0 * kPi);
    SetColour(cr, kPlate);
    cairo_fill(cr);
    // A ridge across, the way the link bends.
    RoundedRectPath(cr, -r * 0.9, -r * 0.18, r * 1.8, r * 0.36, r * 0.15);
    SetColour(cr, kDeepBlue.WithAlpha(0.85));
    cairo_fill(cr);
    Light(cr, 0.0, 0.0, r * 0.22);
}

// The hand: a wrist ring with three claws reaching forward round the laser's lens.
void PaintHand(cairo_t* cr, const FrameInfo& frame)
{
    EnterMonsterFrame(cr, frame);
    const double unit = std::min(frame.Width(), frame.Height()) / 64.0;
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, -12.0 * unit, 12.0 * unit, 0.0, 2.0 * kPi);
    FillSteel(cr, -12.0 * unit, -24.0 * unit, 12.0 * unit, 0.0, kSteel);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, -12.0 * unit, 7.0 * unit, 0.0, 2.0 * kPi);
    SetColour(cr, kDeepBlue);
    cairo_fill(cr);
    for (int claw = -1; claw <= 1; ++claw)
    {
        const double root = claw * 9.0 * unit;
        const double tip = claw * 18.0 * unit;
        cairo_new_path(cr);
        cairo_move_to(cr, root - 4.0 * unit, -6.0 * unit);
        cairo_curve_to(cr, tip - 6.0 * unit, 8.0 * unit, tip - 2.0 * unit, 20.0 * unit, tip * 0.6,
                       30.0 * unit);
        cairo_curve_to(cr, tip + 2.0 * unit, 18.0 * unit, root + 5.0 * unit, 6.0 * unit, root + 4.0 * unit,
                       -6.0 * unit);
        cairo_close_path(cr);
        FillSteel(cr, root - 6.0 * unit, -6.0 * unit, root + 6.0 * unit, 30.0 * unit,
                  claw == 0 ? kPlate : kSteel);
    }
    Light(cr, 0.0, -12.0 * unit, 4.5 * unit);
}

// A rocket turbine reaching 71 pixels across from its centre (to the right, or to the
// left when mirrored): a drum with its fan and the launch tubes.
void PaintTurbine(cairo_t* cr, const FrameInfo& frame, bool toLeft, bool cracked)
{
    EnterMonsterFrame(cr, frame);
    if (toLeft)
        cairo_scale(cr, -1.0, 1.0);
    // The strut from the body and the drum.
    RoundedRectPath(cr, 0.0, -10.0, 24.0, 20.0, 4.0);
    FillSteel(cr, 0.0, -10.0, 24.0, 10.0, kPlate);
    RoundedRectPath(cr, 18.0, -34.0, 52.0, 78.0, 12.0);
    FillSteel(cr, 18.0, -34.0, 70.0, 44.0, cracked ? kPlate.Shade(-0.4) : kSteel);
    // The launch tubes behind and the fan ahead.
    for (int tube = 0; tube < 3; ++tube)
    {
        cairo_new_path(cr);
        cairo_arc(cr, 30.0 + tube * 14.0, -24.0, 5.0, 0.0, 2.0 * kPi);
        SetColour(cr, kDeepBlue);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 44.0, 14.0, 20.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDeepBlue);
    cairo_fill(cr);
    if (cracked)
    {
        Cracks(cr, 44.0, 10.0, 50.0, frame.seed);
        return;
    }
    for (int blade = 0; blade < 6; ++blade)
    {
        const double a = blade * kPi / 3.0;
        cairo_new_path(cr);
        cairo_move_to(cr, 44.0, 14.0);
        cairo_line_to(cr, 44.0 + 18.0 * std::cos(a), 14.0 + 18.0 * std::sin(a));
        cairo_line_to(cr, 44.0 + 18.0 * std::cos(a + 0.45), 14.0 + 18.0 * std::sin(a + 0.45));
        cairo_close_path(cr);
        SetColour(cr, kSteel.Shade(0.2));
        cairo_fill(cr);
    }
    Light(cr, 44.0, 14.0, 4.0);
    Rivets(cr, 22.0, -30.0, 22.0, 40.0, 6);
}
} // namespace

void PaintSpaceBossPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::SpaceBossBody:
        PaintBody(cr, frame, false);
        break;
    case ArtLook::SpaceBossBodyCracked:
        PaintBody(cr, frame, true);
        break;
    case ArtLook::SpaceBossHead:
        PaintHead(cr, frame, false);
        break;
    case ArtLook::SpaceBossHeadCracked:
        PaintHead(cr, frame, true);
        break;
    case ArtLook::SpaceBossHornCracked:
        PaintHornCrack(cr, frame);
        break;
    case ArtLook::SpaceBossSegment:
        PaintSegment(cr, frame);
        break;
    case ArtLook::SpaceBossHand:
        PaintHand(cr, frame);
        break;
    case ArtLook::SpaceBossTurbine:
        PaintTurbine(cr, frame, false, false);
        break;
    case ArtLook::SpaceBossTurbineMirrored:
        PaintTurbine(cr, frame, true, false);
        break;
    case ArtLook::SpaceBossTurbineCracked:
        PaintTurbine(cr, frame, true, true);
        break;
    default:
        break;
    }
}
} // namespace tools
