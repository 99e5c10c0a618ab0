// The level's moving obstacles, one set for each world: the gate sheet (its two sliding
// leaves and the button that opens it, released and pressed), the swinger sheet (the
// chain and the swinging blade) and the hummer's crushing head. The game cuts the parts
// out of the sheets by fixed rectangles, so each part is painted exactly there.
// Egyptian pieces are sandstone with gold and turquoise, Space ones steel with cyan light
// on deep blue, Underground ones rock with rusted iron and molten orange.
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

enum class World
{
    Egypt,
    Space,
    Cave,
};

// The materials of one world: the body, its trim, the light (gems, strips, glowing
// cracks) and the dark of the recesses.
struct Palette
{
    Rgba body;
    Rgba trim;
    Rgba light;
    Rgba dark;
};

Palette PaletteOf(World world)
{
    switch (world)
    {
    case World::Egypt:
        return {Rgba::Hex(0xC8A46A), Rgba::Hex(0xE6BE3C), Rgba::Hex(0x30C8B4), Rgba::Hex(0x5A4024)};
    case World::Space:
        return {Rgba::Hex(0x8C98A8), Rgba::Hex(0x50607A), Rgba::Hex(0x40E0FF), Rgba::Hex(0x142448)};
    case World::Cave:
        break;
    }
    return {Rgba::Hex(0x6E6258), Rgba::Hex(0x9A4A24), Rgba::Hex(0xFF7A1A), Rgba::Hex(0x2A221E)};
}

World WorldOf(ArtLook look)
{
    switch (look)
    {
    case ArtLook::GateSpace:
    case ArtLook::SwingerSpace:
    case ArtLook::HummerSpace:
        return World::Space;
    case ArtLook::GateCave:
    case ArtLook::SwingerCave:
    case ArtLook::HummerCave:
        return World::Cave;
    default:
        return World::Egypt;
    }
}

