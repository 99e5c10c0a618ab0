// Scenery: the tile sheets of the three worlds and the opaque space scenes (backgrounds
// and menu pictures). Surfaces start from a noise texture painted pixel by pixel; the
// details are drawn over it.
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/Random.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr int kTile = 64;

// Packs a colour as 0xAARRGGBB. Channels are clamped to 0-1 before scaling, so a shade that
// overshoots cannot spill into the neighbouring byte; 0.5 becomes 127.5 and rounds to 128.
uint32_t Pack(const Rgba& c)
{
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Fills the canvas pixel by pixel: colour(x, y).
template <typename F> void PaintPixels(Canvas& canvas, F colour)
{
    // Row by row from the top, with no padding between rows: pixel (x, y) lies at y * width + x.
    std::vector<uint32_t> pixels(static_cast<size_t>(canvas.Width()) * static_cast<size_t>(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.Width()) + static_cast<size_t>(x)] =
                Pack(colour(x, y));
    }
    // Hands over the whole picture at once, which is why both callers do this before they draw
    // details with cairo.
    canvas.FromArgb(pixels);
}

// The colours and noise settings shared by the surface of a tile sheet and the details drawn on
// it.
struct Theme
{
    Rgba base;
    Rgba light;
    Rgba dark;
    double grain; // noise strength
    double scale; // noise cells per tile
};

// Picks the material by look; a look other than the Egyptian or cave one gets the metal plates of
// the default case. Grain and scale set the character of the surface: cave rock has strong noise
// in cells of 64 / 4 = 16 pixels, metal has faint noise in cells of 64 / 8 = 8 pixels.
Theme ThemeOf(ArtLook look, const FrameInfo& frame)
{
    switch (look)
    {
    case ArtLook::TilesEgypt:
    {
        const Rgba base = frame.Tint(0xC8A060);
        return {base, base.Shade(0.35), base.Shade(-0.55), 0.22, 5.0};
    }
    case ArtLook::TilesCave:
    {
        const Rgba base = frame.Tint(0x6A5848);
        return {base, base.Shade(0.3), base.Shade(-0.65), 0.45, 4.0};
    }
    default:
    {
        const Rgba base = frame.Tint(0x566474);
        return {base, base.Shade(0.4), base.Shade(-0.6), 0.1, 8.0};
    }
    }
}

// Bevel of one block: light top and left edges, dark bottom and right.
void Bevel(cairo_t* cr, double x, double y, double size, double width, const Theme& theme)
{
    // The path runs half a line width inside the block, so the stroke ends flush with its edge:
    // with width 3 it runs at 1.5 and covers pixels 0 to 3. Drawn on the edge itself, half of it
    // would be lost to the tile's clip.
    cairo_set_line_width(cr, width);
    cairo_new_path(cr);
    cairo_move_to(cr, x + width / 2.0, y + size - width / 2.0);
    cairo_line_to(cr, x + width / 2.0, y + width / 2.0);
    cairo_line_to(cr, x + size - width / 2.0, y + width / 2.0);
    SetColour(cr, theme.light.WithAlpha(0.8));
    cairo_stroke(cr);
    // The dark stroke comes second, so it lies over the light one where they meet, at the top
    // right and bottom left corners.
    cairo_new_path(cr);
    cairo_move_to(cr, x + size - width / 2.0, y + width / 2.0);
    cairo_line_to(cr, x + size - width / 2.0, y + size - width / 2.0);
    cairo_line_to(cr, x + width / 2.0, y + size - width / 2.0);
    SetColour(cr, theme.dark.WithAlpha(0.85));
    cairo_stroke(cr);
}

