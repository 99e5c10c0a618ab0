// The level-loading screen: the how-to-play card shown while the first levels load,
// and the turning disc beside it.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;

// One line of the card: the control in the accent colour, what it does in white.
struct ControlLine
{
    const char* control;
    const char* action;
};

// The default bindings of the settings, and the mouse.
constexpr ControlLine kControls[] = {
    {"Left / Right", "turn the ship"},
    {"Up / Down", "thrust forwards / backwards"},
    {"Ctrl", "fire the weapons"},
    {"Space", "use the current item"},
    {"Tab", "next item"},
    {"Shift", "drop the hatch"},
    {"1 - 7", "choose a primary weapon"},
    {"Mouse", "steer; left fire, right thrust, middle next weapon"},
    {"P", "pause"},
    {"Esc", "menu"},
};

constexpr const char* kGoalLines[] = {
    "Find the vortex hatch and fly into it to hook it to your tractor chain.",
    "Tow it to the vortex hole to close the hole and win the level.",
    "Pick up the items that destroyed craft leave behind.",
};

void TextAt(cairo_t* cr, const char* text, double x, double y)
{
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
}

void PaintHowToPlay(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba accent = frame.Tint(0xFF942B);

    // The card, a translucent panel with a lit rim.
    const double left = w * 0.08;
    const double top = h * 0.2;
    const double width = w * 0.84;
    const double height = h * 0.7;
    RoundedRectPath(cr, left, top, width, height, 14.0);
    SetLinear(cr, 0.0, top, 0.0, top + height,
              {{0.0, Rgba::Hex(0x14223C, 0.86)}, {1.0, Rgba::Hex(0x060A16, 0.9)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x5A8CC8, 0.9));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);

    // The title above it.
    faces.Use(cr, TypeFace::SansBold, h * 0.085);
    cairo_new_path(cr);
    CentredTextPath(cr, "HOW TO PLAY", w / 2.0, h * 0.11, w * 0.8);
    SetLinear(cr, 0.0, h * 0.07, 0.0, h * 0.15,
              {{0.0, Rgba::Hex(0xFFFFF0)}, {0.5, Rgba::Hex(0xFFD070)}, {1.0, Rgba::Hex(0xC05010)}});
    cairo_fill(cr);

    // The controls in two columns: the control right-aligned, what it does beside it.
    const double size = h * 0.032;
    const double step = size * 1.55;
    const double split = left + width * 0.3;
    double y = top + size * 2.2;
    for (const ControlLine& line : kControls)
    {
        faces.Use(cr, TypeFace::SansBold, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.control, &extents);
        cairo_new_path(cr);
        TextAt(cr, line.control, split - 14.0 - extents.x_advance, y);
        SetColour(cr, accent);
        cairo_fill(cr);
        faces.Use(cr, TypeFace::Sans, size);
        cairo_new_path(cr);
        TextAt(cr, line.action, split, y);
        SetColour(cr, Rgba::Hex(0xF0F4FF));
        cairo_fill(cr);
        y += step;
    }

    // A rule, then the goal of a level.
    y += step * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, left + 30.0, y - size);
    cairo_line_to(cr, left + width - 30.0, y - size);
    SetColour(cr, Rgba::Hex(0x5A8CC8, 0.6));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    faces.Use(cr, TypeFace::Sans, size * 0.92);
    for (const char* text : kGoalLines)
    {
        y += step * 0.2;
        cairo_new_path(cr);
        CentredTextPath(cr, text, w / 2.0, y, width - 40.0);
        SetColour(cr, Rgba::Hex(0xC8D8F0));
        cairo_fill(cr);
        y += step;
    }
}

// A disc seen from above: a metal rim, a rainbow sheen and a dark gap, so that its turning
// shows; its centre is the reference point.
void PaintLoadingDisc(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) * 0.46;
    const Rgba tint = frame.Tint(0x80B8FF);

    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, cx, cy, r * 1.08, tint.WithAlpha(0.35));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    cairo_arc_negative(cr, cx, cy, r * 0.22, 2.0 * kPi, 0.0);
    SetRadial(cr, cx, cy, r * 0.2, r,
              {{0.0, Rgba::Hex(0xE8ECF4)}, {0.6, Rgba::Hex(0xB8C4D8)}, {1.0, Rgba::Hex(0x6A7890)}});
    cairo_fill(cr);

    // The sheen: wedges of colour on the silver, strongest on one side.
    const Rgba sheen[] = {Rgba::Hex(0xFF6080), Rgba::Hex(0xFFD060), Rgba::Hex(0x60FF90), Rgba::Hex(0x60B0FF),
                          Rgba::Hex(0xB070FF)};
    for (int i = 0; i < 5; ++i)
    {
        const double a0 = -0.9 + i * 0.28;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.95, a0, a0 + 0.3);
        cairo_arc_negative(cr, cx, cy, r * 0.3, a0 + 0.3, a0);
        cairo_close_path(cr);
        SetColour(cr, sheen[i].WithAlpha(0.45));
        cairo_fill(cr);
    }
    // The gap.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.97, kPi * 0.55, kPi * 0.8);
    cairo_arc_negative(cr, cx, cy, r * 0.35, kPi * 0.8, kPi * 0.55);
    cairo_close_path(cr);
    SetColour(cr, Rgba::Hex(0x101828, 0.85));
    cairo_fill(cr);

    // The rim and the hub.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1.0, 0.0, 2.0 * kPi);
    SetColour(cr, Rgba::Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.22, 0.0, 2.0 * kPi);
    SetColour(cr, tint.Shade(-0.3));
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
}
} // namespace

void PaintLoadingPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas)
{
    if (frame.entry.look == ArtLook::HowToPlay)
    {
        PaintSpace(cr, frame, faces, canvas);
        PaintHowToPlay(cr, frame, faces);
    }
    else
    {
        PaintLoadingDisc(cr, frame);
    }
}
} // namespace tools
