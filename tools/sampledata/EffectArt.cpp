// Effects: shots, beams, lights, flames, smoke, sparks, explosions, shock waves and
// pick-up capsules. Most are drawn added onto the scene by the game, so they are
// light on transparent black and fade out smoothly towards their edges.
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/Random.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
// Paints one animation frame of an effect: PaintEffect picks a painter by look, and the painter
// scales its shapes to the frame's width and height. Looping looks take their motion from phase or
// from a random source seeded with the frame index, while explosion and shock wave run once along
// progress. Where frames must resemble each other, the random source is seeded without the index,
// so the same draws come back in the same order and only the motion changes. Painters that switch
// the blend operator to ADD set OVER again before they return.
constexpr double kPi = std::numbers::pi;
const Rgba kWhite{1.0, 1.0, 1.0, 1.0};

// A gentle pulse of a looping animation: 1 +- amount.
double Pulse(const FrameInfo& frame, double amount)
{
    // Phase 0 and phase 1 both give 1, so the loop closes without a jump. With amount 0.08 it
    // peaks at 1.08 at phase 0.25 and dips to 0.92 at 0.75.
    return 1.0 + amount * std::sin(2.0 * kPi * frame.phase);
}

void PaintBullet(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double p = Pulse(frame, 0.08);
    const Rgba tint = frame.Tint(0xFFB030);
    GlowEllipse(cr, w / 2.0, h / 2.0, w / 2.0 * p, h / 2.0 * p, tint.WithAlpha(0.9));
    // The white core sits right of centre and does not pulse; it comes second so that it lies on
    // top of the tinted halo.
    GlowEllipse(cr, w * 0.56, h / 2.0, w * 0.26, h * 0.2, kWhite);
}

void PaintLaserBolt(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    // Adding the index gives each frame its own brightness, between 0.85 and 1, while the same
    // seed and index repeat the same picture.
    Random random(frame.seed + static_cast<uint64_t>(frame.index));
    const double flicker = 0.85 + 0.15 * random.Uniform();
    const Rgba tint = frame.Tint(0xFF3050);
    GlowEllipse(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0, tint.WithAlpha(0.8 * flicker));
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.08, h / 2.0);
    cairo_line_to(cr, w * 0.92, h / 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // At least one pixel, so the core of a very flat bolt does not vanish: a height of 4 would
    // give 0.88.
    cairo_set_line_width(cr, std::max(1.0, h * 0.22));
    // The gradient spans the whole width but the line starts at 0.08, where the alpha is already
    // 0.4 of the flicker; with the round caps this softens the ends.
    SetLinear(cr, 0.0, 0.0, w, 0.0,
              {{0.0, kWhite.WithAlpha(0.0)},
               {0.2, kWhite.WithAlpha(flicker)},
               {0.8, kWhite.WithAlpha(flicker)},
               {1.0, kWhite.WithAlpha(0.0)}});
    cairo_stroke(cr);
}

void PaintGlow(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double p = Pulse(frame, 0.06);
    const Rgba tint = frame.Tint(0xFFD080);
    // Capping at 1 keeps the halo inside the picture: at phase 0.25 the pulse is 1.06, yet the
    // halo stays at half the width. The small core below has room and swings fully.
    GlowEllipse(cr, w / 2.0, h / 2.0, w / 2.0 * std::min(p, 1.0), h / 2.0 * std::min(p, 1.0),
                tint.WithAlpha(0.8));
    GlowEllipse(cr, w / 2.0, h / 2.0, w * 0.12 * p, h * 0.12 * p, kWhite.WithAlpha(0.9));
}