// A slab of the world's material filling the rectangle, lit from the left: grained
// stone for Egypt and the caves, brushed plate for Space.
void PaintSlab(cairo_t* cr, World world, const Palette& p, double x, double y, double w, double h,
               uint64_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetLinear(cr, x, y, x + w, y, {{0.0, p.body.Shade(0.25)}, {0.6, p.body}, {1.0, p.body.Shade(-0.35)}});
    cairo_paint(cr);
    if (world != World::Space)
    {
        // The grain of the stone, a little darker where the noise is low.
        const double roughness = world == World::Cave ? 0.45 : 0.22;
        for (double py = y; py < y + h; py += 2.0)
            for (double px = x; px < x + w; px += 2.0)
            {
                const double n = FractalNoise(px / 9.0, py / 9.0, seed, 3);
                if (n < 0.5)
                {
                    cairo_rectangle(cr, px, py, 2.0, 2.0);
                    SetColour(cr, p.dark.WithAlpha((0.5 - n) * roughness * 2.0));
                    cairo_fill(cr);
                }
            }
    }
    else
    {
        // Brushed lines along the plate.
        for (double py = y + 1.0; py < y + h; py += 3.0)
        {
            cairo_move_to(cr, x, py);
            cairo_line_to(cr, x + w, py);
        }
        SetColour(cr, Rgba{1.0, 1.0, 1.0, 0.05});
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// One gate leaf: a slab of the leaf's width (the part the ship meets) with its world's
// marks, the meeting edge cut into teeth, and a soft shadow to its right. toothDown: the
// teeth are on the bottom edge (the upper leaf).
void PaintLeaf(cairo_t* cr, World world, const Palette& p, double x, double y, double w, double h,
               bool toothDown, uint64_t seed)
{
    const double teeth = 12.0;
    const double bodyTop = toothDown ? y : y + teeth;
    const double bodyHeight = h - teeth;
    // The shadow the leaf throws onto the wall behind it.
    cairo_rectangle(cr, x + w, y + 4.0, 10.0, h - 8.0);
    SetLinear(cr, x + w, 0.0, x + w + 10.0, 0.0,
              {{0.0, Rgba{0.0, 0.0, 0.0, 0.45}}, {1.0, Rgba{0.0, 0.0, 0.0, 0.0}}});
    cairo_fill(cr);

    PaintSlab(cr, world, p, x, bodyTop, w, bodyHeight, seed);
    // The teeth, in the trim colour.
    const double edge = toothDown ? bodyTop + bodyHeight : bodyTop;
    const double tip = toothDown ? edge + teeth : edge - teeth;
    for (int i = 0; i < 3; ++i)
    {
        const double left = x + 2.0 + i * (w - 4.0) / 3.0;
        const double right = left + (w - 4.0) / 3.0;
        PolygonPath(cr, {{left, edge}, {(left + right) / 2.0, tip}, {right, edge}});
        SetLinear(cr, left, 0.0, right, 0.0, {{0.0, p.trim.Shade(0.3)}, {1.0, p.trim.Shade(-0.4)}});
        cairo_fill(cr);
    }

    // The world's marks along the leaf.
    cairo_set_line_width(cr, 2.0);
    switch (world)
    {
    case World::Egypt:
        // Gold bands and, between them, turquoise eyes.
        for (int band = 0; band < 4; ++band)
        {
            const double by = bodyTop + 14.0 + band * (bodyHeight - 28.0) / 3.0;
            cairo_rectangle(cr, x, by - 3.0, w, 6.0);
            SetLinear(cr, 0.0, by - 3.0, 0.0, by + 3.0,
                      {{0.0, p.trim.Shade(0.4)}, {1.0, p.trim.Shade(-0.3)}});
            cairo_fill(cr);
            if (band < 3)
            {
                const double ey = by + (bodyHeight - 28.0) / 6.0;
                cairo_save(cr);
                cairo_translate(cr, x + w / 2.0, ey);
                cairo_scale(cr, 1.0, 0.5);
                cairo_arc(cr, 0.0, 0.0, w * 0.3, 0.0, 2.0 * kPi);
                cairo_restore(cr);
                SetColour(cr, p.light);
                cairo_stroke(cr);
                cairo_arc(cr, x + w / 2.0, ey, 3.0, 0.0, 2.0 * kPi);
                SetColour(cr, p.light.Shade(-0.3));
                cairo_fill(cr);
            }
        }
        break;
    case World::Space:
        // Deep-blue panels with rivets and one cyan light strip down the middle.
        for (int panel = 0; panel < 3; ++panel)
        {
            const double py = bodyTop + 6.0 + panel * (bodyHeight - 12.0) / 3.0;
            RoundedRectPath(cr, x + 5.0, py, w - 10.0, (bodyHeight - 12.0) / 3.0 - 6.0, 3.0);
            SetColour(cr, p.dark.WithAlpha(0.55));
            cairo_fill_preserve(cr);
            SetColour(cr, p.trim);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            for (const double rx : {x + 3.0, x + w - 3.0})
            {
                cairo_arc(cr, rx, py + 4.0, 1.5, 0.0, 2.0 * kPi);
                SetColour(cr, p.body.Shade(0.5));
                cairo_fill(cr);
            }
        }
        cairo_rectangle(cr, x + w / 2.0 - 2.0, bodyTop + 8.0, 4.0, bodyHeight - 16.0);
        SetColour(cr, p.light);
        cairo_fill(cr);
        GlowEllipse(cr, x + w / 2.0, bodyTop + bodyHeight / 2.0, 8.0, bodyHeight / 2.0,
                    p.light.WithAlpha(0.35));
        break;
    case World::Cave:
        // Rusted iron straps with bolts, and orange light in the cracks of the rock.
        for (int strap = 0; strap < 3; ++strap)
        {
            const double sy = bodyTop + 20.0 + strap * (bodyHeight - 40.0) / 2.0;
            cairo_rectangle(cr, x, sy - 5.0, w, 10.0);
            SetLinear(cr, 0.0, sy - 5.0, 0.0, sy + 5.0,
                      {{0.0, p.trim.Shade(0.25)}, {1.0, p.trim.Shade(-0.45)}});
            cairo_fill(cr);
            for (const double bx : {x + 6.0, x + w - 6.0})
            {
                cairo_arc(cr, bx, sy, 2.5, 0.0, 2.0 * kPi);
                SetColour(cr, p.dark);
                cairo_fill(cr);
            }
        }
        cairo_move_to(cr, x + w * 0.3, bodyTop + 30.0);
        cairo_line_to(cr, x + w * 0.55, bodyTop + 55.0);
        cairo_line_to(cr, x + w * 0.4, bodyTop + 80.0);
        cairo_move_to(cr, x + w * 0.7, bodyTop + bodyHeight - 70.0);
        cairo_line_to(cr, x + w * 0.45, bodyTop + bodyHeight - 45.0);
        SetColour(cr, p.light);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
    // The leaf's outline.
    cairo_rectangle(cr, x + 0.5, bodyTop + 0.5, w - 1.0, bodyHeight - 1.0);
    SetColour(cr, p.dark.WithAlpha(0.8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// The button in its 49-pixel cell, its pivot 18, 8 from the cell's top-left corner: a
// plate with a knob that, pressed, sits deeper and glows in the world's light.
void PaintButton(cairo_t* cr, const Palette& p, double x, double y, double h, bool pressed)
{
    const double cx = x + 18.0;
    const double cy = y + 10.0;
    RoundedRectPath(cr, x + 2.0, y + 1.0, 45.0, h - 2.0, 5.0);
    SetLinear(cr, x, y, x, y + h, {{0.0, p.trim.Shade(0.3)}, {1.0, p.trim.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    SetColour(cr, p.dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The socket and the knob.
    cairo_arc(cr, cx, cy, 9.0, 0.0, 2.0 * kPi);
    SetColour(cr, p.dark);
    cairo_fill(cr);
    const double knob = pressed ? 6.0 : 8.0;
    const Rgba colour = pressed ? p.light : Rgba::Hex(0xD03020);
    cairo_arc(cr, cx, cy + (pressed ? 1.0 : 0.0), knob, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - 2.5, cy - 2.5, 0.5, knob * 1.3, {{0.0, colour.Shade(0.6)}, {1.0, colour.Shade(-0.4)}});
    cairo_fill(cr);
    if (pressed)
        Glow(cr, cx, cy, 16.0, p.light.WithAlpha(0.5));
    // Three marks to the knob's right, lit while it is pressed.
    for (int i = 0; i < 3; ++i)
    {
        cairo_rectangle(cr, x + 31.0 + i * 5.0, y + 6.0, 3.0, h - 12.0);
        SetColour(cr, pressed ? p.light : p.dark.WithAlpha(0.7));
        cairo_fill(cr);
    }
}

void PaintGateSheet(cairo_t* cr, const FrameInfo& frame)
{
    const World world = WorldOf(frame.entry.look);
    const Palette p = PaletteOf(world);
    // The upper leaf is cut from (103, 13)-(162, 243), the lower from (6, 8)-(65, 238);
    // the ship meets the first 47 pixels of each.
    PaintLeaf(cr, world, p, 103.0, 13.0, 47.0, 230.0, true, frame.seed);
    PaintLeaf(cr, world, p, 6.0, 8.0, 47.0, 230.0, false, frame.seed + 1);
    PaintButton(cr, p, 193.0, 48.0, 33.0, false);
    PaintButton(cr, p, 193.0, 112.0, 31.0, true);
}

// The chain strip, 248 x 15, hanging from its ring at the left end: oval links, each
// turned a quarter to the next.
void PaintChain(cairo_t* cr, const Palette& p, double x, double y, double w, double h)
{
    const double cy = y + h / 2.0;
    cairo_arc(cr, x + 3.0, cy, 4.0, 0.0, 2.0 * kPi);
    SetColour(cr, p.trim.Shade(-0.2));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double link = 14.0;
    int i = 0;
    for (double lx = x + 6.0; lx + link <= x + w; lx += link - 3.0, ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, lx + link / 2.0, cy);
        cairo_scale(cr, link / 2.0, i % 2 == 0 ? h * 0.4 : h * 0.15);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        SetColour(cr, (i % 2 == 0 ? p.trim : p.trim.Shade(-0.3)));
        cairo_set_line_width(cr, 3.0);
        cairo_stroke_preserve(cr);
        SetColour(cr, p.trim.Shade(0.5).WithAlpha(0.6));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

// The blade in its cell: a heavy crescent hung by two lugs (86 pixels either side of
// the arm's end, which lies 119 pixels in), both ends ground to bright cutting edges;
// the ship meets its top 56 rows.
void PaintBlade(cairo_t* cr, World world, const Palette& p, double x, double y, double w, double h)
{
    const double reach = std::min(h - 4.0, 56.0);
    const double lugY = y + 4.0;
    for (const double lx : {x + 119.0 - 86.0, x + 119.0 + 86.0})
    {
        cairo_arc(cr, lx, lugY + 2.0, 5.0, 0.0, 2.0 * kPi);
        SetColour(cr, p.trim.Shade(-0.3));
        cairo_fill(cr);
        cairo_arc(cr, lx, lugY + 2.0, 2.0, 0.0, 2.0 * kPi);
        SetColour(cr, p.dark);
        cairo_fill(cr);
    }
    // The crescent: a straight back, the belly bulging down, pointed ends.
    const double top = y + 8.0;
    const double mid = x + w / 2.0;
    cairo_move_to(cr, x, top + reach * 0.45);
    cairo_curve_to(cr, x + w * 0.2, top - 2.0, x + w * 0.8, top - 2.0, x + w, top + reach * 0.45);
    cairo_curve_to(cr, x + w * 0.8, top + reach * 0.9, x + w * 0.2, top + reach * 0.9, x, top + reach * 0.45);
    cairo_close_path(cr);
    if (world == World::Space)
        SetLinear(cr, 0.0, top, 0.0, top + reach,
                  {{0.0, p.body.Shade(0.45)}, {0.5, p.body}, {1.0, p.dark.Shade(0.2)}});
    else
        SetLinear(cr, 0.0, top, 0.0, top + reach,
                  {{0.0, p.body.Shade(0.3)}, {0.6, p.body.Shade(-0.1)}, {1.0, p.body.Shade(-0.5)}});
    cairo_fill_preserve(cr);
    SetColour(cr, p.dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The ground edges at both ends, where the blade cuts.
    for (const double side : {-1.0, 1.0})
    {
        const double tipX = side < 0.0 ? x : x + w;
        const double inner = tipX - side * 24.0;
        PolygonPath(cr, {{tipX, top + reach * 0.45},
                         {inner, top + reach * 0.12},
                         {inner + side * 4.0, top + reach * 0.45},
                         {inner, top + reach * 0.78}});
        SetLinear(cr, inner, 0.0, tipX, 0.0,
                  {{0.0, Rgba{0.85, 0.88, 0.9, 0.2}}, {1.0, Rgba{1.0, 1.0, 1.0, 0.95}}});
        cairo_fill(cr);
    }
    // The world's mark on the middle of the blade.
    switch (world)
    {
    case World::Egypt:
        cairo_rectangle(cr, mid - 60.0, top + reach * 0.3, 120.0, 5.0);
        SetColour(cr, p.trim);
        cairo_fill(cr);
        cairo_arc(cr, mid, top + reach * 0.5, 7.0, 0.0, 2.0 * kPi);
        SetColour(cr, p.light);
        cairo_fill(cr);
        break;
    case World::Space:
        cairo_rectangle(cr, mid - 70.0, top + reach * 0.45, 140.0, 3.0);
        SetColour(cr, p.light);
        cairo_fill(cr);
        GlowEllipse(cr, mid, top + reach * 0.46, 80.0, 8.0, p.light.WithAlpha(0.4));
        break;
    case World::Cave:
        for (const double bx : {mid - 50.0, mid, mid + 50.0})
        {
            cairo_arc(cr, bx, top + reach * 0.4, 4.0, 0.0, 2.0 * kPi);
            SetColour(cr, p.trim);
            cairo_fill(cr);
        }
        cairo_move_to(cr, mid - 30.0, top + reach * 0.62);
        cairo_line_to(cr, mid + 10.0, top + reach * 0.55);
        cairo_line_to(cr, mid + 35.0, top + reach * 0.66);
        SetColour(cr, p.light);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
}

void PaintSwingerSheet(cairo_t* cr, const FrameInfo& frame)
{
    const World world = WorldOf(frame.entry.look);
    const Palette p = PaletteOf(world);
    if (world == World::Space)
    {
        // Blade (2, 1)-(255, 80), chain (5, 91)-(253, 106).
        PaintBlade(cr, world, p, 2.0, 1.0, 253.0, 79.0);
        PaintChain(cr, p, 5.0, 91.0, 248.0, 15.0);
    }
    else
    {
        // Blade (4, 1)-(253, 64), chain (5, 72)-(253, 87).
        PaintBlade(cr, world, p, 4.0, 1.0, 249.0, 63.0);
        PaintChain(cr, p, 5.0, 72.0, 248.0, 15.0);
    }
}

// The head of the hammer, its reference point the middle of the bottom edge: a ram of
// the world's material with a striking plate at the bottom, scuffed where it lands.
void PaintHummerHead(cairo_t* cr, const FrameInfo& frame)
{
    const World world = WorldOf(frame.entry.look);
    const Palette p = PaletteOf(world);
    const double w = frame.Width();
    const double h = frame.Height();
    const double ram = std::min(w, 80.0);
    const double x = (w - ram) / 2.0;
    // The shaft it hangs from, narrower, above the head.
    const double shaft = ram * 0.4;
    cairo_rectangle(cr, (w - shaft) / 2.0, 0.0, shaft, h * 0.3);
    SetLinear(cr, (w - shaft) / 2.0, 0.0, (w + shaft) / 2.0, 0.0,
              {{0.0, p.trim.Shade(0.3)}, {0.5, p.trim}, {1.0, p.trim.Shade(-0.5)}});
    cairo_fill(cr);
    PaintSlab(cr, world, p, x, h * 0.25, ram, h * 0.75 - 14.0, frame.seed);
    // The striking plate.
    cairo_rectangle(cr, x - 0.0, h - 16.0, ram, 16.0);
    SetLinear(cr, 0.0, h - 16.0, 0.0, h, {{0.0, p.trim.Shade(0.35)}, {1.0, p.trim.Shade(-0.55)}});
    cairo_fill(cr);
    // Bands across the ram with the world's light in them.
    for (int band = 0; band < 3; ++band)
    {
        const double by = h * 0.3 + band * h * 0.2;
        cairo_rectangle(cr, x, by, ram, 8.0);
        SetColour(cr, p.trim.Shade(-0.1));
        cairo_fill(cr);
        cairo_rectangle(cr, x + ram * 0.3, by + 3.0, ram * 0.4, 2.0);
        SetColour(cr, p.light);
        cairo_fill(cr);
    }
    if (world == World::Space)
        GlowEllipse(cr, w / 2.0, h - 8.0, ram * 0.5, 6.0, p.light.WithAlpha(0.45));
    else if (world == World::Cave)
        GlowEllipse(cr, w / 2.0, h - 10.0, ram * 0.4, 5.0, p.light.WithAlpha(0.5));
    else
    {
        cairo_arc(cr, w / 2.0, h * 0.62, 9.0, 0.0, 2.0 * kPi);
        SetColour(cr, p.light);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x + 0.5, h * 0.25 + 0.5, ram - 1.0, h * 0.75 - 1.0);
    SetColour(cr, p.dark.WithAlpha(0.8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}
} // namespace

void PaintObstacle(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::SwingerEgypt:
    case ArtLook::SwingerSpace:
    case ArtLook::SwingerCave:
        PaintSwingerSheet(cr, frame);
        break;
    case ArtLook::HummerEgypt:
    case ArtLook::HummerSpace:
    case ArtLook::HummerCave:
        PaintHummerHead(cr, frame);
        break;
    default:
        PaintGateSheet(cr, frame);
        break;
    }
}
} // namespace tools