// Draws one metal plate with its top left corner at (x, y). The bevel and rivets go on first and
// the variant's detail over them, so the pipe, which spans the full width, runs across the bevel.
// Variant 0 takes the default case.
void SpaceTileDetail(cairo_t* cr, double x, double y, int variant, Random& random, const Theme& theme)
{
    const double s = kTile;
    Bevel(cr, x, y, s, 3.0, theme);
    // Rivets in the corners.
    for (const double rx : {x + 7.0, x + s - 7.0})
    {
        for (const double ry : {y + 7.0, y + s - 7.0})
        {
            cairo_new_path(cr);
            cairo_arc(cr, rx, ry, 2.0, 0.0, 2.0 * kPi);
            // The centre of the shine sits 0.6 pixels up and to the left of the rivet, matching
            // the bevel's light from the top left.
            SetRadial(cr, rx - 0.6, ry - 0.6, 0.0, 2.2, {{0.0, theme.light}, {1.0, theme.dark}});
            cairo_fill(cr);
        }
    }
    switch (variant)
    {
    case 1: // vent grille
        for (int i = 0; i < 5; ++i)
        {
            RoundedRectPath(cr, x + 14.0, y + 16.0 + i * 7.0, s - 28.0, 3.5, 1.5);
            SetColour(cr, Rgba{0.02, 0.03, 0.05, 0.9});
            cairo_fill(cr);
        }
        break;
    case 2: // warning stripes
        cairo_save(cr);
        cairo_rectangle(cr, x + 10.0, y + 24.0, s - 20.0, 16.0);
        // The stripes start and end outside the panel, and this clip cuts them to it; it also
        // keeps the cairo_paint below from colouring the rest of the tile.
        cairo_clip(cr);
        SetColour(cr, Rgba::Hex(0xD8B020));
        cairo_paint(cr);
        // Stripes 5 pixels wide repeat every 10, leaning 16 pixels over a height of 16, so at 45
        // degrees. Counting starts below zero because of the lean: stripe -1 has its foot at x -
        // 10 but its top at x + 6 to x + 11, just reaching the panel's left edge at x + 10.
        for (int i = -2; i < 8; ++i)
        {
            PolygonPath(cr, {{x + i * 10.0, y + 40.0},
                             {x + i * 10.0 + 5.0, y + 40.0},
                             {x + i * 10.0 + 21.0, y + 24.0},
                             {x + i * 10.0 + 16.0, y + 24.0}});
            SetColour(cr, Rgba{0.08, 0.08, 0.08, 1.0});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        break;
    case 3: // light strip
        RoundedRectPath(cr, x + 12.0, y + s / 2.0 - 4.0, s - 24.0, 8.0, 3.0);
        SetColour(cr, Rgba{0.05, 0.1, 0.15, 1.0});
        cairo_fill(cr);
        GlowEllipse(cr, x + s / 2.0, y + s / 2.0, s * 0.42, 9.0, Rgba::Hex(0x50D8FF, 0.9));
        break;
    case 4: // pipe
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y + 22.0, s, 20.0);
        SetLinear(cr, 0.0, y + 22.0, 0.0, y + 42.0,
                  {{0.0, theme.dark}, {0.3, theme.light.Shade(0.3)}, {0.6, theme.base}, {1.0, theme.dark}});
        cairo_fill(cr);
        break;
    case 5: // girder cross
        cairo_set_line_width(cr, 5.0);
        SetColour(cr, theme.dark.WithAlpha(0.7));
        cairo_new_path(cr);
        cairo_move_to(cr, x + 10.0, y + 10.0);
        cairo_line_to(cr, x + s - 10.0, y + s - 10.0);
        cairo_move_to(cr, x + s - 10.0, y + 10.0);
        cairo_line_to(cr, x + 10.0, y + s - 10.0);
        cairo_stroke(cr);
        break;
    case 6: // scorch
        Glow(cr, x + random.Range(20.0, 44.0), y + random.Range(20.0, 44.0), 24.0,
             Rgba{0.05, 0.03, 0.02, 0.7});
        break;
    default: // plain plate with a seam
        cairo_new_path(cr);
        cairo_move_to(cr, x + s / 2.0, y + 4.0);
        cairo_line_to(cr, x + s / 2.0, y + s - 4.0);
        SetColour(cr, theme.dark.WithAlpha(0.5));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    }
}

