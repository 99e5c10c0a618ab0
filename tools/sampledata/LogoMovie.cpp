/*
 * Paints a studio logo animation as a function of time and encodes it as a Theora movie with a
 * synthesised Vorbis track. The movie maker sets up the sound and the encoder's options first,
 * then paints each frame on a new canvas, repacks its pixels as RGB and hands them to the writer.
 * The painter keeps nothing between calls: each layer's progress is the time eased between a start
 * and an end, so a frame does not depend on the one before it.
 */
#include "tools/sampledata/LogoMovie.h"

#include "tools/TheoraMovieWriter.h"
#include "tools/sampledata/Canvas.h"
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

// 0 before a, 1 after b, smooth in between.
double Ease(double t, double a, double b)
{
    // b must be greater than a, since their difference is the divisor. A quarter of the way in, x
    // = 0.25 gives 0.0625 * 2.5 = 0.156, a slow start.
    const double x = Clamp01((t - a) / (b - a));
    return x * x * (3.0 - 2.0 * x);
}
} // namespace

void PaintLogoFrame(cairo_t* cr, int width, int height, double t, double length, const TypeFaces& faces)
{
    const double w = width;
    const double h = height;
    const double cx = w / 2.0;
    const double cy = h * 0.42;
    const double r = std::min(w, h) * 0.24;
    // At least one second, so that each span given to Ease stays positive: the ring's, from 0.1 to
    // end * 0.4, would be empty at 0.25 s. At 3.2 s the ring closes at 1.28 s and the last fade
    // ends at 2.88 s.
    const double end = std::max(length, 1.0);

    SetRadial(cr, cx, cy, 0.0, std::max(w, h) * 0.75,
              {{0.0, Rgba::Hex(0x101C38)}, {0.6, Rgba::Hex(0x050912)}, {1.0, Rgba::Hex(0x000000)}});
    cairo_paint(cr);

    // The ring draws itself clockwise from the top, its head glowing.
    const double drawn = Ease(t, 0.1, end * 0.4);
    // Cairo's y axis points down, so growing angles run clockwise and -kPi / 2 is the top.
    const double start = -kPi / 2.0;
    const double head = start + 2.0 * kPi * drawn;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    if (drawn > 0.0)
    {
        // The three wide, faint strokes come first and add up to a halo; pass 0 lays the thin
        // bright core over them.
        for (int pass = 3; pass >= 0; --pass)
        {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, start, head);
            SetColour(cr, pass == 0 ? Rgba::Hex(0xE0F0FF, 0.95) : Rgba::Hex(0x3080FF, 0.18));
            cairo_set_line_width(cr, pass == 0 ? r * 0.035 : r * 0.06 * pass);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        if (drawn < 1.0)
            Glow(cr, cx + r * std::cos(head), cy + r * std::sin(head), r * 0.25, Rgba::Hex(0xA0D0FF, 0.9));
    }
    // Motes circling the ring.
    Random random(HashName("MorvaneLogo"));
    // The generator restarts from the same name in every frame, so a mote keeps its own draws and
    // only t moves it. An extra draw in the loop would change the motes after it.
    for (int i = 0; i < 24; ++i)
    {
        const double angle = random.Uniform() * 2.0 * kPi + t * random.Range(0.3, 0.9);
        const double distance = r * random.Range(1.1, 1.6);
        const double appear = Ease(t, random.Range(0.2, end * 0.5), end * 0.7);
        Glow(cr, cx + distance * std::cos(angle), cy + distance * std::sin(angle),
             r * random.Range(0.02, 0.05), Rgba::Hex(0x80B0FF, 0.8 * appear));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // The emblem: two peaks rising inside the ring, in gold.
    const double rise = Ease(t, end * 0.3, end * 0.6);
    if (rise > 0.0)
    {
        const double lift = (1.0 - rise) * r * 0.3;
        // The clip lasts until the restore; without the pair it would also cut the sweep and the
        // name. At full lift the outer corners lie 0.97 r from the centre, just outside the clip.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.96, 0.0, 2.0 * kPi);
        cairo_clip(cr);
        PolygonPath(cr, {{cx - r * 0.62, cy + r * 0.45 + lift},
                         {cx - r * 0.3, cy - r * 0.45 + lift},
                         {cx, cy + r * 0.1 + lift},
                         {cx + r * 0.3, cy - r * 0.45 + lift},
                         {cx + r * 0.62, cy + r * 0.45 + lift},
                         {cx + r * 0.44, cy + r * 0.45 + lift},
                         {cx + r * 0.28, cy - r * 0.05 + lift},
                         {cx, cy + r * 0.42 + lift},
                         {cx - r * 0.28, cy - r * 0.05 + lift},
                         {cx - r * 0.44, cy + r * 0.45 + lift}});
        // The gradient ignores lift, so the colours stay in place while the peaks move up through
        // them.
        SetLinear(cr, 0.0, cy - r * 0.45, 0.0, cy + r * 0.45,
                  {{0.0, Rgba::Hex(0xFFF0C0, rise)},
                   {0.5, Rgba::Hex(0xF0B040, rise)},
                   {1.0, Rgba::Hex(0x905010, rise)}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // A sweep of light across the emblem.
    const double sweep = Ease(t, end * 0.6, end * 0.8);
    if (sweep > 0.0 && sweep < 1.0)
    {
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        GlowEllipse(cr, cx - r + 2.0 * r * sweep, cy, r * 0.2, r * 0.9, Rgba{1.0, 1.0, 1.0, 0.35});
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }

    // The name.
    const double name = Ease(t, end * 0.45, end * 0.75);
    if (name > 0.0)
    {
        faces.Use(cr, TypeFace::SansBold, h * 0.075);
        CentredTextPath(cr, "MORVANE STUDIOS", cx, cy + r * 1.55, w * (0.6 + 0.1 * name));
        SetColour(cr, Rgba::Hex(0xE8F0FF, name));
        cairo_fill(cr);
        faces.Use(cr, TypeFace::Sans, h * 0.035);
        CentredTextPath(cr, "presents", cx, cy + r * 1.95, w * 0.3);
        SetColour(cr, Rgba::Hex(0x90A8D0, Ease(t, end * 0.7, end * 0.9)));
        cairo_fill(cr);
    }
}

std::vector<uint8_t> MakeLogoMovie(const LogoMovieFormat& format, const SoundEntry& sound,
                                   const TypeFaces& faces)
{
    TheoraMovieOptions options;
    options.pictureWidth = format.width;
    options.pictureHeight = format.height;
    // The frame times below divide by the same rate, which keeps the animation at its intended
    // speed.
    options.fpsNumerator = static_cast<uint32_t>(format.framesPerSecond);
    options.fpsDenominator = 1;
    options.quality = 40;
    options.keyframeInterval = 32;
    options.comments = {"TITLE=Morvane Studios"};
    VorbisTrack track;
    track.samples = SynthesiseSound(sound);
    track.channels = sound.channels;
    track.sampleRate = SampleRateOf(sound);
    options.vorbis = std::move(track);

    TheoraMovieWriter writer(std::move(options));
    if (!writer.IsOpen())
        return {};
    const double length = static_cast<double>(format.frames) / format.framesPerSecond;
    // One buffer serves all frames, its rows packed without padding: 640 pixels make the 1920-byte
    // stride passed to FromRgb.
    std::vector<uint8_t> rgb(static_cast<size_t>(format.width) * static_cast<size_t>(format.height) * 3);
    for (int i = 0; i < format.frames; ++i)
    {
        Canvas canvas(format.width, format.height);
        // The last frame is the finished logo, which the player holds.
        const double t = i + 1 == format.frames ? length : static_cast<double>(i) / format.framesPerSecond;
        PaintLogoFrame(canvas.Context(), format.width, format.height, t, length, faces);
        const std::vector<uint32_t> argb = canvas.ToArgb();
        for (size_t p = 0; p < argb.size(); ++p)
        {
            // Alpha is dropped, which loses nothing because the painter covers the whole canvas
            // with an opaque background.
            rgb[3 * p] = static_cast<uint8_t>(argb[p] >> 16);
            rgb[3 * p + 1] = static_cast<uint8_t>(argb[p] >> 8);
            rgb[3 * p + 2] = static_cast<uint8_t>(argb[p]);
        }
        if (!writer.AddFrame(
                YuvPicture::FromRgb(format.width, format.height, rgb.data(), rgb.size() / format.height)))
            return {};
    }
    return writer.Finish();
}
} // namespace tools
