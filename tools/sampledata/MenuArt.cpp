// Menu parts: button plates with their captions (plain and highlighted), dialog panels,
// the mouse pointer and check boxes. Blue steel with light edges, the highlight warm and glowing.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <numbers>

namespace tools
{
namespace
{
// Paints back to front: halo, plate, gloss, then caption, each covering part of the one before.
// The lit and plain forms share the same geometry except for an inset one unit larger, which makes
// room for the halo, so the caption barely shifts when a menu swaps one picture for the other.
void PaintButton(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, bool lit)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double inset = lit ? 3.0 : 2.0;
    const double radius = h * 0.28;
    const Rgba top = lit ? Rgba::Hex(0x4A7CC0) : Rgba::Hex(0x2A4470);
    const Rgba bottom = lit ? Rgba::Hex(0x163462) : Rgba::Hex(0x0C1630);
    const Rgba edge = lit ? Rgba::Hex(0xFFC060) : Rgba::Hex(0x7FA8E0);

    // The halo must come before the plate, which covers its middle. Only the band between 0.5 and
    // the plate's edge at 3.0 is left showing as a warm rim.
    if (lit)
    {
        // The halo stays inside the picture.
        RoundedRectPath(cr, 0.5, 0.5, w - 1.0, h - 1.0, radius + 2.0);
        SetColour(cr, Rgba::Hex(0xFF9A30, 0.35));
        cairo_fill(cr);
    }
    RoundedRectPath(cr, inset, inset, w - 2.0 * inset, h - 2.0 * inset, radius);
    // The stops at 0.48 and 0.52 lie close together, so the shade breaks almost sharply across the
    // middle like a bevel instead of fading evenly. Below 0.52 the colour stays flat.
    SetLinear(cr, 0.0, inset, 0.0, h - inset,
              {{0.0, top}, {0.48, top.Shade(-0.3)}, {0.52, bottom}, {1.0, bottom}});
    // The path is kept here because the edge stroke below follows the same outline.
    cairo_fill_preserve(cr);
    SetColour(cr, edge.WithAlpha(0.9));
    cairo_set_line_width(cr, lit ? 1.8 : 1.2);
    cairo_stroke(cr);
    // The glassy top highlight.
    RoundedRectPath(cr, inset + 3.0, inset + 2.0, w - 2.0 * inset - 6.0, (h - 2.0 * inset) * 0.42,
                    radius * 0.8);
    // The gloss fades out at h / 2, close to where its shape ends: on a plain plate 40 high the
    // shape runs from 4 to about 19 and the fade ends at 20, so no hard lower edge shows.
    SetLinear(cr, 0.0, inset, 0.0, h / 2.0,
              {{0.0, Rgba{1.0, 1.0, 1.0, 0.28}}, {1.0, Rgba{1.0, 1.0, 1.0, 0.02}}});
    cairo_fill(cr);

    // An entry without a caption gives a finished blank plate.
    if (frame.entry.caption == nullptr)
        return;
    faces.Use(cr, TypeFace::CondensedBold, h * 0.46);
    CentredTextPath(cr, frame.entry.caption, w / 2.0, h / 2.0, w - 2.0 * inset - h * 0.6);
    // Stroking uses up the path, so a copy is kept to fill the letters afterwards. The fill has to
    // come second: it hides the inner half of the 2 unit outline and leaves a dark rim 1 unit wide
    // outside the letters. The copy belongs to this function and is destroyed at the end.
    cairo_path_t* text = cairo_copy_path(cr);
    SetColour(cr, Rgba{0.0, 0.0, 0.05, 0.7});
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, text);
    SetColour(cr, lit ? Rgba::Hex(0xFFF4D0) : Rgba::Hex(0xD8E6FF));
    cairo_fill(cr);
    cairo_path_destroy(text);
}