// Draws one block of masonry. The upper course has its joint at x + 32 and the lower one at x + 16
// and x + 48, so the joints do not line up. Unlike on the metal plates, the bevel comes last and
// lies over the joints and the variant's detail. Variant 0 is bare brick.
void EgyptTileDetail(cairo_t* cr, double x, double y, int variant, Random& random, const Theme& theme)
{
    const double s = kTile;
    // Two courses of bricks.
    SetColour(cr, theme.dark.WithAlpha(0.7));
    cairo_set_line_width(cr, 2.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + 1.0, y + 1.0, s - 2.0, s - 2.0);
    cairo_move_to(cr, x, y + s / 2.0);
    cairo_line_to(cr, x + s, y + s / 2.0);
    cairo_move_to(cr, x + s / 2.0, y);
    cairo_line_to(cr, x + s / 2.0, y + s / 2.0);
    cairo_move_to(cr, x + s / 4.0, y + s / 2.0);
    cairo_line_to(cr, x + s / 4.0, y + s);
    cairo_move_to(cr, x + s * 0.75, y + s / 2.0);
    cairo_line_to(cr, x + s * 0.75, y + s);
    cairo_stroke(cr);
    switch (variant)
    {
    case 1: // carved eye
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 14.0, y + 32.0);
        cairo_curve_to(cr, x + 24.0, y + 20.0, x + 40.0, y + 20.0, x + 50.0, y + 32.0);
        cairo_curve_to(cr, x + 40.0, y + 42.0, x + 24.0, y + 42.0, x + 14.0, y + 32.0);
        cairo_close_path(cr);
        // Moves to the point where the arc begins, 32 + 5 = 37; without it, cairo would join the
        // eye's corner to the pupil with a line.
        cairo_move_to(cr, x + 37.0, y + 32.0);
        cairo_arc(cr, x + 32.0, y + 32.0, 5.0, 0.0, 2.0 * kPi);
        SetColour(cr, theme.dark.WithAlpha(0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        break;
    }
    case 2: // gold band
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y + 26.0, s, 12.0);
        SetLinear(cr, 0.0, y + 26.0, 0.0, y + 38.0,
                  {{0.0, Rgba::Hex(0xFFE080)}, {0.5, Rgba::Hex(0xD09020)}, {1.0, Rgba::Hex(0x805010)}});
        cairo_fill(cr);
        // Beads sit at 8, 24, 40 and 56, so the spacing of 16 carries on into a neighbouring tile
        // with the same band.
        for (int i = 0; i < 4; ++i)
        {
            cairo_new_path(cr);
            cairo_arc(cr, x + 8.0 + i * 16.0, y + 32.0, 3.0, 0.0, 2.0 * kPi);
            SetColour(cr, Rgba::Hex(0x2060C0));
            cairo_fill(cr);
        }
        break;
    case 3: // ankh-like sign
        cairo_set_line_width(cr, 3.0);
        SetColour(cr, theme.dark.WithAlpha(0.8));
        cairo_new_path(cr);
        // The scaling turns a unit circle into an oval 12 wide and 16 high. It is undone before
        // the stroke, so the pen keeps an even width of 3; the path itself survives cairo_restore.
        // The oval's lowest point, 20 + 8 = 28, is where the stem starts.
        cairo_save(cr);
        cairo_translate(cr, x + 32.0, y + 20.0);
        cairo_scale(cr, 6.0, 8.0);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        cairo_move_to(cr, x + 32.0, y + 28.0);
        cairo_line_to(cr, x + 32.0, y + 52.0);
        cairo_move_to(cr, x + 22.0, y + 34.0);
        cairo_line_to(cr, x + 42.0, y + 34.0);
        cairo_stroke(cr);
        break;
    case 4: // cracks
    {
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, theme.dark.WithAlpha(0.9));
        double cx = x + random.Range(10.0, 54.0);
        double cy = y;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // Walks down from the top edge by at least 5 pixels a step, so the loop ends after 13
        // steps at the latest. The sideways drift is held 2 pixels inside the tile, and the last
        // point is pulled back to the bottom edge.
        while (cy < y + s)
        {
            cx = std::clamp(cx + random.Range(-7.0, 7.0), x + 2.0, x + s - 2.0);
            cy += random.Range(5.0, 10.0);
            cairo_line_to(cr, cx, std::min(cy, y + s));
        }
        cairo_stroke(cr);
        break;
    }
    default:
        break;
    }
    Bevel(cr, x, y, s, 2.0, theme);
}