void PaintFlame(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    // The index is part of the seed, so every frame gets new tongue lengths and tips, which makes
    // the flame flicker.
    Random random(frame.seed + static_cast<uint64_t>(frame.index) * 31u);
    const Rgba tint = frame.Tint(0xFF7A20);
    // Three layers from the outer red tongue to the white root.
    const struct
    {
        // Length is a fraction of the picture's width; width is the tongue's half height as a
        // fraction of the picture's height.
        double length;
        double width;
        Rgba colour;
    } layers[] = {{0.95, 0.46, tint.Shade(-0.2).WithAlpha(0.7)},
                  {0.7, 0.3, Rgba::Mix(tint, Rgba{1.0, 0.9, 0.3, 1.0}, 0.6).WithAlpha(0.85)},
                  {0.4, 0.16, Rgba{1.0, 1.0, 0.9, 0.95}}};
    // The flame is rooted near the right edge and points left. The longest tongue is 0.95 of the
    // width, so its tip stays at or right of 0.01.
    const double root = w * 0.96;
    for (const auto& layer : layers)
    {
        // Each layer makes two draws, length here and tip offset below; another draw in between
        // would reshape all later layers.
        const double length = w * layer.length * (0.85 + 0.15 * random.Uniform());
        const double half = h * layer.width;
        const double tip = root - length;
        cairo_new_path(cr);
        cairo_move_to(cr, root, h / 2.0 - half * 0.6);
        // The tip strays up or down by at most 0.15 of the half height. The control points at 1.1
        // make the tongue bulge just beyond its root.
        cairo_curve_to(cr, root - length * 0.3, h / 2.0 - half * 1.1, tip + length * 0.3,
                       h / 2.0 - half * 0.3, tip, h / 2.0 + (random.Uniform() - 0.5) * half * 0.3);
        cairo_curve_to(cr, tip + length * 0.3, h / 2.0 + half * 0.3, root - length * 0.3,
                       h / 2.0 + half * 1.1, root, h / 2.0 + half * 0.6);
        cairo_close_path(cr);
        // The gradient follows this layer's own root and tip, so every tongue reaches alpha 0
        // exactly at its point, whatever length was drawn.
        SetLinear(cr, root, 0.0, tip, 0.0,
                  {{0.0, layer.colour},
                   {0.6, layer.colour.WithAlpha(layer.colour.a * 0.7)},
                   {1.0, layer.colour.WithAlpha(0.0)}});
        cairo_fill(cr);
    }
}

void PaintSmoke(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    // Seeded without the index, so the lumps are the same in each frame; only the angle below
    // moves with phase, 0.4 radians by phase 0.5.
    Random random(frame.seed);
    const Rgba tint = frame.Tint(0x9A9A9A);
    // A cluster of soft lumps, shifting a little from frame to frame.
    for (int i = 0; i < 6; ++i)
    {
        const double angle = random.Uniform() * 2.0 * kPi + frame.phase * 0.8;
        // Distance and size together reach at most 0.95 of the radius, before the blob's own
        // unevenness.
        const double distance = random.Range(0.0, 0.35) * r;
        const double size = random.Range(0.35, 0.6) * r;
        const double x = w / 2.0 + distance * std::cos(angle);
        const double y = h / 2.0 + distance * std::sin(angle);
        // The outline has its own seed per lump, so it does not disturb the sequence that places
        // the lumps.
        BlobPath(cr, x, y, size, 0.2, frame.seed + static_cast<uint64_t>(i), 7);
        // The bright centre is shifted up and left, which lights the lump from there. Overlapping
        // lumps build up a denser middle.
        SetRadial(cr, x - size * 0.2, y - size * 0.2, 0.0, size * 1.1,
                  {{0.0, tint.Shade(0.25).WithAlpha(0.55)},
                   {0.6, tint.WithAlpha(0.3)},
                   {1.0, tint.Shade(-0.3).WithAlpha(0.0)}});
        cairo_fill(cr);
    }
}

