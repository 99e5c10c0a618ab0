// The Egyptian world's turrets, flying ships and jumper, in sandstone, gold and
// turquoise. The ships are drawn facing right and turned counter-clockwise frame by
// frame, lit from the top left whatever their heading. The ground pieces face up the
// picture (the game turns them by half a turn more than their heading): the photon
// turret's dome opening over its frames, the rocket launcher's tube, the flamer's bowl
// heating from cold stone to white heat, the flame it throws (a one-pass tongue that
// grows over its first 16 frames and dies away in its last five) and the jumper, a
// scarab crouching deeper over its first 20 frames and stretching into its leap after.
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

const Rgba kSandstone = Rgba::Hex(0xC8A46A);
const Rgba kGold = Rgba::Hex(0xE6BE3C);
const Rgba kTurquoise = Rgba::Hex(0x30C8B4);
const Rgba kUmber = Rgba::Hex(0x5A4024);
const Rgba kLapis = Rgba::Hex(0x2850A0);
const Rgba kInk{0.12, 0.08, 0.04, 0.9};

// Fills the current path with base lit from the top left of the unit's box; keeps the path.
void FillLit(cairo_t* cr, const Unit& f, const Rgba& base)
{
    SetLinear(cr, f.cx - f.radius, f.cy - f.radius, f.cx + f.radius, f.cy + f.radius,
              {{0.0, base.Shade(0.5)}, {0.45, base}, {1.0, base.Shade(-0.55)}});
    cairo_fill_preserve(cr);
}

void Outline(cairo_t* cr, double width, const Rgba& colour = kInk)
{
    SetColour(cr, colour);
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

// A turquoise eye of Horus-like gem at (u, v) of the unit frame, r across.
void Gem(cairo_t* cr, const Unit& f, double u, double v, double r)
{
    f.Enter(cr);
    cairo_arc(cr, u, v, r, 0.0, 2.0 * kPi);
    Unit::Leave(cr);
    double x = 0.0;
    double y = 0.0;
    f.ToPicture(u, v, x, y);
    SetRadial(cr, x - r * f.radius * 0.3, y - r * f.radius * 0.3, 0.0, r * f.radius * 1.2,
              {{0.0, kTurquoise.Shade(0.6)}, {1.0, kTurquoise.Shade(-0.35)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(0.6, f.radius * 0.02), kGold.Shade(-0.3));
}

void EngineLight(cairo_t* cr, const Unit& f, double u, double v, double size, const Rgba& colour)
{
    double x = 0.0;
    double y = 0.0;
    f.ToPicture(u, v, x, y);
    AddedGlow(cr, x, y, size * f.radius, colour.WithAlpha(0.8));
    AddedGlow(cr, x, y, size * 0.4 * f.radius, Rgba{1.0, 1.0, 1.0, 0.85});
}

// The scanner: a slim scarab dart, gold wing blades folded back along a sandstone hull.
void PaintScanner(cairo_t* cr, const Unit& f, double line)
{
    EngineLight(cr, f, -0.82, -0.22, 0.22, Rgba::Hex(0xFFF2C0));
    EngineLight(cr, f, -0.82, 0.22, 0.22, Rgba::Hex(0xFFF2C0));
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        PolygonPath(cr,
                    {{0.35, side * 0.14}, {-0.55, side * 0.78}, {-0.72, side * 0.7}, {-0.38, side * 0.16}});
        Unit::Leave(cr);
        FillLit(cr, f, kGold);
        Outline(cr, line);
        f.Enter(cr);
        RoundedRectPath(cr, -0.82, side * 0.22 - 0.08, 0.4, 0.16, 0.06);
        Unit::Leave(cr);
        FillLit(cr, f, kUmber.Shade(0.2));
        Outline(cr, line);
    }
    f.Enter(cr);
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.34);
    cairo_arc(cr, 0.05, 0.0, 0.9, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    Unit::Leave(cr);
    FillLit(cr, f, kSandstone);
    Outline(cr, line);
    // Gold bands across the back, the eye at the nose.
    for (const double u : {-0.45, -0.25})
    {
        f.Enter(cr);
        cairo_rectangle(cr, u, -0.27, 0.07, 0.54);
        Unit::Leave(cr);
        SetColour(cr, kGold.Shade(-0.15));
        cairo_fill(cr);
    }
    Gem(cr, f, 0.55, 0.0, 0.13);
}

// The orbiter: a winged sun disc, a gold ring round a turquoise core, lapis wings.
void PaintOrbiter(cairo_t* cr, const Unit& f, double line)
{
    EngineLight(cr, f, -0.85, -0.18, 0.2, Rgba::Hex(0xF7FE32));
    EngineLight(cr, f, -0.85, 0.18, 0.2, Rgba::Hex(0xF7FE32));
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.1, side * 0.38);
        cairo_curve_to(cr, -0.1, side * 0.8, -0.45, side * 0.85, -0.68, side * 0.6);
        cairo_line_to(cr, -0.35, side * 0.4);
        cairo_close_path(cr);
        Unit::Leave(cr);
        FillLit(cr, f, kLapis.Shade(0.15));
        Outline(cr, line);
        // Feather lines in gold.
        for (int i = 0; i < 3; ++i)
        {
            f.Enter(cr);
            cairo_move_to(cr, -0.05 - i * 0.18, side * 0.48);
            cairo_line_to(cr, -0.25 - i * 0.18, side * (0.72 - i * 0.04));
            Unit::Leave(cr);
            Outline(cr, line, kGold);
        }
    }
    f.Enter(cr);
    cairo_arc(cr, 0.0, 0.0, 0.5, 0.0, 2.0 * kPi);
    Unit::Leave(cr);
    FillLit(cr, f, kGold);
    Outline(cr, line);
    f.Enter(cr);
    cairo_arc(cr, 0.0, 0.0, 0.36, 0.0, 2.0 * kPi);
    Unit::Leave(cr);
    FillLit(cr, f, kSandstone.Shade(-0.1));
    Outline(cr, line);
    Gem(cr, f, 0.05, 0.0, 0.22);
    // The tail the gun sits behind.
    f.Enter(cr);
    PolygonPath(cr, {{-0.45, -0.16}, {-0.86, -0.24}, {-0.86, 0.24}, {-0.45, 0.16}});
    Unit::Leave(cr);
    FillLit(cr, f, kUmber.Shade(0.25));
    Outline(cr, line);
}