// Draws one piece of cave rock. Variants 1 and 5 both give crystals, while 0 and 4 have no detail
// of their own and show just the noise and the edge shading.
void CaveTileDetail(cairo_t* cr, double x, double y, int variant, Random& random, const Theme& theme)
{
    const double s = kTile;
    switch (variant)
    {
    case 1:
    case 5: // crystals
        for (int i = 0; i < 3; ++i)
        {
            const double bx = x + random.Range(12.0, 52.0);
            const double by = y + random.Range(30.0, 56.0);
            const double height = random.Range(12.0, 24.0);
            const double lean = random.Range(-5.0, 5.0);
            Glow(cr, bx + lean / 2.0, by - height / 2.0, height, Rgba::Hex(0x40E0FF, 0.35));
            // A leaning spike, 8 pixels wide at the foot and 3 at the tip. The ranges above keep
            // it inside the tile: the highest tip is at 30 - 24 - 2 = 4 pixels below the top edge.
            PolygonPath(cr, {{bx - 4.0, by},
                             {bx + lean - 1.5, by - height},
                             {bx + lean + 1.5, by - height - 2.0},
                             {bx + 4.0, by}});
            SetLinear(cr, bx - 4.0, by - height, bx + 4.0, by,
                      {{0.0, Rgba::Hex(0xD0FFFF)}, {0.5, Rgba::Hex(0x40B8E0)}, {1.0, Rgba::Hex(0x104060)}});
            cairo_fill(cr);
        }
        break;
    case 2: // moss
        for (int i = 0; i < 14; ++i)
        {
            Glow(cr, x + random.Range(4.0, 60.0), y + random.Range(2.0, 14.0), random.Range(3.0, 7.0),
                 Rgba::Hex(0x4C8A30, 0.8));
        }
        break;
    case 3: // ore
        for (int i = 0; i < 7; ++i)
        {
            cairo_new_path(cr);
            cairo_arc(cr, x + random.Range(6.0, 58.0), y + random.Range(6.0, 58.0), random.Range(1.5, 3.0),
                      0.0, 2.0 * kPi);
            SetColour(cr, Rgba::Hex(0xE8C050));
            cairo_fill(cr);
        }
        break;
    default:
        break;
    }
    // Rock edges: soft light from above, shadow below.
    SetLinear(cr, 0.0, y, 0.0, y + s,
              {{0.0, theme.light.WithAlpha(0.35)},
               {0.15, theme.light.WithAlpha(0.0)},
               {0.85, theme.dark.WithAlpha(0.0)},
               {1.0, theme.dark.WithAlpha(0.6)}});
    // The gradient covers the whole tile but is clear from 15 to 85 percent of its height, so only
    // about 10 pixels at the top and bottom change. Coming after the variant, it shades crystals,
    // moss and ore along with the rock.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, s, s);
    cairo_fill(cr);
}

// Deep space: a dark gradient, a nebula in the tint and a second colour, and stars.
void PaintSpaceBackdrop(cairo_t* cr, const FrameInfo& frame, Canvas& canvas)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba nebula = frame.Tint(0x7040B0);
    const Rgba second = Rgba::Hex(0x207890);
    const uint64_t seed = frame.seed;
    // Tied to the longer side, so the clouds keep their size relative to the picture: at 800 x 600
    // a noise cell is 200 pixels. One value serves both axes, which keeps the clouds from being
    // stretched.
    const double cell = std::max(w, h) / 4.0;
    PaintPixels(canvas,
                [&](int x, int y)
                {
                    const double fy = y / h;
                    Rgba c = Rgba::Mix(Rgba::Hex(0x060A1C), Rgba::Hex(0x010206), fy);
                    const double n = FractalNoise(x / cell, y / cell, seed, 5);
                    // The shifted coordinates and the other seed keep the second cloud layer from
                    // following the first.
                    const double m = FractalNoise(x / cell + 17.0, y / cell + 5.0, seed + 1u, 4);
                    // Noise up to 0.42 leaves clear sky, and the power thins the edges of the
                    // clouds. For n = 0.6 this is 0.18 * 2.2 = 0.396, raised to about 0.23, which
                    // mixes in some 17 percent of the nebula colour.
                    const double cloud = std::pow(Clamp01((n - 0.42) * 2.2), 1.6);
                    const double veil = std::pow(Clamp01((m - 0.45) * 2.0), 2.0);
                    c = Rgba::Mix(c, nebula.Shade(-0.2), cloud * 0.75);
                    c = Rgba::Mix(c, second.Shade(-0.3), veil * 0.5);
                    return c.WithAlpha(1.0);
                });
    Random random(seed + 7u);
    const int stars = static_cast<int>(w * h / 900.0);
    // Light adds up, so stars brighten the nebula behind them instead of covering it. The operator
    // stays in force until it is set back at the end of the function.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < stars; ++i)
    {
        const double x = random.Range(0.0, w);
        const double y = random.Range(0.0, h);
        // Cubing makes faint stars far more common than bright ones: a draw of 0.5 gives 0.125,
        // hence a glow of about 1.2 pixels at 43 percent alpha.
        const double bright = std::pow(random.Uniform(), 3.0);
        const Rgba colour = Rgba::Mix(Rgba::Hex(0xA0C0FF), Rgba::Hex(0xFFE8C0), random.Uniform());
        Glow(cr, x, y, 0.9 + bright * 2.2, colour.WithAlpha(0.35 + 0.65 * bright));
    }
    // A few bright stars with flares.
    const int bright = std::max(2, static_cast<int>(w * h / 90000.0));
    // An 800 x 600 picture gets 480000 / 90000, so 5 of these; very small pictures still get 2.
    for (int i = 0; i < bright; ++i)
    {
        const double x = random.Range(0.0, w);
        const double y = random.Range(0.0, h);
        const double size = random.Range(6.0, 14.0);
        Glow(cr, x, y, size, Rgba::Hex(0xC0D8FF, 0.5));
        StarPath(cr, x, y, size * 1.6, size * 0.08, 4, 0.0);
        // The gradient fades to nothing at the same distance as the flare's tips, so they have no
        // hard ends.
        SetRadial(cr, x, y, 0.0, size * 1.6,
                  {{0.0, Rgba{1.0, 1.0, 1.0, 0.9}}, {1.0, Rgba{0.6, 0.8, 1.0, 0.0}}});
        cairo_fill(cr);
    }
    // Back to normal painting, which later drawing on this context expects.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Paints a planet lit from the upper left, partly outside the picture: at 800 x 600 the radius is