void PaintSpark(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const double p = Pulse(frame, 0.15);
    const Rgba tint = frame.Tint(0xFFE070);
    Glow(cr, w / 2.0, h / 2.0, r * 0.7, tint.WithAlpha(0.6));
    // The star makes a quarter turn per loop; with four points it then looks as it did at the
    // start, so the loop is seamless.
    StarPath(cr, w / 2.0, h / 2.0, r * 0.95 * std::min(p, 1.0), r * 0.12, 4, frame.phase * kPi / 2.0);
    SetRadial(cr, w / 2.0, h / 2.0, 0.0, r, {{0.0, kWhite}, {0.5, tint}, {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
}

// Heat colour of burning gas: white, yellow, orange, red, then dark smoke as it cools.
Rgba FireColour(double heat)
{
    // Ordered from cold to hot, the reverse of the description above.
    const Rgba ramp[] = {{0.15, 0.12, 0.1, 1.0},
                         {0.6, 0.1, 0.03, 1.0},
                         {1.0, 0.45, 0.05, 1.0},
                         {1.0, 0.85, 0.3, 1.0},
                         {1.0, 1.0, 0.9, 1.0}};
    // Heat 0.6 gives t = 2.4, so 40 percent of the way from orange to yellow. Heat 1 gives t = 4;
    // the cap at 3 then mixes fully to the last entry instead of reading past the end.
    const double t = Clamp01(heat) * 4.0;
    const int i = std::min(3, static_cast<int>(t));
    return Rgba::Mix(ramp[i], ramp[i + 1], t - i);
}

// Layers smoke, fire and sparks, placed by progress p. Until p = 0.65 the fire keeps full
// strength, then it fades: 0.5 at p = 0.825, and never below 0.15.
void PaintExplosion(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const double p = frame.progress;
    // The square root makes the burst fast at first and slow later: a quarter of full size at p =
    // 0, already 0.625 at p = 0.25.
    const double grow = 0.25 + 0.75 * std::sqrt(p);
    // The last frame keeps a wisp of smoke, so that the animation never ends on nothing.
    const double fade = p < 0.65 ? 1.0 : std::max(0.15, (1.0 - p) / 0.35);

    // The same lumps in every frame, so that the fireball grows instead of jumping.
    Random random(frame.seed);
    struct Lump
    {
        // Position is relative to the centre and, like size, in units of the radius at full
        // growth. The farthest and largest lump reaches 0.42 + 0.58 = 1, the picture's edge.
        double x, y, size, heat;
    };
    Lump lumps[9];
    for (Lump& lump : lumps)
    {
        const double angle = random.Uniform() * 2.0 * kPi;
        const double distance = random.Range(0.08, 0.42);
        lump = {std::cos(angle) * distance, std::sin(angle) * distance, random.Range(0.36, 0.58),
                random.Range(0.75, 1.0)};
    }
    // Smoke behind, as the fire cools.
    if (p > 0.35)
    {
        // Smoke builds up from p = 0.35 to full at 0.65, just when the fade begins. This block
        // draws nothing from random; if it did, the sparks would jump to new directions once it
        // started.
        const double smoke = std::min(1.0, (p - 0.35) / 0.3) * fade;
        for (int i = 0; i < 5; ++i)
        {
            const Lump& lump = lumps[i];
            const double x = w / 2.0 + lump.x * r * grow * 1.1;
            // The smoke lies a little farther out than the fire, so it shows around it, and drifts
            // upwards as p grows.
            const double y = h / 2.0 + lump.y * r * grow * 1.1 - p * r * 0.1;
            const double size = lump.size * r * grow * 1.15;
            // The offset of 100 keeps these seeds apart from those of the fire blobs, so smoke and
            // fire outlines differ.
            BlobPath(cr, x, y, size, 0.25, frame.seed + static_cast<uint64_t>(i) + 100u, 7);
            SetRadial(cr, x, y, 0.0, size,
                      {{0.0, Rgba{0.25, 0.22, 0.2, 0.7 * smoke}}, {1.0, Rgba{0.1, 0.1, 0.1, 0.0}}});
            cairo_fill(cr);
        }
    }
    // Fire.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 9; ++i)
    {
        const Lump& lump = lumps[i];
        // A lump of heat 1 cools to 0.55 at p = 0.5 and to 0.1 at the end.
        const double heat = lump.heat * (1.0 - p * 0.9);
        const double x = w / 2.0 + lump.x * r * grow;
        const double y = h / 2.0 + lump.y * r * grow;
        const double size = lump.size * r * grow;
        BlobPath(cr, x, y, size, 0.22, frame.seed + static_cast<uint64_t>(i), 8);
        // The rim uses half the heat of the centre, so it looks redder, and its alpha of 0 lets
        // neighbouring lumps melt together.
        SetRadial(cr, x, y, 0.0, size,
                  {{0.0, FireColour(heat).WithAlpha(0.95 * fade)},
                   {0.7, FireColour(heat * 0.8).WithAlpha(0.75 * fade)},
                   {1.0, FireColour(heat * 0.5).WithAlpha(0.0)}});
        cairo_fill(cr);
    }
    // Sparks flying out.
    for (int i = 0; i < 14; ++i)
    {
        // Continues the sequence after the lumps' draws, so each spark keeps its direction and
        // speed from frame to frame.
        const double angle = random.Uniform() * 2.0 * kPi;
        const double speed = random.Range(0.5, 1.0);
        // A spark starts at 0.15 of the radius and the fastest ends at 0.95, still inside the
        // picture.
        const double distance = r * (0.15 + 0.8 * speed * p);
        const double x = w / 2.0 + std::cos(angle) * distance;
        const double y = h / 2.0 + std::sin(angle) * distance;
        // Sparks shrink and cool as they fly, but keep at least 1.5 pixels so that small pictures
        // still show them.
        Glow(cr, x, y, std::max(1.5, r * 0.07 * (1.0 - p * 0.6)), FireColour(1.0 - p).WithAlpha(fade));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void PaintShockwave(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const double p = frame.progress;
    // The ring widens from 0.1 to 0.95 of the radius while its band grows from 0.05 to 0.17, so
    // the wave spreads out as it thins.
    const double radius = r * (0.1 + 0.85 * p);
    const double band = r * (0.05 + 0.12 * p);
    const Rgba tint = frame.Tint(0x80D0FF);
    const double alpha = 1.0 - p * 0.9;
    const double inner = std::max(0.0, radius - band);
    const double outer = radius + band;
    // Places the brightest stop on the ring itself. At p = 0 the inner and outer edges are 0.05
    // and 0.15 of the radius and the ring 0.1, so mid is 0.5.
    const double mid = (radius - inner) / (outer - inner);
    cairo_new_path(cr);
    // A full disc is filled; the clear stop at the inner edge leaves the middle open. At p = 1 the
    // band would reach 1.12 of the radius, so the disc is cut at the picture's edge, where alpha
    // is by then 0.1 or less.
    cairo_arc(cr, w / 2.0, h / 2.0, std::min(outer, r), 0.0, 2.0 * kPi);
    SetRadial(cr, w / 2.0, h / 2.0, inner, outer,
              {{0.0, tint.WithAlpha(0.0)},
               {mid, Rgba::Mix(tint, kWhite, 0.5).WithAlpha(alpha)},
               {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
}

// Layers halo, shell, optional caption and moving shine; a null caption just leaves the shell
// blank.
void PaintItem(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0x40E070);
    const double cx = w / 2.0;
    const double cy = h / 2.0;

    Glow(cr, cx, cy, r, tint.WithAlpha(0.45 * Pulse(frame, 0.2)));
    // Capsule shell.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - r * 0.25, cy - r * 0.25, 0.0, r * 0.9,
              {{0.0, tint.Shade(0.7)}, {0.5, tint.Shade(-0.1)}, {1.0, tint.Shade(-0.7)}});
    cairo_fill_preserve(cr);
    SetColour(cr, tint.Shade(0.6));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    // Caption.
    if (frame.entry.caption != nullptr)
    {
        // The font has to be set before the text path, which is built from it.
        faces.Use(cr, TypeFace::CondensedBold, r * 0.85);
        CentredTextPath(cr, frame.entry.caption, cx, cy, r * 1.1);
        SetColour(cr, Rgba{0.0, 0.1, 0.05, 0.55});
        cairo_set_line_width(cr, std::max(1.0, r * 0.1));
        // The dark stroke goes first and keeps the path; the white fill then covers its inner
        // half, leaving a thin dark rim that keeps the letters readable.
        cairo_stroke_preserve(cr);
        SetColour(cr, kWhite);
        cairo_fill(cr);
    }
    // The shine travels round the shell.
    const double angle = -kPi * 0.75 + 2.0 * kPi * frame.phase;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_new_path(cr);
    // The arc is centred on the angle above, which starts at the top left, over the shell's
    // highlight, and moves clockwise through one full turn per loop.
    cairo_arc(cr, cx, cy, r * 0.58, angle - 0.5, angle + 0.5);
    SetColour(cr, kWhite.WithAlpha(0.6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}
} // namespace

// Only the item needs the type faces. A look that is not an effect draws nothing.
void PaintEffect(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    switch (frame.entry.look)
    {
    case ArtLook::Bullet:
        PaintBullet(cr, frame);
        break;
    case ArtLook::LaserBolt:
        PaintLaserBolt(cr, frame);
        break;
    case ArtLook::Glow:
        PaintGlow(cr, frame);
        break;
    case ArtLook::Flame:
        PaintFlame(cr, frame);
        break;
    case ArtLook::Smoke:
        PaintSmoke(cr, frame);
        break;
    case ArtLook::Spark:
        PaintSpark(cr, frame);
        break;
    case ArtLook::Explosion:
        PaintExplosion(cr, frame);
        break;
    case ArtLook::Shockwave:
        PaintShockwave(cr, frame);
        break;
    case ArtLook::Item:
        PaintItem(cr, frame, faces);
        break;
    default:
        break;
    }
}
} // namespace tools
