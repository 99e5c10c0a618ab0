// The lasers, the lightning and the fire: beam strips stretched along a beam's length,
// the lightning's sheet (the strip of a bolt's segment above its round light), the
// crackling ball of lightning, the burning fire ball and the Armageddon wave's ring.
// All but the fire ball are drawn added onto the scene, light on transparent black.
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
constexpr double kPi = std::numbers::pi;
const Rgba kWhite{1.0, 1.0, 1.0, 1.0};

// A band across the picture between x0 and x1, white in its middle and the tint at its
// edges, fading out at both sides: the cross-section of a beam that the game stretches
// along the beam.
void BeamBand(cairo_t* cr, double x0, double x1, double y0, double y1, const Rgba& tint)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    SetLinear(cr, x0, 0.0, x1, 0.0,
              {{0.0, tint.WithAlpha(0.0)},
               {0.25, tint.WithAlpha(0.75)},
               {0.45, kWhite},
               {0.55, kWhite},
               {0.75, tint.WithAlpha(0.75)},
               {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
}

// The beam runs down the picture; its cross-section is the columns 8 to 22 that the
// game cuts out (one row of them is stretched along the beam).
void PaintBeamStrip(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba tint = frame.Tint(0x30FF60);
    const double x0 = std::min(8.0, w);
    BeamBand(cr, x0, w, 0.0, h, tint);
    // A faint halo to the left of the cut for the places that show the whole picture.
    GlowEllipse(cr, (x0 + w) / 2.0, h / 2.0, (w - x0) * 0.8, h / 2.0, tint.WithAlpha(0.25));
}

// Row 0, columns 0 to 14: the cross-section of one segment of a bolt; below it, from row
// 2, a round light centred on (16, 17) with a white pixel at (16, 16) for the sparks.
void PaintLightningSheet(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const Rgba tint = frame.Tint(0x70B8FF);
    BeamBand(cr, 0.0, std::min(14.0, w), 0.0, 1.0, tint);
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 2.0, w, h - 2.0);
    cairo_clip(cr);
    const double cx = w / 2.0;
    const double cy = (h + 2.0) / 2.0;
    const double r = std::min(w, h - 2.0) / 2.0;
    Glow(cr, cx, cy, r, tint.WithAlpha(0.7));
    Glow(cr, cx, cy, r * 0.45, Rgba::Mix(tint, kWhite, 0.7).WithAlpha(0.9));
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 16.0, 16.0, 1.0, 1.0);
    SetColour(cr, kWhite);
    cairo_fill(cr);
}

// Jagged arcs from the core towards the rim, drawn anew from the name's seed.
void Arcs(cairo_t* cr, double cx, double cy, double r, int count, uint64_t seed, const Rgba& colour)
{
    Random random(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < count; ++i)
    {
        const double heading = 2.0 * kPi * (i + random.Uniform() * 0.6) / count;
        double x = cx + std::cos(heading) * r * 0.2;
        double y = cy + std::sin(heading) * r * 0.2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        const int steps = 4;
        for (int s = 1; s <= steps; ++s)
        {
            const double reach = r * (0.2 + 0.75 * s / steps);
            const double a = heading + (random.Uniform() - 0.5) * 0.9;
            x = cx + std::cos(a) * reach;
            y = cy + std::sin(a) * reach;
            cairo_line_to(cr, x, y);
        }
        SetColour(cr, colour);
        cairo_set_line_width(cr, std::max(0.8, r * 0.07));
        cairo_stroke(cr);
    }
}

// A ball of lightning: a white-hot core in a blue haze with arcs crackling to its rim.
// The game draws it twice, turning each way, so the arcs seem to flicker.
void PaintLightningBall(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0x51E9FF);
    Glow(cr, cx, cy, r, tint.WithAlpha(0.55));
    Arcs(cr, cx, cy, r * 0.95, 7, frame.seed + static_cast<uint64_t>(frame.index), tint.Shade(0.5));
    Arcs(cr, cx, cy, r * 0.7, 5, frame.seed * 3u + static_cast<uint64_t>(frame.index), kWhite.WithAlpha(0.9));
    Glow(cr, cx, cy, r * 0.38, kWhite);
}

// A burning ball, drawn over the scene as it is (its glow is added by the game): a
// yellow-white heart in orange fire whose tongues lick outwards, darker at the rim.
void PaintFireBall(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0xFF7A1A);
    BlobPath(cr, cx, cy, r * 0.9, 0.18, frame.seed, 11);
    SetRadial(cr, cx, cy, 0.0, r,
              {{0.0, tint.Shade(0.3).WithAlpha(0.9)},
               {0.7, tint.Shade(-0.25).WithAlpha(0.8)},
               {1.0, tint.Shade(-0.6).WithAlpha(0.0)}});
    cairo_fill(cr);
    BlobPath(cr, cx, cy, r * 0.62, 0.22, frame.seed + 7u, 8);
    SetRadial(
        cr, cx - r * 0.15, cy - r * 0.15, 0.0, r * 0.7,
        {{0.0, Rgba{1.0, 1.0, 0.85, 1.0}}, {0.5, Rgba{1.0, 0.85, 0.3, 1.0}}, {1.0, tint.WithAlpha(0.9)}});
    cairo_fill(cr);
    // Embers on the surface.
    Random random(frame.seed + 13u);
    for (int i = 0; i < 5; ++i)
    {
        const double a = random.Uniform() * 2.0 * kPi;
        const double d = random.Range(0.2, 0.55) * r;
        Glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.16, Rgba{1.0, 0.95, 0.6, 0.8});
    }
}

// The shock wave: a bright ring just inside the picture's edge over a faint disc, so that
// the ring drawn 25 times as large stands where the wave strikes, about 780 pixels out.
void PaintWaveRing(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r = std::min(w, h) / 2.0;
    const Rgba tint = frame.Tint(0x60FF60);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(cr, cx, cy, 0.0, r,
              {{0.0, tint.WithAlpha(0.0)},
               {0.55, tint.WithAlpha(0.12)},
               {0.82, tint.WithAlpha(0.55)},
               {0.92, Rgba::Mix(tint, kWhite, 0.6).WithAlpha(0.95)},
               {1.0, tint.WithAlpha(0.0)}});
    cairo_fill(cr);
}
} // namespace

void PaintBeamPart(cairo_t* cr, const FrameInfo& frame)
{
    switch (frame.entry.look)
    {
    case ArtLook::BeamStrip:
        PaintBeamStrip(cr, frame);
        break;
    case ArtLook::LightningSheet:
        PaintLightningSheet(cr, frame);
        break;
    case ArtLook::LightningBall:
        PaintLightningBall(cr, frame);
        break;
    case ArtLook::FireBall:
        PaintFireBall(cr, frame);
        break;
    default:
        PaintWaveRing(cr, frame);
        break;
    }
}
} // namespace tools
