// The head-up display: dark translucent steel plates with cyan edges over the scene,
// the bars' coloured rows and lit level pips that the game cuts out of them, the info
// bar's arrow, the navigation pointer and the weapon icons. The places of troughs,
// wells and rows are where the HUD draws into or cuts from each picture.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tools
{
namespace
{
constexpr Rgba kPlate = Rgba::Hex(0x0C1A2E, 0.86);
constexpr Rgba kPlateLow = Rgba::Hex(0x050B16, 0.9);
constexpr Rgba kEdge = Rgba::Hex(0x5FD8FF, 0.95);
constexpr Rgba kTrough = Rgba::Hex(0x02060C, 0.95);
constexpr Rgba kLabel = Rgba::Hex(0x8FC8E8);
constexpr Rgba kAccent = Rgba::Hex(0xFFB040);

void FillPlate(cairo_t* cr, double top, double bottom)
{
    cairo_path_t* outline = cairo_copy_path(cr);
    SetLinear(cr, 0.0, top, 0.0, bottom, {{0.0, kPlate.Shade(0.1)}, {1.0, kPlateLow}});
    cairo_fill(cr);
    cairo_append_path(cr, outline);
    SetColour(cr, kEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
}

// A sunken slot a bar, a counter or an icon sits in.
void Trough(cairo_t* cr, double x, double y, double w, double h, double radius = 2.0)
{
    RoundedRectPath(cr, x - 1.0, y - 1.0, w + 2.0, h + 2.0, radius);
    SetColour(cr, kTrough);
    cairo_fill_preserve(cr);
    SetColour(cr, kEdge.WithAlpha(0.45));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const TypeFaces& faces, const char* text, double cx, double cy, double size,
           const Rgba& colour = kLabel)
{
    faces.Use(cr, TypeFace::CondensedBold, size);
    CentredTextPath(cr, text, cx, cy, 200.0);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A glossy horizontal row from x0 to x1: the bar the game cuts out at its fill.
void BarRow(cairo_t* cr, double x0, double x1, double y, double h, const Rgba& colour)
{
    cairo_rectangle(cr, x0, y, x1 - x0, h);
    SetLinear(
        cr, 0.0, y, 0.0, y + h,
        {{0.0, colour.Shade(0.45)}, {0.45, colour}, {0.55, colour.Shade(-0.2)}, {1.0, colour.Shade(-0.5)}});
    cairo_fill(cr);
    // Cells every 6 pixels, so that the bar reads as a gauge.
    SetColour(cr, Rgba{0.0, 0.0, 0.0, 0.3});
    for (double x = x0 + 5.0; x < x1; x += 6.0)
        cairo_rectangle(cr, x, y, 1.0, h);
    cairo_fill(cr);
}

// The main panel (0, 0)-(256, 193): the shield trough at (34, 62), the hull trough at
// (42, 97) and the lives badge whose number is written at (215, 78); below it the two
// rows the bars are cut from, each longer than a full bar for what lies beyond 250.
void PaintMainPanel(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    PolygonPath(cr, {{0.0, 0.0},
                     {252.0, 0.0},
                     {252.0, 112.0},
                     {230.0, 128.0},
                     {60.0, 128.0},
                     {30.0, 150.0},
                     {30.0, 190.0},
                     {0.0, 190.0}});
    FillPlate(cr, 0.0, 190.0);
    // A thin accent line under the top edge.
    cairo_rectangle(cr, 8.0, 6.0, 236.0, 1.5);
    SetColour(cr, kAccent.WithAlpha(0.7));
    cairo_fill(cr);
    Label(cr, faces, "SHIELD", 62.0, 53.0, 10.0);
    Trough(cr, 34.0, 62.0, 128.0, 14.0);
    Label(cr, faces, "HULL", 58.0, 88.0, 10.0);
    Trough(cr, 42.0, 97.0, 126.0, 14.0);
    // Lives: a round badge with a small ship beside the number.
    cairo_arc(cr, 220.0, 86.0, 22.0, 0.0, 2.0 * std::numbers::pi);
    SetRadial(cr, 220.0, 86.0, 2.0, 22.0, {{0.0, Rgba::Hex(0x16304E)}, {1.0, Rgba::Hex(0x060E1A)}});
    cairo_fill_preserve(cr);
    SetColour(cr, kEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    PolygonPath(cr, {{200.0, 62.0}, {205.0, 50.0}, {210.0, 62.0}, {205.0, 59.0}});
    SetColour(cr, kLabel);
    cairo_fill(cr);
    Label(cr, faces, "LIVES", 220.0, 116.0, 9.0);
    // Rivets along the fin.
    for (double y = 140.0; y < 186.0; y += 14.0)
    {
        cairo_arc(cr, 15.0, y, 2.0, 0.0, 2.0 * std::numbers::pi);
        SetColour(cr, kEdge.WithAlpha(0.6));
        cairo_fill(cr);
    }
    const double right = frame.Width();
    BarRow(cr, 3.0, 129.0, 196.0, 14.0, Rgba::Hex(0x40E060));
    BarRow(cr, 129.0, right, 196.0, 14.0, Rgba::Hex(0xC0FF90));
    BarRow(cr, 3.0, 131.0, 216.0, 14.0, Rgba::Hex(0x30A0FF));
    BarRow(cr, 131.0, right, 216.0, 14.0, Rgba::Hex(0xA0E8FF));
}

// The score tab (2, 3)-(156, 37) hanging from the top edge; the number ends at x 97.
void PaintScorePanel(cairo_t* cr, const TypeFaces& faces)
{
    PolygonPath(cr, {{2.0, 3.0}, {156.0, 3.0}, {156.0, 26.0}, {145.0, 37.0}, {13.0, 37.0}, {2.0, 26.0}});
    FillPlate(cr, 3.0, 37.0);
    Trough(cr, 9.0, 9.0, 90.0, 22.0, 3.0);
    Label(cr, faces, "SCORE", 126.0, 20.0, 11.0, kAccent);
}

// The lit level pips the weapons panel cuts out, and the dim slots they light.
struct PipShape
{
    double x0, y0, x1, y1; // in the picture, below the panel
    double slotX, slotY;   // the slot's corner on the panel, in the picture
};
constexpr PipShape kPipShapes[] = {
    {49.0, 177.0, 56.0, 190.0, 43.0, 66.0},
    {42.0, 159.0, 56.0, 177.0, 36.0, 53.0},
    {23.0, 154.0, 42.0, 163.0, 20.0, 53.0},
    {2.0, 155.0, 22.0, 163.0, 4.0, 54.0},
};

void PipPath(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRectPath(cr, x + 1.0, y + 1.0, w - 2.0, h - 2.0, std::min(w, h) * 0.3);
}

// The weapons panel (0, 1)-(180, 120) in the bottom-right corner: the level gauge of
// four pips around the primary's well, the upgrade clock's slot, and the wells of the
// three icons with their counters; below it the four lit pips.
void PaintWeaponsPanel(cairo_t* cr, const TypeFaces& faces)
{
    PolygonPath(cr, {{0.0, 30.0}, {30.0, 1.0}, {180.0, 1.0}, {180.0, 120.0}, {0.0, 120.0}});
    FillPlate(cr, 1.0, 120.0);
    for (const PipShape& pip : kPipShapes)
    {
        PipPath(cr, pip.slotX, pip.slotY, pip.x1 - pip.x0, pip.y1 - pip.y0);
        SetColour(cr, Rgba::Hex(0x1A2A3A, 0.95));
        cairo_fill_preserve(cr);
        SetColour(cr, kEdge.WithAlpha(0.35));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    Trough(cr, 5.0, 40.0, 37.0, 14.0);
    Trough(cr, 22.0, 78.0, 36.0, 36.0, 4.0);
    Trough(cr, 73.0, 73.0, 36.0, 36.0, 4.0);
    Trough(cr, 125.0, 67.0, 36.0, 36.0, 4.0);
    Label(cr, faces, "MAIN", 40.0, 11.0, 9.0);
    Label(cr, faces, "SPECIAL", 91.0, 63.0, 9.0);
    Label(cr, faces, "ITEM", 143.0, 57.0, 9.0);
    for (const PipShape& pip : kPipShapes)
    {
        const double w = pip.x1 - pip.x0;
        const double h = pip.y1 - pip.y0;
        PipPath(cr, pip.x0, pip.y0, w, h);
        SetLinear(cr, 0.0, pip.y0, 0.0, pip.y1, {{0.0, Rgba::Hex(0xFFF0B0)}, {1.0, Rgba::Hex(0xFF9020)}});
        cairo_fill(cr);
    }
}

// One third of the info bar, which runs across 384 pixels: a plate whose text line is
// at y 50 from x 40, and the round emitter at (310, 43) the arrow's stem leaves from.
void PaintInfoBar(cairo_t* cr, const FrameInfo& frame)
{
    const char* name = frame.entry.name;
    const size_t length = std::strlen(name);
    const int part =
        length > 0 && name[length - 1] >= '1' && name[length - 1] <= '3' ? name[length - 1] - '1' : 0;
    cairo_translate(cr, -128.0 * part, 0.0);
    PolygonPath(cr, {{0.0, 14.0},
                     {12.0, 14.0},
                     {24.0, 2.0},
                     {120.0, 2.0},
                     {132.0, 14.0},
                     {350.0, 14.0},
                     {380.0, 44.0},
                     {380.0, 128.0},
                     {0.0, 128.0}});
    FillPlate(cr, 2.0, 128.0);
    Trough(cr, 32.0, 30.0, 262.0, 34.0, 4.0);
    cairo_rectangle(cr, 30.0, 7.0, 80.0, 2.0);
    SetColour(cr, kAccent.WithAlpha(0.8));
    cairo_fill(cr);
    cairo_arc(cr, 310.0, 43.0, 9.0, 0.0, 2.0 * std::numbers::pi);
    SetRadial(cr, 310.0, 43.0, 0.0, 9.0,
              {{0.0, Rgba::Hex(0xFFFFFF)}, {0.4, kEdge}, {1.0, Rgba::Hex(0x103050)}});
    cairo_fill(cr);
}

// The arrow's head with its tip at the top middle, the frame's reference point, and the
// one-pixel row at y 18 the game stretches into the stem.
void PaintInfoBarArrow(cairo_t* cr, const FrameInfo& frame)
{
    const double cx = frame.Width() / 2.0;
    PolygonPath(cr, {{cx, 0.5}, {cx + 12.0, 16.5}, {cx, 12.0}, {cx - 12.0, 16.5}});
    SetLinear(cr, 0.0, 0.0, 0.0, 17.0, {{0.0, Rgba::Hex(0xFFFFFF)}, {1.0, Rgba::Hex(0x40C0FF)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x0A2040, 0.9));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2.0, 18.0, 28.0, 1.0);
    SetLinear(cr, 2.0, 0.0, 30.0, 0.0,
              {{0.0, Rgba::Hex(0x40C0FF, 0.0)},
               {0.4, Rgba::Hex(0x9FE8FF, 0.9)},
               {0.6, Rgba::Hex(0x9FE8FF, 0.9)},
               {1.0, Rgba::Hex(0x40C0FF, 0.0)}});
    cairo_fill(cr);
}

// A gun sight: a broken ring round a dot, centred.
void PaintNavigationPointer(cairo_t* cr, const FrameInfo& frame)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    const double r = std::min(cx, cy) - 2.0;
    Glow(cr, cx, cy, r + 1.0, Rgba::Hex(0x40C0FF, 0.35));
    cairo_set_line_width(cr, 2.0);
    SetColour(cr, Rgba::Hex(0xB0F0FF));
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        const double from = quarter * std::numbers::pi / 2.0 + 0.25;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.75, from, from + std::numbers::pi / 2.0 - 0.5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, 1.8, 0.0, 2.0 * std::numbers::pi);
    SetColour(cr, Rgba::Hex(0xFFFFFF));
    cairo_fill(cr);
}

// What a weapon icon shows.
enum class Motif
{
    Bullets,
    Orb,
    Beam,
    Spiral,
    Rings,
    Rocket,
    Bolt,
    Flames,
    Crate,
    Mine,
    Bomb,
    Wave,
};

struct IconMotif
{
    const char* name;
    Motif motif;
};
constexpr IconMotif kIconMotifs[] = {
    {"HUDGun", Motif::Bullets},
    {"HUDPlasma", Motif::Orb},
    {"HudLaserTuret", Motif::Beam},
    {"HUDProtonCannon", Motif::Spiral},
    {"HUDSonicPulser", Motif::Rings},
    {"HUDLaserCannon", Motif::Beam},
    {"HUDGuidedLaser", Motif::Beam},
    {"HUDRockets", Motif::Rocket},
    {"HUDHeatSeekingMissiles", Motif::Rocket},
    {"HUDLaserGuidedMissiles", Motif::Rocket},
    {"HUDHeatSeekingNukes", Motif::Rocket},
    {"HudElectricLightning", Motif::Bolt},
    {"HudFireBalls", Motif::Flames},
    {"HudMissilesPack", Motif::Crate},
    {"HudMinesPack", Motif::Mine},
    {"HudNukeBomb", Motif::Bomb},
    {"HudLightningBall", Motif::Orb},
    {"HudArmagedon", Motif::Wave},
};

Motif MotifOf(const char* name)
{
    for (const IconMotif& entry : kIconMotifs)
        if (std::strcmp(entry.name, name) == 0)
            return entry.motif;
    return Motif::Orb;
}

void PaintMotif(cairo_t* cr, Motif motif, double s, const Rgba& colour)
{
    const double c = s / 2.0;
    SetColour(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (motif)
    {
    case Motif::Bullets:
        for (const double x : {c - 7.0, c, c + 7.0})
        {
            RoundedRectPath(cr, x - 2.0, c - 8.0, 4.0, 14.0, 2.0);
            cairo_fill(cr);
        }
        break;
    case Motif::Orb:
        Glow(cr, c, c, s * 0.32, colour);
        cairo_arc(cr, c, c, s * 0.12, 0.0, 2.0 * std::numbers::pi);
        SetColour(cr, Rgba::Hex(0xFFFFFF));
        cairo_fill(cr);
        break;
    case Motif::Beam:
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, s * 0.2, s * 0.75);
        cairo_line_to(cr, s * 0.8, s * 0.25);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, Rgba::Hex(0xFFFFFF));
        cairo_move_to(cr, s * 0.2, s * 0.75);
        cairo_line_to(cr, s * 0.8, s * 0.25);
        cairo_stroke(cr);
        break;
    case Motif::Spiral:
        cairo_set_line_width(cr, 2.0);
        for (double a = 0.0; a < 4.0 * std::numbers::pi; a += 0.2)
        {
            const double r = 1.0 + a * s * 0.025;
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_stroke(cr);
        break;
    case Motif::Rings:
        cairo_set_line_width(cr, 2.0);
        for (const double r : {s * 0.12, s * 0.24, s * 0.36})
        {
            cairo_new_path(cr);
            cairo_arc(cr, c - s * 0.2, c, r, -0.7, 0.7);
            cairo_stroke(cr);
        }
        break;
    case Motif::Rocket:
        PolygonPath(cr, {{c, s * 0.15},
                         {c + 4.0, s * 0.3},
                         {c + 4.0, s * 0.7},
                         {c + 8.0, s * 0.85},
                         {c - 8.0, s * 0.85},
                         {c - 4.0, s * 0.7},
                         {c - 4.0, s * 0.3}});
        cairo_fill(cr);
        GlowEllipse(cr, c, s * 0.9, 4.0, 3.0, kAccent);
        break;
    case Motif::Bolt:
        PolygonPath(cr, {{c + 3.0, s * 0.12},
                         {c - 7.0, c + 2.0},
                         {c, c + 1.0},
                         {c - 3.0, s * 0.88},
                         {c + 7.0, c - 2.0},
                         {c, c - 1.0}});
        cairo_fill(cr);
        break;
    case Motif::Flames:
        for (const double x : {c - 6.0, c + 6.0})
        {
            BlobPath(cr, x, c + 2.0, 5.5, 0.3, static_cast<uint64_t>(x * 13.0));
            cairo_fill(cr);
        }
        Glow(cr, c, c, s * 0.2, Rgba::Hex(0xFFF0A0));
        break;
    case Motif::Crate:
        RoundedRectPath(cr, c - 10.0, c - 7.0, 20.0, 14.0, 2.0);
        cairo_fill(cr);
        SetColour(cr, Rgba::Hex(0x000000, 0.5));
        for (const double x : {c - 5.0, c, c + 5.0})
            cairo_rectangle(cr, x - 1.0, c - 5.0, 2.0, 10.0);
        cairo_fill(cr);
        break;
    case Motif::Mine:
        StarPath(cr, c, c, s * 0.34, s * 0.2, 8, 0.0);
        cairo_fill(cr);
        cairo_arc(cr, c, c, 3.0, 0.0, 2.0 * std::numbers::pi);
        SetColour(cr, Rgba::Hex(0xFF3020));
        cairo_fill(cr);
        break;
    case Motif::Bomb:
        cairo_arc(cr, c, c + 2.0, s * 0.26, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, c + 5.0, c - 6.0);
        cairo_line_to(cr, c + 9.0, c - 11.0);
        cairo_stroke(cr);
        Glow(cr, c + 10.0, c - 12.0, 4.0, kAccent);
        break;
    case Motif::Wave:
        cairo_set_line_width(cr, 2.5);
        for (const double r : {s * 0.18, s * 0.32})
        {
            cairo_new_path(cr);
            cairo_arc(cr, c, c, r, 0.0, 2.0 * std::numbers::pi);
            cairo_stroke(cr);
        }
        Glow(cr, c, c, s * 0.12, Rgba::Hex(0xFFFFFF));
        break;
    }
}

// A weapon icon: a rounded tile in its list's colour with the weapon's motif and its
// short caption along the bottom.
void PaintWeaponIcon(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    const double s = std::min(frame.Width(), frame.Height());
    const Rgba tint = frame.Tint(0xFFB040);
    RoundedRectPath(cr, 1.0, 1.0, s - 2.0, s - 2.0, s * 0.18);
    SetRadial(cr, s * 0.5, s * 0.4, 1.0, s * 0.7, {{0.0, tint.Shade(-0.55)}, {1.0, Rgba::Hex(0x040810)}});
    cairo_fill_preserve(cr);
    SetColour(cr, tint.WithAlpha(0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.0, -s * 0.08);
    PaintMotif(cr, MotifOf(frame.entry.name), s, tint.Shade(0.25));
    cairo_restore(cr);
    if (frame.entry.caption != nullptr)
    {
        faces.Use(cr, TypeFace::CondensedBold, s * 0.24);
        CentredTextPath(cr, frame.entry.caption, s * 0.5, s * 0.84, s - 6.0);
        SetColour(cr, Rgba::Hex(0xFFFFFF, 0.9));
        cairo_fill(cr);
    }
}
} // namespace

void PaintHudPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    switch (frame.entry.look)
    {
    case ArtLook::HudMainPanel:
        PaintMainPanel(cr, frame, faces);
        break;
    case ArtLook::HudScorePanel:
        PaintScorePanel(cr, faces);
        break;
    case ArtLook::HudWeaponsPanel:
        PaintWeaponsPanel(cr, faces);
        break;
    case ArtLook::HudInfoBar:
        PaintInfoBar(cr, frame);
        break;
    case ArtLook::HudArrow:
        PaintInfoBarArrow(cr, frame);
        break;
    case ArtLook::HudPointer:
        PaintNavigationPointer(cr, frame);
        break;
    case ArtLook::HudIcon:
        PaintWeaponIcon(cr, frame, faces);
        break;
    default:
        break;
    }
}
} // namespace tools
