// Craft: the player's fighter, enemy raiders, turrets, missiles and debris. Each is
// drawn facing right in a unit frame (the craft's radius is 1) and turned; the light
// stays fixed in screen space (from the top left), so every turn is lit alike.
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
// Draws one craft per call with cairo: PaintCraft derives a CraftFrame from the picture's size and
// the turn, then picks a painter by look. A painter builds a turned part between Enter and Leave
// and colours it afterwards in picture pixels, so shapes rotate while gradients and line widths do
// not. Parts go down from back to front, later ones hiding the joints of earlier ones. The current
// path is shared state: FillLitMetal keeps it and Outline uses it up. The blend operator is shared
// too, so code that switches to ADD puts OVER back before the next part.
constexpr double kPi = std::numbers::pi;

// The unit frame of a craft: centre of the picture, radius, turned.
struct CraftFrame
{
    // Centre and radius are in picture pixels; turn is in radians, and a positive value swings the
    // nose from right towards up.
    double cx;
    double cy;
    double radius;
    double turn;

    // Makes the unit frame current until Leave; paths built meanwhile stay in place.
    void Enter(cairo_t* cr) const
    {
        // Cairo transforms points as they are added, and the path is not part of the saved state,
        // so it survives the restore. Source colour, line width and operator are part of it: set
        // between Enter and Leave, they would be lost.
        cairo_save(cr);
        // These calls act on a point in reverse: it is scaled, turned, then moved to the centre.
        // Rotating before translating would swing the centre itself around the picture's corner.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -turn); // counter-clockwise on screen (y grows downwards)
        cairo_scale(cr, radius, radius);
    }
    // Must pair one to one with Enter, since it pops the state that Enter pushed.
    static void Leave(cairo_t* cr) { cairo_restore(cr); }

    // A point of the unit frame in picture pixels.
    void ToPicture(double u, double v, double& x, double& y) const
    {
        // Repeats Enter's transform by hand for glows and gradients, which are placed in pixels;
        // the two must stay in step. With turn = pi/2, c is 0 and s is -1, so the nose (1, 0)
        // lands at (cx, cy - radius), straight up.
        const double c = std::cos(-turn);
        const double s = std::sin(-turn);
        x = cx + radius * (u * c - v * s);
        y = cy + radius * (u * s + v * c);
    }
};

// Fills the path with a metal lit from the top left of the craft's box, keeps the path.
void FillLitMetal(cairo_t* cr, const CraftFrame& f, const Rgba& base)
{
    // The gradient runs corner to corner over the craft's whole box, not the part's, so the parts
    // share one light. Call it after Leave, or the light would turn with the craft. A base channel
    // of 0.2 becomes 0.64 at the lit end and 0.08 at the dark end.
    SetLinear(cr, f.cx - f.radius, f.cy - f.radius, f.cx + f.radius, f.cy + f.radius,
              {{0.0, base.Shade(0.55)}, {0.45, base}, {1.0, base.Shade(-0.6)}});
    cairo_fill_preserve(cr);
}

