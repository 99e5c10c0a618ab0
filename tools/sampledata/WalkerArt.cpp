// The walkers every world meets and the Monster at the end of the Egyptian world, in
// Egypt's sandstone, gold and turquoise. The Goliath stands upright facing right and
// strides over its walk loop; the Archanoid lies on its side as the game turns it (its
// back to the right, its feet to the left, its head down). The Monster is seen from
// above with its head end down the picture; each of its parts is painted on the side of
// the picture's centre where the game puts it: the legs from the centre to the right,
// the pods right of it, the head and the tentacles below it.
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

const Rgba kSand = Rgba::Hex(0xC8A46A);
const Rgba kGold = Rgba::Hex(0xE6BE3C);
const Rgba kTurquoise = Rgba::Hex(0x30C8B4);
const Rgba kDark = Rgba::Hex(0x5A4024);

// A plate of stone lit from the top left, outlined in the recess colour.
void FillStone(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& base)
{
    SetLinear(cr, x0, y0, x1, y1, {{0.0, base.Shade(0.35)}, {0.55, base}, {1.0, base.Shade(-0.45)}});
    cairo_fill_preserve(cr);
    SetColour(cr, kDark.WithAlpha(0.9));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, double x, double y, double r, const Rgba& colour)
{
    Glow(cr, x, y, r * 2.2, colour.WithAlpha(0.45));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0.0, 2.0 * kPi);
    SetRadial(cr, x - r * 0.3, y - r * 0.3, 0.0, r, {{0.0, colour.Shade(0.6)}, {1.0, colour.Shade(-0.3)}});
    cairo_fill(cr);
}

// Jagged dark cracks from (x, y) outwards.
void Cracks(cairo_t* cr, double x, double y, double size, uint64_t seed)
{
    SetColour(cr, Rgba{0.1, 0.06, 0.03, 0.85});
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 5; ++i)
    {
        double a = 2.0 * kPi * (i + FractalNoise(i * 1.7, 0.3, seed, 1)) / 5.0;
        double px = x;
        double py = y;
        cairo_move_to(cr, px, py);
        for (int j = 0; j < 4; ++j)
        {
            a += (FractalNoise(i, j * 0.9, seed + 7, 1) - 0.5) * 1.2;
            px += std::cos(a) * size * 0.25;
            py += std::sin(a) * size * 0.25;
            cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
    }
}

// One leg of a walker from hip to foot with a knee between: two limbs of plate.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 2.0);
    SetColour(cr, kDark);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, width);
    SetLinear(cr, x0, y0 - width, x0, y0 + width, {{0.0, colour.Shade(0.3)}, {1.0, colour.Shade(-0.3)}});
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void PaintGoliath(cairo_t* cr, const FrameInfo& frame, bool firing)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double unit = std::min(w, h) / 72.0;
    const double stride = firing ? 0.0 : std::sin(frame.phase * 2.0 * kPi);
    const double hipY = h * 0.55;
    const double footY = h * 0.94;
    const double bob = firing ? unit * 2.0 * frame.progress : std::fabs(stride) * unit * 2.0;

    // The legs, the far one darker: the feet swing by the stride.
    for (int side = -1; side <= 1; side += 2)
    {
        const double swing = stride * side * 12.0 * unit;
        const Rgba colour = side < 0 ? kSand.Shade(-0.3) : kSand;
        const double hipX = cx + side * 4.0 * unit;
        const double kneeX = hipX + swing * 0.5 + 6.0 * unit;
        const double kneeY = (hipY + footY) / 2.0 - bob;
        const double footX = hipX + swing;
        Limb(cr, hipX, hipY + bob, kneeX, kneeY, 7.0 * unit, colour);
        Limb(cr, kneeX, kneeY, footX, footY - 3.0 * unit, 6.0 * unit, colour);
        RoundedRectPath(cr, footX - 7.0 * unit, footY - 5.0 * unit, 14.0 * unit, 5.0 * unit, 2.0 * unit);
        FillStone(cr, footX - 7.0 * unit, footY - 5.0 * unit, footX + 7.0 * unit, footY, kGold.Shade(-0.2));
    }

    // The torso: a sandstone hull with a gold brow and a turquoise eye facing right.
    const double top = h * 0.22 + bob;
    RoundedRectPath(cr, cx - 16.0 * unit, top, 32.0 * unit, hipY - top + 4.0 * unit, 6.0 * unit);
    FillStone(cr, cx - 16.0 * unit, top, cx + 16.0 * unit, hipY, kSand);
    RoundedRectPath(cr, cx - 14.0 * unit, top + 2.0 * unit, 28.0 * unit, 5.0 * unit, 2.0 * unit);
    FillStone(cr, cx - 14.0 * unit, top, cx + 14.0 * unit, top + 7.0 * unit, kGold);
    Gem(cr, cx + 10.0 * unit, top + 12.0 * unit, 3.0 * unit, kTurquoise);

    // The rocket pods on its shoulders, open and flashing as it fires.
    const double open = firing ? std::sin(frame.progress * kPi) : 0.0;
    for (int pod = 0; pod < 2; ++pod)
    {
        const double px = cx + (pod == 0 ? -12.0 : 6.0) * unit;
        const double py = top - (6.0 + 3.0 * open) * unit;
        RoundedRectPath(cr, px, py, 8.0 * unit, 10.0 * unit, 2.0 * unit);
        FillStone(cr, px, py, px + 8.0 * unit, py + 10.0 * unit, kGold.Shade(-0.1));
        if (open > 0.05)
            Glow(cr, px + 4.0 * unit, py - 2.0 * unit, (4.0 + 8.0 * open) * unit,
                 Rgba::Hex(0xFFD070).WithAlpha(0.9 * open));
    }
}