// The fighter: a falcon with broad swept gold wings striped turquoise, a sandstone body
// and green engines.
void PaintEgFighter(cairo_t* cr, const Unit& f, double line)
{
    EngineLight(cr, f, -0.8, -0.1, 0.24, Rgba::Hex(0x15FF09));
    EngineLight(cr, f, -0.8, 0.1, 0.24, Rgba::Hex(0x15FF09));
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        PolygonPath(cr, {{0.3, side * 0.12},
                         {-0.15, side * 0.92},
                         {-0.4, side * 0.95},
                         {-0.35, side * 0.7},
                         {-0.55, side * 0.62},
                         {-0.45, side * 0.16}});
        Unit::Leave(cr);
        FillLit(cr, f, kGold);
        Outline(cr, line);
        for (int i = 0; i < 3; ++i)
        {
            const double t = 0.3 + i * 0.2;
            f.Enter(cr);
            cairo_move_to(cr, 0.25 - t * 0.45, side * (0.12 + t * 0.7));
            cairo_line_to(cr, -0.42 + i * 0.02, side * (0.2 + t * 0.5));
            Unit::Leave(cr);
            Outline(cr, line * 1.6, kTurquoise);
        }
    }
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.95, 0.0);
    cairo_curve_to(cr, 0.7, -0.16, 0.1, -0.2, -0.75, -0.14);
    cairo_line_to(cr, -0.75, 0.14);
    cairo_curve_to(cr, 0.1, 0.2, 0.7, 0.16, 0.95, 0.0);
    cairo_close_path(cr);
    Unit::Leave(cr);
    FillLit(cr, f, kSandstone);
    Outline(cr, line);
    Gem(cr, f, 0.45, 0.0, 0.1);
}

void PaintEgyptFlyer(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Unit f{w / 2.0, h / 2.0, std::min(w, h) / 2.0 * 0.94, frame.turn};
    const double line = std::max(0.8, f.radius * 0.03);
    switch (frame.entry.look)
    {
    case ArtLook::EgyptOrbiter:
        PaintOrbiter(cr, f, line);
        break;
    case ArtLook::EgyptFighter:
        PaintEgFighter(cr, f, line);
        break;
    default:
        PaintScanner(cr, f, line);
        break;
    }
}