// Strokes the current path and clears it, so it comes last for a part. Call it after Leave: the
// width is in pixels and would otherwise be multiplied by the radius.
void Outline(cairo_t* cr, double width, const Rgba& colour)
{
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    // Round joins keep sharp tips, such as a nose or a spine, from growing long mitre spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Takes the position and size in unit-frame terms and converts both to pixels itself, so it must
// be called outside Enter and Leave.
void EngineGlow(cairo_t* cr, const CraftFrame& f, double u, double v, double size, const Rgba& colour)
{
    double x = 0.0;
    double y = 0.0;
    f.ToPicture(u, v, x, y);
    // Adding makes overlapping halos brighten each other. OVER has to come back afterwards, or the
    // hull painted next would be added to the glow instead of covering it.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, size * f.radius, colour.WithAlpha(0.85));
    Glow(cr, x, y, size * 0.4 * f.radius, Rgba{1.0, 1.0, 1.0, 0.9});
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void PaintFighter(cairo_t* cr, const CraftFrame& f, const Rgba& accent)
{
    const Rgba hull = Rgba::Hex(0x8A97AB);
    const Rgba dark{0.05, 0.07, 0.12, 0.9};
    // Three percent of the radius, but at least 0.8 pixels so that small craft keep a visible
    // outline: radius 20 would give 0.6 and gets 0.8, radius 100 gets 3.
    const double line = std::max(0.8, f.radius * 0.03);

    // Engine light first, so that the hull sits in front of its halo.
    EngineGlow(cr, f, -0.78, -0.3, 0.28, Rgba::Hex(0x4FC8FF));
    EngineGlow(cr, f, -0.78, 0.3, 0.28, Rgba::Hex(0x4FC8FF));

    f.Enter(cr);
    // Both wings are one polygon, mirrored about v = 0; its middle is later hidden by the
    // fuselage.
    PolygonPath(cr, {{0.28, -0.1},
                     {-0.3, -0.8},
                     {-0.56, -0.84},
                     {-0.44, -0.12},
                     {-0.44, 0.12},
                     {-0.56, 0.84},
                     {-0.3, 0.8},
                     {0.28, 0.1}});
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, hull.Shade(-0.2));
    Outline(cr, line, dark);

    // Accent stripes along the wings' leading edges.
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        PolygonPath(cr, {{0.2, side * 0.13}, {-0.3, side * 0.72}, {-0.38, side * 0.7}, {0.08, side * 0.14}});
        CraftFrame::Leave(cr);
        SetColour(cr, accent);
        cairo_fill(cr);
    }

    // Engine nacelles.
    for (const double side : {-1.0, 1.0})
    {
        f.Enter(cr);
        // Subtracting half the height of 0.18 centres each nacelle on v = -0.3 or 0.3, in line
        // with the engine glows. Its rear end at u = -0.74 stops just short of the glow centre at
        // -0.78, so the light spills out behind.
        RoundedRectPath(cr, -0.74, side * 0.3 - 0.09, 0.56, 0.18, 0.08);
        CraftFrame::Leave(cr);
        FillLitMetal(cr, f, hull.Shade(-0.35));
        Outline(cr, line, dark);
    }

    // Fuselage.
    f.Enter(cr);
    cairo_new_path(cr);
    // Runs from the nose along one flank, across the blunt tail and back along the mirrored flank;
    // change the control points in pairs to keep it symmetrical.
    cairo_move_to(cr, 0.96, 0.0);
    cairo_curve_to(cr, 0.72, -0.13, 0.15, -0.22, -0.56, -0.19);
    cairo_line_to(cr, -0.7, -0.09);
    cairo_line_to(cr, -0.7, 0.09);
    cairo_line_to(cr, -0.56, 0.19);
    cairo_curve_to(cr, 0.15, 0.22, 0.72, 0.13, 0.96, 0.0);
    cairo_close_path(cr);
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, hull);
    Outline(cr, line, dark);

    // Panel line down the spine.
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.6, 0.0);
    cairo_line_to(cr, -0.6, 0.0);
    CraftFrame::Leave(cr);
    SetColour(cr, Rgba{0.0, 0.0, 0.0, 0.25});
    cairo_set_line_width(cr, line * 0.7);
    cairo_stroke(cr);

    // Canopy glass with its highlight.
    double gx = 0.0;
    double gy = 0.0;
    // The canopy's centre is needed in pixels as well, because its gradient is set after Leave.
    f.ToPicture(0.36, 0.0, gx, gy);
    f.Enter(cr);
    cairo_new_path(cr);
    // The inner save squeezes a unit circle into an ellipse. Undoing it before any stroke keeps
    // the outline equally thick all round.
    cairo_save(cr);
    cairo_translate(cr, 0.36, 0.0);
    cairo_scale(cr, 0.24, 0.085);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    CraftFrame::Leave(cr);
    // The highlight is offset up and left in pixels, not in the unit frame, so it stays on the lit
    // side at any turn.
    SetRadial(cr, gx - f.radius * 0.08, gy - f.radius * 0.06, 0.0, f.radius * 0.3,
              {{0.0, Rgba{0.85, 0.97, 1.0, 1.0}}, {0.35, Rgba::Hex(0x3AA0E0)}, {1.0, Rgba::Hex(0x0B2A55)}});
    cairo_fill_preserve(cr);
    Outline(cr, line * 0.8, dark);

    // Navigation lights on the wing tips.
    double lx = 0.0;
    double ly = 0.0;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Seen from above and facing right, negative v is the craft's left: red to port, green to
    // starboard, as on real aircraft.
    f.ToPicture(-0.46, -0.8, lx, ly);
    Glow(cr, lx, ly, f.radius * 0.1, Rgba{1.0, 0.25, 0.2, 0.9});
    f.ToPicture(-0.46, 0.8, lx, ly);
    Glow(cr, lx, ly, f.radius * 0.1, Rgba{0.25, 1.0, 0.4, 0.9});
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Claws and spines are drawn first because their roots lie inside the body's ellipse, which then
// covers the joints.
void PaintRaider(cairo_t* cr, const CraftFrame& f, const Rgba& core)
{
    const Rgba shell = Rgba::Hex(0x5A3A5E);
    const Rgba dark{0.06, 0.02, 0.06, 0.9};
    const double line = std::max(0.8, f.radius * 0.03);

    // Claws reaching forwards.
    for (const double s : {-1.0, 1.0})
    {
        f.Enter(cr);
        cairo_new_path(cr);
        // Out along the claw's outer edge to the tip at u = 0.96, then back along the inner edge;
        // s mirrors the claw to the other side.
        cairo_move_to(cr, -0.3, s * 0.28);
        cairo_curve_to(cr, 0.1, s * 0.95, 0.75, s * 0.75, 0.96, s * 0.14);
        cairo_curve_to(cr, 0.62, s * 0.42, 0.28, s * 0.5, 0.02, s * 0.18);
        cairo_close_path(cr);
        CraftFrame::Leave(cr);
        FillLitMetal(cr, f, shell.Shade(0.1));
        Outline(cr, line, dark);
    }
    // Spines behind.
    f.Enter(cr);
    PolygonPath(cr, {{-0.45, -0.2},
                     {-0.95, -0.42},
                     {-0.62, -0.05},
                     {-0.95, 0.0},
                     {-0.62, 0.05},
                     {-0.95, 0.42},
                     {-0.45, 0.2}});
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, shell.Shade(-0.25));
    Outline(cr, line, dark);
    // Body.
    f.Enter(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.15, 0.0);
    cairo_scale(cr, 0.5, 0.4);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, shell);
    Outline(cr, line, dark);
    // Ridges on the shell.
    for (int i = -1; i <= 1; ++i)
    {
        f.Enter(cr);
        cairo_new_path(cr);
        // Three arcs of radius 0.24, 0.3 and 0.36, from 108 to 252 degrees, so they curve round
        // the rear of the shell and stay within its half height of 0.4.
        cairo_arc(cr, -0.15, 0.0, 0.3 + 0.06 * i, kPi * 0.6, kPi * 1.4);
        CraftFrame::Leave(cr);
        SetColour(cr, Rgba{0.0, 0.0, 0.0, 0.3});
        cairo_set_line_width(cr, line * 0.7);
        cairo_stroke(cr);
    }
    // The glowing core.
    double x = 0.0;
    double y = 0.0;
    f.ToPicture(0.05, 0.0, x, y);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, f.radius * 0.42, core.WithAlpha(0.9));
    Glow(cr, x, y, f.radius * 0.14, Rgba{1.0, 0.95, 0.85, 1.0});
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Only the barrels and the dome's stripe pass through Enter and turn; mount, bolts and dome are
// placed directly in pixels.
void PaintTurret(cairo_t* cr, const CraftFrame& f, const Rgba& accent)
{
    const Rgba metal = Rgba::Hex(0x6F7A70);
    const Rgba dark{0.03, 0.04, 0.03, 0.9};
    const double line = std::max(0.8, f.radius * 0.03);
    const double r = f.radius;

    // The mount does not turn.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i)
    {
        // Starting at 22.5 degrees puts flat sides, not corners, on the axes. The first line_to
        // after new_path acts as a move_to.
        const double a = kPi / 8.0 + kPi * i / 4.0;
        cairo_line_to(cr, f.cx + 0.78 * r * std::cos(a), f.cy + 0.78 * r * std::sin(a));
    }
    cairo_close_path(cr);
    FillLitMetal(cr, f, metal.Shade(-0.25));
    Outline(cr, line, dark);
    for (int i = 0; i < 8; ++i)
    {
        // Without the 22.5 degree offset the bolts sit at the middle of the flat sides, which lie
        // 0.72 from the centre; a bolt reaches 0.64 + 0.045 = 0.685.
        const double a = kPi * i / 4.0;
        cairo_new_path(cr);
        cairo_arc(cr, f.cx + 0.64 * r * std::cos(a), f.cy + 0.64 * r * std::sin(a), std::max(0.8, 0.045 * r),
                  0.0, 2.0 * kPi);
        SetColour(cr, metal.Shade(0.45));
        cairo_fill(cr);
    }
    // Twin barrels.
    for (const double s : {-1.0, 1.0})
    {
        f.Enter(cr);
        RoundedRectPath(cr, 0.1, s * 0.13 - 0.07, 0.86, 0.14, 0.04);
        CraftFrame::Leave(cr);
        FillLitMetal(cr, f, metal.Shade(-0.1));
        Outline(cr, line, dark);
        f.Enter(cr);
        cairo_new_path(cr);
        // The dark muzzle band is slightly wider than its barrel, 0.16 against 0.14, so it reads
        // as a collar.
        cairo_rectangle(cr, 0.84, s * 0.13 - 0.08, 0.1, 0.16);
        CraftFrame::Leave(cr);
        SetColour(cr, metal.Shade(-0.6));
        cairo_fill(cr);
    }
    // Dome.
    cairo_new_path(cr);
    // Painted after the barrels to hide their inner ends, which start at 0.1, well inside the
    // dome's 0.42.
    cairo_arc(cr, f.cx, f.cy, 0.42 * r, 0.0, 2.0 * kPi);
    SetRadial(cr, f.cx - 0.15 * r, f.cy - 0.15 * r, 0.0, 0.6 * r,
              {{0.0, metal.Shade(0.7)}, {0.5, metal}, {1.0, metal.Shade(-0.6)}});
    cairo_fill_preserve(cr);
    Outline(cr, line, dark);
    // Warning stripe across the dome, turning with the barrels.
    f.Enter(cr);
    cairo_new_path(cr);
    // The far corners are about 0.404 from the centre, so the stripe stays on the dome at every
    // turn.
    cairo_rectangle(cr, 0.12, -0.06, 0.28, 0.12);
    CraftFrame::Leave(cr);
    SetColour(cr, accent);
    cairo_fill(cr);
}