// The insect as it stands (forward right, feet down), painted turned so that its feet
// point left and its head down the picture.
void PaintArchanoid(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double unit = std::min(w, h) / 64.0;
    cairo_matrix_t turned;
    cairo_matrix_init(&turned, 0.0, 1.0, -1.0, 0.0, w / 2.0, h / 2.0);
    cairo_transform(cr, &turned);

    // Six legs, the three of each side stepping in turn.
    for (int i = 0; i < 6; ++i)
    {
        const double step = std::sin(frame.phase * 2.0 * kPi + (i % 2) * kPi) * 5.0 * unit;
        const double rootX = (-10.0 + 10.0 * (i / 2)) * unit;
        const Rgba colour = i % 2 == 0 ? kDark.Shade(0.2) : kSand.Shade(-0.2);
        Limb(cr, rootX, 0.0, rootX + step + (i / 2 - 1) * 6.0 * unit, -10.0 * unit, 3.0 * unit, colour);
        Limb(cr, rootX + step + (i / 2 - 1) * 6.0 * unit, -10.0 * unit,
             rootX + step * 1.5 + (i / 2 - 1) * 10.0 * unit, 22.0 * unit, 2.5 * unit, colour);
    }
    // The abdomen and thorax, gold-banded, and the head with its harpoon mandibles.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -6.0 * unit, -6.0 * unit);
    cairo_scale(cr, 18.0 * unit, 10.0 * unit);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    FillStone(cr, -24.0 * unit, -16.0 * unit, 12.0 * unit, 4.0 * unit, kSand);
    for (int band = 0; band < 3; ++band)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, (-16.0 + band * 7.0) * unit, -15.0 * unit);
        cairo_line_to(cr, (-16.0 + band * 7.0) * unit, 3.0 * unit);
        SetColour(cr, kGold.WithAlpha(0.8));
        cairo_set_line_width(cr, 2.0 * unit);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 17.0 * unit, -4.0 * unit, 7.0 * unit, 0.0, 2.0 * kPi);
    FillStone(cr, 10.0 * unit, -11.0 * unit, 24.0 * unit, 3.0 * unit, kSand.Shade(-0.1));
    Limb(cr, 22.0 * unit, -2.0 * unit, 30.0 * unit, 2.0 * unit, 2.0 * unit, kGold);
    Gem(cr, 19.0 * unit, -6.0 * unit, 2.2 * unit, kTurquoise);
}

void PaintMonsterBody(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double rx = w * 0.42;
    const double ry = h * 0.45;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - h * 0.03);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    SetRadial(cr, cx - rx * 0.35, cy - ry * 0.4, rx * 0.1, ry * 1.3,
              {{0.0, kSand.Shade(0.45)}, {0.5, kSand}, {1.0, kDark}});
    cairo_fill_preserve(cr);
    SetColour(cr, kDark);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The segment seams of the carapace and the gold ridge down its middle.
    SetColour(cr, kDark.WithAlpha(0.7));
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 5; ++i)
    {
        const double y = cy - ry + 2.0 * ry * i / 5.0;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - std::pow((y - cy) / ry, 2.0)));
        cairo_move_to(cr, cx - half * 0.9, y);
        cairo_curve_to(cr, cx - half * 0.3, y + 6.0, cx + half * 0.3, y + 6.0, cx + half * 0.9, y);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - ry * 0.9);
    cairo_line_to(cr, cx, cy + ry * 0.8);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i)
        Gem(cr, cx, cy - ry * 0.55 + i * ry * 0.55, 4.0, kTurquoise);
}