// The entry's tint colours only the body; border, header and brackets have fixed colours. Body and
// header are slightly transparent, so whatever lies behind the panel shows through a little.
void PaintPanel(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba tint = frame.Tint(0x0A1630);
    // Small panels get smaller corners: a shorter side of 48 gives a radius of 8, and from 72
    // upwards it stays at 12.
    const double radius = std::min(12.0, std::min(w, h) / 6.0);
    RoundedRectPath(cr, 1.0, 1.0, w - 2.0, h - 2.0, radius);
    SetLinear(cr, 0.0, 0.0, 0.0, h,
              {{0.0, tint.Shade(0.12).WithAlpha(0.9)}, {1.0, tint.Shade(-0.3).WithAlpha(0.9)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x6F9AD8, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Header strip.
    const double header = std::min(28.0, h / 6.0);
    // The header is a plain rectangle, so it is clipped to the panel's outline to keep its square
    // corners from sticking out past the rounded ones. A clip can only be narrowed, so the save
    // and restore pair is what removes it again.
    cairo_save(cr);
    RoundedRectPath(cr, 1.0, 1.0, w - 2.0, h - 2.0, radius);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.0, 0.0, w, header);
    SetLinear(cr, 0.0, 0.0, 0.0, header, {{0.0, Rgba::Hex(0x3A64A8, 0.9)}, {1.0, Rgba::Hex(0x1A3060, 0.9)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Corner brackets.
    SetColour(cr, Rgba::Hex(0xFFC060, 0.85));
    cairo_set_line_width(cr, 2.0);
    const double arm = std::min(16.0, std::min(w, h) / 5.0);
    // The upper brackets sit below the header, not at the panel's top. The signs turn each arm
    // towards the middle: at x = 5 sx is 1 and the arm runs right, at x = w - 5 it is -1 and the
    // arm runs left.
    for (const double x : {5.0, w - 5.0})
    {
        for (const double y : {header + 5.0, h - 5.0})
        {
            const double sx = x < w / 2.0 ? 1.0 : -1.0;
            const double sy = y < h / 2.0 ? 1.0 : -1.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + sy * arm);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + sx * arm, y);
            cairo_stroke(cr);
        }
    }
}

// The tip is at (1, 1), the top left; the points then run down the left edge, round the tail and
// back to the right-hand corner. Apart from that margin for the outline, the shape scales with the
// picture.
void PaintPointer(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    PolygonPath(cr, {{1.0, 1.0},
                     {1.0, h * 0.8},
                     {w * 0.27, h * 0.62},
                     {w * 0.44, h * 0.96},
                     {w * 0.58, h * 0.89},
                     {w * 0.41, h * 0.56},
                     {w * 0.72, h * 0.56}});
    SetLinear(cr, 0.0, 0.0, w, h, {{0.0, Rgba::Hex(0xFFFFFF)}, {1.0, Rgba::Hex(0x90C0FF)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba{0.02, 0.05, 0.15, 0.95});
    cairo_set_line_width(cr, std::max(1.0, w / 24.0));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
// The left box is empty and the right one ticked. The width is never read, so the picture must be
// at least twice as wide as high to show both.
void PaintCheckBox(cairo_t* cr, const FrameInfo& frame)
{
    // Two boxes, each the picture's height square.
    const double side = frame.Height();
    for (int half = 0; half < 2; ++half)
    {
        const double x = half * side;
        RoundedRectPath(cr, x + 1.5, 1.5, side - 3.0, side - 3.0, side * 0.18);
        SetLinear(cr, 0.0, 0.0, 0.0, side, {{0.0, Rgba::Hex(0x1A2C50)}, {1.0, Rgba::Hex(0x0A1228)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Rgba::Hex(0x7FA8E0));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The tick is drawn last, over the finished box. Its round cap and join stay set in the
        // context when the function returns.
        if (half == 1)
        {
            cairo_move_to(cr, x + side * 0.25, side * 0.52);
            cairo_line_to(cr, x + side * 0.44, side * 0.72);
            cairo_line_to(cr, x + side * 0.76, side * 0.28);
            SetColour(cr, Rgba::Hex(0xFFC060));
            cairo_set_line_width(cr, std::max(1.5, side / 8.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
}
} // namespace

// Only the button looks need the type faces. A look that is not listed here leaves the picture
// untouched.
void PaintMenuPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    switch (frame.entry.look)
    {
    case ArtLook::Button:
        PaintButton(cr, frame, faces, false);
        break;
    case ArtLook::ButtonLit:
        PaintButton(cr, frame, faces, true);
        break;
    case ArtLook::Panel:
        PaintPanel(cr, frame);
        break;
    case ArtLook::Pointer:
        PaintPointer(cr, frame);
        break;
    case ArtLook::CheckBox:
        PaintCheckBox(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