// 252 around (576, 468), so the disc runs past the right and bottom edges. The halo goes first
// because the opaque disc has to cover its inner part.
void PaintPlanet(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) * 0.42;
    const double cx = w * 0.72;
    const double cy = h * 0.78;
    const Rgba land = Rgba::Hex(0x3A6A9A);
    // Atmosphere halo.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, cx, cy, r * 1.25, Rgba::Hex(0x3080FF, 0.45));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(
        cr, cx - r * 0.45, cy - r * 0.5, r * 0.05, r * 1.3,
        {{0.0, land.Shade(0.5)}, {0.45, land}, {0.8, land.Shade(-0.75)}, {1.0, Rgba{0.0, 0.0, 0.02, 1.0}}});
    // Keeps the circle as the current path, which becomes the clip for the clouds and the night
    // side.
    cairo_fill_preserve(cr);
    // Cloud bands, clipped to the disc.
    cairo_save(cr);
    // Needed because a cloud band can be shifted by 0.3 r and reach 1.2 r sideways, well beyond
    // the disc.
    cairo_clip(cr);
    Random random(frame.seed + 3u);
    for (int i = 0; i < 7; ++i)
    {
        const double by = cy - r + random.Range(0.0, 2.0 * r);
        GlowEllipse(cr, cx + random.Range(-r, r) * 0.3, by, r * random.Range(0.6, 1.2),
                    r * random.Range(0.03, 0.08), Rgba{1.0, 1.0, 1.0, 0.22});
    }
    // The night side.
    SetRadial(cr, cx - r * 0.45, cy - r * 0.5, r * 0.7, r * 1.7,
              {{0.0, Rgba{0.0, 0.0, 0.0, 0.0}}, {1.0, Rgba{0.0, 0.0, 0.02, 0.85}}});
    // Fills just the disc, thanks to the clip. The shadow is centred on the light, about 0.67 r
    // from the disc's centre, so the far limb lies at 1.67 r, close to the full darkness at 1.7 r.
    cairo_paint(cr);
    cairo_restore(cr);
    // Rim light.
    cairo_new_path(cr);
    // Angles grow clockwise on the screen, so this runs from just below the left side over the
    // upper left to just past the top, the lit side. The clip is gone by now, so the line may
    // reach slightly over the disc's edge.
    cairo_arc(cr, cx, cy, r - 1.0, kPi * 0.95, kPi * 1.55);
    SetColour(cr, Rgba::Hex(0x90D0FF, 0.7));
    cairo_set_line_width(cr, std::max(1.5, r * 0.015));
    cairo_stroke(cr);
}