void PaintMonsterTentacles(cairo_t* cr, const FrameInfo& frame)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    const double wave = frame.phase * 2.0 * kPi;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i)
    {
        const double side = i < 2 ? -1.0 : 1.0;
        const double rootX = cx + side * (6.0 + 8.0 * (i % 2));
        const double rootY = cy + 46.0;
        cairo_new_path(cr);
        cairo_move_to(cr, rootX, rootY);
        const double sway = std::sin(wave + i * 1.3) * 10.0;
        const double tipX = rootX + side * (14.0 + 10.0 * (i % 2)) + sway;
        const double tipY = cy + 92.0 + 10.0 * (i % 2);
        cairo_curve_to(cr, rootX + side * 4.0 - sway, rootY + 18.0, tipX - side * 10.0 + sway, tipY - 20.0,
                       tipX, tipY);
        SetColour(cr, kDark);
        cairo_set_line_width(cr, 7.0);
        cairo_stroke_preserve(cr);
        SetLinear(cr, rootX, rootY, tipX, tipY, {{0.0, kSand.Shade(-0.1)}, {1.0, kTurquoise.Shade(-0.2)}});
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        Gem(cr, tipX, tipY, 2.0, kTurquoise);
    }
}

void PaintMonsterHead(cairo_t* cr, const FrameInfo& frame, bool cracked)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    // The head's box runs from 10 above the centre to 62 below it, 25 to each side.
    const double top = cy - 10.0;
    const double bottom = cy + 62.0;
    const Rgba stone = cracked ? kSand.Shade(-0.45) : kSand;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24.0, top + 6.0);
    cairo_curve_to(cr, cx - 24.0, top - 2.0, cx + 24.0, top - 2.0, cx + 24.0, top + 6.0);
    cairo_line_to(cr, cx + 20.0, bottom - 18.0);
    cairo_line_to(cr, cx + 8.0, bottom - 2.0);
    cairo_line_to(cr, cx - 8.0, bottom - 2.0);
    cairo_line_to(cr, cx - 20.0, bottom - 18.0);
    cairo_close_path(cr);
    FillStone(cr, cx - 24.0, top, cx + 24.0, bottom, stone);
    // The gold headdress bands, the eyes and the mouth the guns fire from.
    for (int band = 0; band < 3; ++band)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 22.0 + band * 2.0, top + 8.0 + band * 9.0);
        cairo_line_to(cr, cx + 22.0 - band * 2.0, top + 8.0 + band * 9.0);
        SetColour(cr, (cracked ? kGold.Shade(-0.5) : kGold).WithAlpha(0.9));
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    if (!cracked)
    {
        Gem(cr, cx - 9.0, top + 36.0, 4.0, kTurquoise);
        Gem(cr, cx + 9.0, top + 36.0, 4.0, kTurquoise);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, bottom - 8.0, 5.0, 0.0, 2.0 * kPi);
    SetColour(cr, cracked ? Rgba{0.08, 0.05, 0.03, 1.0} : Rgba::Hex(0xFF7040));
    cairo_fill(cr);
    if (cracked)
        Cracks(cr, cx, top + 28.0, 40.0, frame.seed);
}

void PaintMonsterLeg(cairo_t* cr, const FrameInfo& frame, bool cracked)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    const Rgba colour = frame.Tint(0xC8A46A);
    if (cracked)
    {
        Limb(cr, cx + 4.0, cy, cx + 44.0, cy + 2.0, 16.0, colour.Shade(-0.45));
        PolygonPath(cr, {{cx + 40.0, cy - 9.0},
                         {cx + 54.0, cy - 4.0},
                         {cx + 46.0, cy},
                         {cx + 56.0, cy + 5.0},
                         {cx + 42.0, cy + 10.0}});
        SetColour(cr, kDark);
        cairo_fill(cr);
        Cracks(cr, cx + 24.0, cy, 22.0, frame.seed);
        return;
    }
    // Hip joint, thigh, knee, shin and claw out to 127 pixels.
    Limb(cr, cx + 4.0, cy, cx + 62.0, cy - 3.0, 18.0, colour);
    Limb(cr, cx + 62.0, cy - 3.0, cx + 112.0, cy + 2.0, 12.0, colour.Shade(-0.1));
    PolygonPath(cr, {{cx + 110.0, cy - 5.0}, {cx + 127.0, cy + 1.0}, {cx + 110.0, cy + 8.0}});
    FillStone(cr, cx + 110.0, cy - 5.0, cx + 127.0, cy + 8.0, kGold);
    for (const double joint : {4.0, 62.0})
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx + joint, cy - (joint > 10.0 ? 3.0 : 0.0), joint > 10.0 ? 8.0 : 10.0, 0.0, 2.0 * kPi);
        FillStone(cr, cx + joint - 10.0, cy - 10.0, cx + joint + 10.0, cy + 10.0, kGold.Shade(-0.1));
    }
    Gem(cr, cx + 62.0, cy - 3.0, 3.0, kTurquoise);
}