void PaintMissile(cairo_t* cr, const CraftFrame& f, const Rgba& accent)
{
    const Rgba body = Rgba::Hex(0xC8CCD2);
    const Rgba dark{0.05, 0.05, 0.07, 0.9};
    const double line = std::max(0.6, f.radius * 0.03);

    double x = 0.0;
    double y = 0.0;
    f.ToPicture(-0.78, 0.0, x, y);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    GlowEllipse(cr, x, y, f.radius * 0.3, f.radius * 0.3, Rgba{1.0, 0.55, 0.15, 0.9});
    Glow(cr, x, y, f.radius * 0.12, Rgba{1.0, 1.0, 0.8, 1.0});
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    f.Enter(cr);
    // The fins are one polygon across the tail; the body drawn next covers its middle.
    PolygonPath(cr, {{-0.45, -0.1}, {-0.72, -0.38}, {-0.72, 0.38}, {-0.45, 0.1}});
    CraftFrame::Leave(cr);
    SetColour(cr, accent);
    cairo_fill_preserve(cr);
    Outline(cr, line, dark);

    f.Enter(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.95, 0.0);
    cairo_curve_to(cr, 0.8, -0.12, 0.6, -0.14, 0.45, -0.14);
    cairo_line_to(cr, -0.7, -0.14);
    cairo_line_to(cr, -0.7, 0.14);
    cairo_line_to(cr, 0.45, 0.14);
    cairo_curve_to(cr, 0.6, 0.14, 0.8, 0.12, 0.95, 0.0);
    cairo_close_path(cr);
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, body);
    Outline(cr, line, dark);

    f.Enter(cr);
    cairo_new_path(cr);
    // Ends at u = 0.4, before the body starts to narrow at 0.45, so the band fits its full width.
    cairo_rectangle(cr, 0.3, -0.14, 0.1, 0.28);
    CraftFrame::Leave(cr);
    SetColour(cr, accent);
    cairo_fill(cr);
}