// Needs a caption that is not null; PaintSpace checks this before calling.
void PaintTitle(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    const double w = frame.Width();
    const double h = frame.Height();
    // The smaller limit wins: at 800 x 600 that is 72 from the height, not 80 from the width.
    const double size = std::min(h * 0.12, w * 0.1);
    faces.Use(cr, TypeFace::SansBold, size);
    CentredTextPath(cr, frame.entry.caption, w / 2.0, h * 0.2, w * 0.85);
    // A stroke uses up the current path, so the outline is copied once and put back for each glow
    // pass and for the letters. The copy belongs to this function and is freed at the end.
    cairo_path_t* title = cairo_copy_path(cr);
    // Glow behind the letters.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Three strokes of falling width add up, so the glow is strongest next to the letters, where
    // they overlap. At size 72 they are about 17, 12 and 6 pixels wide.
    for (int i = 3; i >= 1; --i)
    {
        cairo_new_path(cr);
        cairo_append_path(cr, title);
        SetColour(cr, Rgba::Hex(0xFF8030, 0.12));
        cairo_set_line_width(cr, size * 0.08 * i);
        // Round joins keep the wide strokes from growing spikes at sharp corners of the letters.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    cairo_append_path(cr, title);
    SetLinear(cr, 0.0, h * 0.2 - size / 2.0, 0.0, h * 0.2 + size / 2.0,
              {{0.0, Rgba::Hex(0xFFFFF0)}, {0.5, Rgba::Hex(0xFFD070)}, {1.0, Rgba::Hex(0xC05010)}});
    // Keeps the path for the thin dark outline that follows, which sets the letters off from their
    // own glow.
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba{0.2, 0.05, 0.0, 0.8});
    cairo_set_line_width(cr, std::max(1.0, size * 0.03));
    cairo_stroke(cr);
    cairo_path_destroy(title);
}
} // namespace

// Paints a sheet in two passes: noise over the whole canvas, then the details tile by tile. The
// noise coordinates run on across tile borders, so the grain has no seams within a sheet.
void PaintTiles(cairo_t* cr, const FrameInfo& frame, Canvas& canvas)
{
    const ArtLook look = frame.entry.look;
    const Theme theme = ThemeOf(look, frame);
    const uint64_t seed = frame.seed;
    PaintPixels(canvas,
                [&](int x, int y)
                {
                    const double n = FractalNoise(x * theme.scale / kTile, y * theme.scale / kTile, seed, 4);
                    return theme.base.Shade((n - 0.5) * 2.0 * theme.grain).WithAlpha(1.0);
                });
    // A sheet smaller than a tile still gets one. Pixels beyond the last whole tile show just the
    // noise: a width of 100 gives one column and leaves 36 pixels without details.
    const int columns = std::max(1, frame.Width() / kTile);
    const int rows = std::max(1, frame.Height() / kTile);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            const int index = row * columns + column;
            // A generator per tile, so the number of random values one tile draws has no effect on
            // the tiles after it.
            Random random(seed + static_cast<uint64_t>(index) * 977u);
            const double x = column * kTile;
            const double y = row * kTile;
            cairo_save(cr);
            // Glows and strokes may reach past the tile; the clip keeps them off its neighbours,
            // and the restore after the details lifts it for the next tile.
            cairo_rectangle(cr, x, y, kTile, kTile);
            cairo_clip(cr);
            // Seven variants repeat along the sheet. Egypt folds them to 0-4 and the cave to 0-5,
            // so Egyptian tiles 5 and 6 look like variants 0 and 1. A sheet of a single tile gets
            // variant 0, the plain surface.
            const int variant = index % 7;
            if (look == ArtLook::TilesEgypt)
                EgyptTileDetail(cr, x, y, variant % 5, random, theme);
            else if (look == ArtLook::TilesCave)
                CaveTileDetail(cr, x, y, variant % 6, random, theme);
            else
                SpaceTileDetail(cr, x, y, variant, random, theme);
            cairo_restore(cr);
        }
    }
}

// The backdrop must come first, since it fills every pixel of the canvas. Menu pictures then get
// the planet and, over it, the title; with a null caption the title is left out. Other looks stay
// plain sky.
void PaintSpace(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas)
{
    PaintSpaceBackdrop(cr, frame, canvas);
    if (frame.entry.look == ArtLook::MenuPicture)
    {
        PaintPlanet(cr, frame);
        if (frame.entry.caption != nullptr)
            PaintTitle(cr, frame, faces);
    }
}
} // namespace tools