void PaintMonsterPod(cairo_t* cr, const FrameInfo& frame, bool cracked)
{
    const double cx = frame.Width() / 2.0;
    const double cy = frame.Height() / 2.0;
    // The pod's box runs from 6 left of the centre to 85 right of it, 35 above to 14 below.
    const Rgba stone = cracked ? kGold.Shade(-0.55) : kGold.Shade(-0.1);
    RoundedRectPath(cr, cx - 6.0, cy - 26.0, 80.0, 32.0, 10.0);
    FillStone(cr, cx - 6.0, cy - 26.0, cx + 74.0, cy + 6.0, stone);
    // Fins behind and the bronze muzzle ring at the right.
    PolygonPath(cr, {{cx + 4.0, cy - 26.0}, {cx + 20.0, cy - 35.0}, {cx + 28.0, cy - 26.0}});
    FillStone(cr, cx + 4.0, cy - 35.0, cx + 28.0, cy - 26.0, kSand);
    PolygonPath(cr, {{cx + 4.0, cy + 6.0}, {cx + 20.0, cy + 14.0}, {cx + 28.0, cy + 6.0}});
    FillStone(cr, cx + 4.0, cy + 6.0, cx + 28.0, cy + 14.0, kSand);
    RoundedRectPath(cr, cx + 70.0, cy - 22.0, 15.0, 24.0, 4.0);
    FillStone(cr, cx + 70.0, cy - 22.0, cx + 85.0, cy + 2.0, kSand.Shade(-0.2));
    if (cracked)
    {
        Cracks(cr, cx + 36.0, cy - 10.0, 40.0, frame.seed);
        return;
    }
    for (int i = 0; i < 3; ++i)
        Gem(cr, cx + 22.0 + i * 16.0, cy - 10.0, 3.0, kTurquoise);
    cairo_new_path(cr);
    cairo_arc(cr, cx + 80.0, cy - 10.0, 5.0, 0.0, 2.0 * kPi);
    SetColour(cr, kDark);
    cairo_fill(cr);
}

void PaintMonsterNet(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const int meshes = 12;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto sag = [&](double x, double y) { return y + std::sin(x / w * kPi) * h * 0.04; };
    for (int pass = 0; pass < 2; ++pass)
    {
        SetColour(cr, pass == 0 ? kDark.WithAlpha(0.8) : kSand.Shade(0.1).WithAlpha(0.9));
        cairo_set_line_width(cr, pass == 0 ? 4.0 : 2.0);
        for (int i = -meshes; i <= 2 * meshes; ++i)
        {
            // Two families of diagonal ropes make the diamond meshes.
            for (const double dir : {1.0, -1.0})
            {
                const double x0 = i * w / meshes;
                cairo_new_path(cr);
                for (int step = 0; step <= 16; ++step)
                {
                    const double y = h * step / 16.0;
                    const double x = x0 + dir * y * 0.75;
                    if (step == 0)
                        cairo_move_to(cr, x, sag(x, y));
                    else
                        cairo_line_to(cr, x, sag(x, y));
                }
                cairo_stroke(cr);
            }
        }
    }
    // Gold knots where the ropes cross.
    for (int i = -meshes; i <= 2 * meshes; ++i)
        for (int row = 0; row <= 10; ++row)
        {
            const double y = h * row / 10.0;
            const double x = i * w / meshes + ((row % 2) * 0.5) * w / meshes;
            if (x < 0.0 || x > w)
                continue;
            cairo_new_path(cr);
            cairo_arc(cr, x, sag(x, y), 2.5, 0.0, 2.0 * kPi);
            SetColour(cr, kGold.WithAlpha(0.9));
            cairo_fill(cr);
        }
}
} // namespace

void PaintWalkerPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::GoliathWalk:
        PaintGoliath(cr, frame, false);
        break;
    case ArtLook::GoliathFire:
        PaintGoliath(cr, frame, true);
        break;
    case ArtLook::Archanoid:
        PaintArchanoid(cr, frame);
        break;
    case ArtLook::MonsterBody:
        PaintMonsterBody(cr, frame);
        break;
    case ArtLook::MonsterTentacles:
        PaintMonsterTentacles(cr, frame);
        break;
    case ArtLook::MonsterHead:
    case ArtLook::MonsterHeadCracked:
        PaintMonsterHead(cr, frame, frame.entry.look == ArtLook::MonsterHeadCracked);
        break;
    case ArtLook::MonsterLeg:
    case ArtLook::MonsterLegCracked:
        PaintMonsterLeg(cr, frame, frame.entry.look == ArtLook::MonsterLegCracked);
        break;
    case ArtLook::MonsterPod:
    case ArtLook::MonsterPodCracked:
        PaintMonsterPod(cr, frame, frame.entry.look == ArtLook::MonsterPodCracked);
        break;
    case ArtLook::MonsterNet:
        PaintMonsterNet(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