// One path serves the metal fill and both edge strokes; only the last stroke clears it. The shape
// comes from the seed, and no tint is applied.
void PaintDebris(cairo_t* cr, const CraftFrame& f, uint64_t seed)
{
    const Rgba metal = Rgba::Hex(0x7D848C);
    f.Enter(cr);
    BlobPath(cr, 0.0, 0.0, 0.62, 0.45, seed, 6);
    CraftFrame::Leave(cr);
    FillLitMetal(cr, f, metal);
    // A glowing hot edge.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    SetColour(cr, Rgba{1.0, 0.45, 0.1, 0.55});
    cairo_set_line_width(cr, std::max(1.0, f.radius * 0.1));
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The thin dark line goes on top of the wide hot one and needs OVER, since adding a dark
    // colour could not darken anything.
    SetColour(cr, Rgba{0.1, 0.08, 0.06, 0.8});
    cairo_set_line_width(cr, std::max(0.6, f.radius * 0.03));
    cairo_stroke(cr);
}
} // namespace

void PaintCraft(cairo_t* cr, const FrameInfo& frame)
{
    // The factor 0.94 below leaves a margin for outlines and glows: a 64 by 48 picture gives a
    // radius of 22.56, not 24.
    const double w = frame.Width();
    const double h = frame.Height();
    // A turned craft must stay inside the picture, so its radius is half the shorter side.
    const CraftFrame f{w / 2.0, h / 2.0, std::min(w, h) / 2.0 * 0.94, frame.turn};
    switch (frame.entry.look)
    {
    case ArtLook::Fighter:
        PaintFighter(cr, f, frame.Tint(0xE0A030));
        break;
    case ArtLook::Raider:
        PaintRaider(cr, f, frame.Tint(0xFF3A3A));
        break;
    case ArtLook::Turret:
        PaintTurret(cr, f, frame.Tint(0xE8C020));
        break;
    case ArtLook::Missile:
        PaintMissile(cr, f, frame.Tint(0xD03020));
        break;
    case ArtLook::Debris:
        PaintDebris(cr, f, frame.seed);
        break;
    // A look that is not a craft draws nothing and leaves the picture as it was.
    default:
        break;
    }
}
} // namespace tools