// A round sandstone plinth with its gold rim, the mount of every ground piece.
void PaintPlinth(cairo_t* cr, double cx, double cy, double r, uint64_t seed)
{
    BlobPath(cr, cx, cy, r, 0.03, seed);
    SetRadial(cr, cx - r * 0.4, cy - r * 0.4, 0.0, r * 1.5,
              {{0.0, kSandstone.Shade(0.35)}, {0.6, kSandstone}, {1.0, kSandstone.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.06), kGold.Shade(-0.2));
    for (int i = 0; i < 8; ++i)
    {
        const double a = 2.0 * kPi * i / 8.0 + kPi / 8.0;
        cairo_arc(cr, cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82, r * 0.06, 0.0, 2.0 * kPi);
        SetColour(cr, kUmber);
        cairo_fill(cr);
    }
}

// The photon turret: two gold shells over the emitter slide apart as it opens, the
// barrel rising to the top of the picture and its core lighting up.
void PaintPhotonTurret(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const double open = frame.progress;
    PaintPlinth(cr, cx, cy, r * 0.72, frame.seed);

    // The barrel, its tip at the top when fully open.
    const double reach = r * (0.35 + 0.55 * open);
    RoundedRectPath(cr, cx - r * 0.1, cy - reach, r * 0.2, reach, r * 0.06);
    SetLinear(cr, cx - r * 0.1, 0.0, cx + r * 0.1, 0.0,
              {{0.0, kGold.Shade(0.4)}, {0.5, kGold}, {1.0, kGold.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(0.8, r * 0.03));
    cairo_rectangle(cr, cx - r * 0.12, cy - reach, r * 0.24, r * 0.08);
    SetColour(cr, kTurquoise);
    cairo_fill(cr);

    // The emitter under the shells.
    cairo_arc(cr, cx, cy, r * 0.34, 0.0, 2.0 * kPi);
    SetColour(cr, kUmber.Shade(-0.4));
    cairo_fill(cr);
    AddedGlow(cr, cx, cy, r * (0.2 + 0.3 * open), Rgba::Hex(0xB48CFF, 0.3 + 0.7 * open));
    AddedGlow(cr, cx, cy, r * 0.12 * (0.5 + open), Rgba{1.0, 1.0, 1.0, open});

    // The shells, parting sideways.
    const double gap = open * r * 0.34;
    for (const double side : {-1.0, 1.0})
    {
        cairo_save(cr);
        cairo_rectangle(cr, side < 0.0 ? 0.0 : cx + gap, 0.0, side < 0.0 ? cx - gap : w - cx - gap, h);
        cairo_clip(cr);
        cairo_arc(cr, cx + side * gap, cy, r * 0.4, 0.0, 2.0 * kPi);
        SetRadial(cr, cx + side * gap - r * 0.15, cy - r * 0.15, 0.0, r * 0.5,
                  {{0.0, kGold.Shade(0.45)}, {1.0, kGold.Shade(-0.35)}});
        cairo_fill_preserve(cr);
        Outline(cr, std::max(0.8, r * 0.03));
        cairo_arc(cr, cx + side * (gap + r * 0.2), cy, r * 0.07, 0.0, 2.0 * kPi);
        SetColour(cr, kTurquoise);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The rocket launcher: a squat sandstone block with a gold-banded tube pointing up and
// the rocket's nose showing at its mouth.
void PaintRocketLauncher(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    PaintPlinth(cr, cx, cy, r * 0.78, frame.seed);
    RoundedRectPath(cr, cx - r * 0.5, cy - r * 0.3, r, r * 0.8, r * 0.1);
    SetLinear(cr, cx - r * 0.5, 0.0, cx + r * 0.5, 0.0,
              {{0.0, kSandstone.Shade(0.3)}, {0.6, kSandstone}, {1.0, kSandstone.Shade(-0.45)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.04));
    // The tube.
    RoundedRectPath(cr, cx - r * 0.22, cy - r * 0.9, r * 0.44, r * 1.1, r * 0.08);
    SetLinear(cr, cx - r * 0.22, 0.0, cx + r * 0.22, 0.0,
              {{0.0, kUmber.Shade(0.4)}, {0.5, kUmber.Shade(0.1)}, {1.0, kUmber.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.04));
    for (const double y : {cy - r * 0.7, cy - r * 0.1})
    {
        cairo_rectangle(cr, cx - r * 0.24, y, r * 0.48, r * 0.1);
        SetColour(cr, kGold);
        cairo_fill(cr);
    }
    // The rocket's nose, red, in the mouth.
    PolygonPath(cr, {{cx - r * 0.14, cy - r * 0.8}, {cx, cy - r * 0.98}, {cx + r * 0.14, cy - r * 0.8}});
    SetColour(cr, Rgba::Hex(0xC83C28));
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0})
    {
        cairo_arc(cr, cx + side * r * 0.36, cy + r * 0.25, r * 0.08, 0.0, 2.0 * kPi);
        SetColour(cr, kTurquoise);
        cairo_fill(cr);
    }
}

// The flamer's body: a sandstone nozzle whose gold bowl at the top glows hotter frame by
// frame, from cold to white heat.
void PaintFlamerBody(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const double heat = frame.progress;
    PaintPlinth(cr, cx, cy, r * 0.7, frame.seed);
    PolygonPath(cr, {{cx - r * 0.3, cy + r * 0.3},
                     {cx - r * 0.18, cy - r * 0.62},
                     {cx + r * 0.18, cy - r * 0.62},
                     {cx + r * 0.3, cy + r * 0.3}});
    SetLinear(cr, cx - r * 0.3, 0.0, cx + r * 0.3, 0.0,
              {{0.0, kSandstone.Shade(0.3)}, {0.6, kSandstone}, {1.0, kSandstone.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.04));
    // The bowl.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.66);
    cairo_scale(cr, 1.0, 0.4);
    cairo_arc(cr, 0.0, 0.0, r * 0.32, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetColour(cr, kGold);
    cairo_fill_preserve(cr);
    Outline(cr, std::max(1.0, r * 0.04), kGold.Shade(-0.5));
    const Rgba hot = Rgba::Mix(Rgba::Hex(0x401808), Rgba::Hex(0xFFE8A0), heat);
    GlowEllipse(cr, cx, cy - r * 0.66, r * 0.24, r * 0.1, hot.WithAlpha(1.0));
    AddedGlow(cr, cx, cy - r * 0.66, r * (0.15 + 0.3 * heat), Rgba::Hex(0xFF9030, 0.8 * heat));
    // Turquoise glyph bands down the nozzle.
    for (int i = 0; i < 3; ++i)
    {
        const double y = cy - r * 0.4 + i * r * 0.22;
        cairo_rectangle(cr, cx - r * 0.16, y, r * 0.32, r * 0.06);
        SetColour(cr, kTurquoise.Shade(-0.1));
        cairo_fill(cr);
    }
}

// The flame: a tongue rising from the middle of the bottom edge, white at its root and
// orange at its ragged edge, growing over the first 16 frames and dying in the last five.
void PaintFlamerFire(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const int grow = 16;
    const int fade = std::max(frame.count - 5, grow);
    const double length = h * std::min(1.0, (frame.index + 1.0) / grow);
    const double alive = frame.index < fade
                             ? 1.0
                             : 1.0 - static_cast<double>(frame.index - fade + 1) / (frame.count - fade + 1);
    const double half = w * 0.45;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int layer = 0; layer < 3; ++layer)
    {
        const double scale = 1.0 - layer * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2.0 - half * scale, h);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
        {
            const double t = static_cast<double>(i) / steps;
            const double n = FractalNoise(t * 3.0, frame.index * 0.7 + layer, frame.seed, 2) - 0.5;
            cairo_line_to(cr, w / 2.0 - half * scale * (1.0 - t * 0.8) + n * w * 0.2, h - length * t * scale);
        }
        for (int i = steps; i >= 0; --i)
        {
            const double t = static_cast<double>(i) / steps;
            const double n = FractalNoise(t * 3.0 + 5.0, frame.index * 0.7 + layer, frame.seed, 2) - 0.5;
            cairo_line_to(cr, w / 2.0 + half * scale * (1.0 - t * 0.8) + n * w * 0.2, h - length * t * scale);
        }
        cairo_close_path(cr);
        const Rgba colour = layer == 0   ? Rgba::Hex(0xFF7A20)
                            : layer == 1 ? Rgba::Hex(0xFFC850)
                                         : Rgba::Hex(0xFFF8E0);
        SetLinear(cr, 0.0, h, 0.0, h - length,
                  {{0.0, colour.WithAlpha(0.9 * alive)},
                   {0.7, colour.WithAlpha(0.6 * alive)},
                   {1.0, colour.WithAlpha(0.0)}});
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The jumper: a scarab on four legs, its gold shell turquoise-eyed. Over the first 20
// frames it crouches lower; from there on its legs stretch under it and its wing cases
// lift for the leap.
void PaintJumper(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double r = std::min(w, h) / 2.0;
    const double crouch = std::min(frame.index, 20) / 20.0;
    const double leap = frame.index > 20 ? (frame.index - 20) / std::max(1.0, frame.count - 21.0) : 0.0;
    const double bodyY = h / 2.0 + r * (0.25 * crouch - 0.3 * leap);
    const double line = std::max(0.8, r * 0.05);

    // Legs: knees out, feet on the ground (or hanging under it in the leap).
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double side : {-1.0, 1.0})
        for (const double along : {-0.25, 0.25})
        {
            const double hipX = cx + side * r * 0.3;
            const double hipY = bodyY + along * r;
            const double kneeX = cx + side * r * (0.82 + 0.14 * crouch - 0.3 * leap);
            const double kneeY = hipY + r * (0.1 - 0.15 * crouch + 0.3 * leap);
            const double footX = cx + side * r * (0.94 - 0.4 * leap);
            const double footY = std::min(h - 1.0, hipY + r * (0.45 - 0.1 * crouch + 0.4 * leap));
            cairo_move_to(cr, hipX, hipY);
            cairo_line_to(cr, kneeX, kneeY);
            cairo_line_to(cr, footX, footY);
            Outline(cr, line * 2.4, kUmber.Shade(-0.3));
        }
    // Wing cases, lifting in the leap.
    for (const double side : {-1.0, 1.0})
    {
        cairo_save(cr);
        cairo_translate(cr, cx, bodyY - r * 0.2);
        cairo_rotate(cr, side * leap * 0.7);
        cairo_scale(cr, 0.3, 0.52);
        cairo_arc(cr, side * r * 0.55, r * 0.3, r, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        SetRadial(cr, cx - r * 0.3, bodyY - r * 0.4, 0.0, r * 1.1,
                  {{0.0, kGold.Shade(0.5)}, {0.6, kGold}, {1.0, kGold.Shade(-0.5)}});
        cairo_fill_preserve(cr);
        Outline(cr, line);
    }
    cairo_move_to(cr, cx, bodyY - r * 0.35);
    cairo_line_to(cr, cx, bodyY + r * 0.45);
    Outline(cr, line, kUmber);
    // The head with its eyes, towards the top.
    cairo_save(cr);
    cairo_translate(cr, cx, bodyY - r * 0.55);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0.0, 0.0, r * 0.26, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetColour(cr, kSandstone.Shade(-0.2));
    cairo_fill_preserve(cr);
    Outline(cr, line);
    for (const double side : {-1.0, 1.0})
    {
        cairo_arc(cr, cx + side * r * 0.12, bodyY - r * 0.6, r * 0.07, 0.0, 2.0 * kPi);
        SetColour(cr, kTurquoise.Shade(0.3));
        cairo_fill(cr);
    }
}
} // namespace

void PaintEgyptEnemy(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::EgyptScanner:
    case ArtLook::EgyptOrbiter:
    case ArtLook::EgyptFighter:
        PaintEgyptFlyer(cr, frame);
        break;
    case ArtLook::EgyptPhotonTurret:
        PaintPhotonTurret(cr, frame);
        break;
    case ArtLook::EgyptRocketLauncher:
        PaintRocketLauncher(cr, frame);
        break;
    case ArtLook::EgyptFlamer:
        PaintFlamerBody(cr, frame);
        break;
    case ArtLook::FlamerFire:
        PaintFlamerFire(cr, frame);
        break;
    default:
        PaintJumper(cr, frame);
        break;
    }
}
} // namespace tools
