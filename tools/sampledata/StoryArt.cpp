// The pictures around play: the seven story slides (also the end screen's slideshow),
// and the world map with its dots, arrow, globe, title strip and swaying tree.
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/Random.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace tools
{
namespace
{
constexpr double kPi = std::numbers::pi;

// The path of the world map's dots, as the world-map menu places them (back-buffer
// pixels of the 800 x 600 map), in path order.
constexpr double kMapDots[22][2] = {{80, 209},  {107, 209}, {481, 108}, {132, 194}, {159, 186}, {194, 192},
                                    {219, 203}, {242, 218}, {263, 235}, {335, 350}, {360, 362}, {386, 380},
                                    {411, 402}, {441, 413}, {472, 409}, {500, 393}, {521, 102}, {557, 112},
                                    {588, 136}, {618, 121}, {655, 110}, {697, 124}};
// A dot's picture is 14 x 14 from its position, so its centre lies 7 pixels in.
constexpr double kDotCentre = 7.0;

uint32_t Pack(const Rgba& c)
{
    auto channel = [](double v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0)); };
    return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Deep space with nebulae and stars over the whole picture, as the game's backdrops.
void SpaceBackdrop(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas,
                   uint32_t nebula)
{
    const ArtEntry space{frame.entry.name, frame.Width(), frame.Height(), 1, ArtLook::Starfield, nebula};
    const FrameInfo info{space, 0, 1, 0.0, 0.0, 0.0, frame.seed};
    PaintSpace(cr, info, faces, canvas);
}

// A craft of the game's own look, size pixels across, centred on (x, y) and facing
// heading (radians counter-clockwise from right).
void Craft(cairo_t* cr, ArtLook look, double x, double y, double size, double heading, uint32_t tint = 0)
{
    const int whole = std::max(8, static_cast<int>(size));
    const ArtEntry entry{"StoryCraft", whole, whole, 1, look, tint};
    const FrameInfo info{entry, 0, 1, 0.0, 0.0, heading, HashName("StoryCraft")};
    cairo_save(cr);
    cairo_translate(cr, x - whole / 2.0, y - whole / 2.0);
    PaintCraft(cr, info);
    cairo_restore(cr);
}

// A planet of oceans and continents, lit from the top left, with an atmosphere.
void Planet(cairo_t* cr, double cx, double cy, double r, const Rgba& ocean, const Rgba& land, uint64_t seed,
            bool cityLights)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, cx, cy, r * 1.18, Rgba::Hex(0x3080FF, 0.4));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    SetRadial(cr, cx - r * 0.4, cy - r * 0.45, r * 0.05, r * 1.2,
              {{0.0, ocean.Shade(0.35)}, {0.6, ocean}, {1.0, ocean.Shade(-0.7)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Random random(seed);
    for (int i = 0; i < 9; ++i)
    {
        const double lx = cx + random.Range(-r, r);
        const double ly = cy + random.Range(-r, r) * 0.8;
        BlobPath(cr, lx, ly, r * random.Range(0.12, 0.3), 0.45, seed + static_cast<uint64_t>(i), 11);
        SetColour(cr, Rgba::Mix(land, land.Shade(-0.4), random.Uniform()));
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i)
        GlowEllipse(cr, cx + random.Range(-r, r) * 0.5, cy + random.Range(-r, r), r * random.Range(0.4, 0.9),
                    r * random.Range(0.02, 0.06), Rgba{1.0, 1.0, 1.0, 0.25});
    // The night side, and the cities shining on it.
    SetRadial(cr, cx - r * 0.45, cy - r * 0.5, r * 0.75, r * 1.75,
              {{0.0, Rgba{0.0, 0.0, 0.0, 0.0}}, {1.0, Rgba{0.0, 0.0, 0.03, 0.9}}});
    cairo_paint(cr);
    if (cityLights)
    {
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        for (int i = 0; i < 140; ++i)
        {
            const double a = random.Range(-0.2, 1.3) * kPi * 0.5;
            const double d = r * std::sqrt(random.Range(0.35, 0.97));
            Glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, random.Range(0.8, 2.2),
                 Rgba::Hex(0xFFD080, random.Range(0.4, 0.9)));
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1.0, kPi * 0.95, kPi * 1.6);
    SetColour(cr, Rgba::Hex(0x90D0FF, 0.75));
    cairo_set_line_width(cr, std::max(1.5, r * 0.015));
    cairo_stroke(cr);
}

// A streak of light: a bolt or an engine trail from (x0, y0) to (x1, y1).
void Streak(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 3; ++pass)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        SetLinear(cr, x0, y0, x1, y1,
                  {{0.0, colour.WithAlpha(0.0)}, {1.0, pass == 2 ? Rgba{1.0, 1.0, 1.0, 0.9} : colour}});
        cairo_set_line_width(cr, width * (3 - pass));
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A fireball with a white core and its smoke.
void Blast(cairo_t* cr, double x, double y, double r)
{
    Glow(cr, x + r * 0.3, y - r * 0.5, r * 1.6, Rgba::Hex(0x302820, 0.5));
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Glow(cr, x, y, r * 1.4, Rgba::Hex(0xFF5010, 0.7));
    Glow(cr, x, y, r * 0.8, Rgba::Hex(0xFFB040, 0.9));
    Glow(cr, x, y, r * 0.35, Rgba::Hex(0xFFFFE0, 1.0));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A skyline of towers along the bottom edge, dark against the sky, windows lit.
void Skyline(cairo_t* cr, double w, double h, uint64_t seed, bool burning)
{
    Random random(seed);
    double x = -10.0;
    while (x < w)
    {
        const double tw = random.Range(18.0, 46.0);
        const double th = random.Range(40.0, 150.0);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, h - th, tw, th + 1.0);
        SetColour(cr, Rgba::Hex(burning ? 0x140808 : 0x0A1020));
        cairo_fill(cr);
        for (double wy = h - th + 6.0; wy < h - 4.0; wy += 9.0)
            for (double wx = x + 4.0; wx < x + tw - 4.0; wx += 7.0)
                if (random.Uniform() < (burning ? 0.25 : 0.45))
                {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, wx, wy, 3.0, 4.0);
                    SetColour(cr, Rgba::Hex(burning ? 0xFF6020 : 0xFFE0A0, random.Range(0.5, 0.95)));
                    cairo_fill(cr);
                }
        x += tw + random.Range(0.0, 8.0);
    }
}

// The warlord: a horned head and shoulders in shadow, its eyes burning.
void Warlord(cairo_t* cr, double cx, double top, double h)
{
    const double s = h / 300.0;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 260 * s, top + h);
    cairo_curve_to(cr, cx - 230 * s, top + 210 * s, cx - 150 * s, top + 190 * s, cx - 90 * s, top + 180 * s);
    cairo_curve_to(cr, cx - 110 * s, top + 120 * s, cx - 100 * s, top + 60 * s, cx - 60 * s, top + 40 * s);
    cairo_line_to(cr, cx - 120 * s, top - 20 * s); // left horn
    cairo_line_to(cr, cx - 35 * s, top + 22 * s);
    cairo_curve_to(cr, cx - 15 * s, top + 15 * s, cx + 15 * s, top + 15 * s, cx + 35 * s, top + 22 * s);
    cairo_line_to(cr, cx + 120 * s, top - 20 * s); // right horn
    cairo_line_to(cr, cx + 60 * s, top + 40 * s);
    cairo_curve_to(cr, cx + 100 * s, top + 60 * s, cx + 110 * s, top + 120 * s, cx + 90 * s, top + 180 * s);
    cairo_curve_to(cr, cx + 150 * s, top + 190 * s, cx + 230 * s, top + 210 * s, cx + 260 * s, top + h);
    cairo_close_path(cr);
    SetLinear(cr, 0.0, top, 0.0, top + h, {{0.0, Rgba::Hex(0x301018)}, {1.0, Rgba::Hex(0x080204)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0xFF4020, 0.6));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int side = -1; side <= 1; side += 2)
    {
        GlowEllipse(cr, cx + side * 32 * s, top + 95 * s, 22 * s, 7 * s, Rgba::Hex(0xFF2000, 0.9));
        GlowEllipse(cr, cx + side * 32 * s, top + 95 * s, 9 * s, 3 * s, Rgba::Hex(0xFFFF80, 1.0));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void PaintStorySlide(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const char* name = frame.entry.name;
    const size_t length = std::strlen(name);
    const int slide = length > 0 ? name[length - 1] - '1' : 0;
    Random random(frame.seed);
    const Rgba earthOcean = Rgba::Hex(0x1E5AA8);
    const Rgba earthLand = Rgba::Hex(0x3E8A4A);
    switch (slide)
    {
    case 0: // Peace: the Earth at night, its cities shining, the Moon beside it.
        SpaceBackdrop(cr, frame, faces, canvas, 0x204080);
        Planet(cr, w * 0.5, h * 1.55, h * 1.15, earthOcean, earthLand, frame.seed, true);
        Planet(cr, w * 0.83, h * 0.25, h * 0.09, Rgba::Hex(0x9098A0), Rgba::Hex(0x707078), frame.seed + 1u,
               false);
        break;
    case 1: // The attack: a fleet out of deep space falls upon the Earth.
        SpaceBackdrop(cr, frame, faces, canvas, 0x802030);
        Planet(cr, w * 0.85, h * 0.75, h * 0.6, earthOcean, earthLand, frame.seed, true);
        for (int i = 0; i < 14; ++i)
        {
            const double x = random.Range(w * 0.05, w * 0.6);
            const double y = random.Range(h * 0.08, h * 0.8);
            const double size = random.Range(22.0, 54.0);
            Streak(cr, x - size * 2.2, y - size * 0.9, x, y, 1.5, Rgba::Hex(0xFF4030, 0.5));
            Craft(cr, ArtLook::Raider, x, y, size, -0.38);
        }
        break;
    case 2: // The order: the warlord on his flagship, the fleet behind him.
        SpaceBackdrop(cr, frame, faces, canvas, 0xA02010);
        for (int i = 0; i < 9; ++i)
            Craft(cr, ArtLook::Raider, random.Range(0.0, w), random.Range(h * 0.05, h * 0.5),
                  random.Range(14.0, 26.0), kPi);
        Warlord(cr, w * 0.5, h * 0.12, h * 0.88);
        break;
    case 3: // The defeat: the cities burn under a red sky.
    {
        SetLinear(cr, 0.0, 0.0, 0.0, h,
                  {{0.0, Rgba::Hex(0x200808)}, {0.7, Rgba::Hex(0x802010)}, {1.0, Rgba::Hex(0xFF6020)}});
        cairo_paint(cr);
        for (int i = 0; i < 8; ++i)
            Blast(cr, random.Range(0.0, w), random.Range(h * 0.45, h * 0.85), random.Range(18.0, 45.0));
        Skyline(cr, w, h, frame.seed, true);
        for (int i = 0; i < 6; ++i)
        {
            const double x = random.Range(w * 0.1, w * 0.9);
            const double y = random.Range(h * 0.05, h * 0.4);
            Streak(cr, x - 60.0, y - 40.0, x, y, 2.0, Rgba::Hex(0xFF8040, 0.6));
            Craft(cr, ArtLook::Raider, x, y, 28.0, -0.6);
        }
        break;
    }
    case 4: // The counter-attack: the last squadrons climb and fire.
        SpaceBackdrop(cr, frame, faces, canvas, 0x206090);
        Planet(cr, w * 0.2, h * 1.6, h * 1.0, earthOcean, earthLand, frame.seed, true);
        for (int i = 0; i < 5; ++i)
        {
            const double x = w * 0.62 + random.Range(0.0, w * 0.35);
            const double y = random.Range(h * 0.08, h * 0.4);
            Craft(cr, ArtLook::Raider, x, y, 34.0, kPi + 0.4);
        }
        for (int i = 0; i < 7; ++i)
        {
            const double x = w * 0.12 + i * w * 0.07;
            const double y = h * 0.85 - i * h * 0.08 + random.Range(-10.0, 10.0);
            Streak(cr, x - 70.0, y + 45.0, x - 12.0, y + 8.0, 2.0, Rgba::Hex(0x60A0FF, 0.6));
            Streak(cr, x + 14.0, y - 10.0, x + 160.0, y - 100.0, 1.2, Rgba::Hex(0x60FF90, 0.7));
            Craft(cr, ArtLook::Fighter, x, y, 44.0, 0.58);
        }
        break;
    case 5: // The victory: the mothership breaks apart above the ocean.
        SpaceBackdrop(cr, frame, faces, canvas, 0x406080);
        Planet(cr, w * 0.5, h * 1.7, h * 1.05, earthOcean, earthLand, frame.seed, false);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.55, h * 0.38, h * 0.33, 0.0, 2.0 * kPi);
        SetColour(cr, Rgba::Hex(0x80C0FF, 0.35));
        cairo_set_line_width(cr, 6.0);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        Blast(cr, w * 0.55, h * 0.38, h * 0.22);
        for (int i = 0; i < 10; ++i)
        {
            const double a = random.Range(0.0, 2.0 * kPi);
            const double d = h * random.Range(0.2, 0.45);
            Craft(cr, ArtLook::Debris, w * 0.55 + std::cos(a) * d * 1.4, h * 0.38 + std::sin(a) * d,
                  random.Range(10.0, 24.0), a);
        }
        Craft(cr, ArtLook::Fighter, w * 0.16, h * 0.7, 50.0, 0.3);
        Craft(cr, ArtLook::Fighter, w * 0.24, h * 0.82, 40.0, 0.3);
        break;
    default: // The pursuit: the pilots fly into the gate after the fleet.
    {
        SpaceBackdrop(cr, frame, faces, canvas, 0x6030A0);
        const double gx = w * 0.72;
        const double gy = h * 0.45;
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        Glow(cr, gx, gy, h * 0.42, Rgba::Hex(0x8040FF, 0.6));
        for (int arm = 0; arm < 5; ++arm)
        {
            cairo_new_path(cr);
            for (int t = 0; t <= 40; ++t)
            {
                const double a = arm * 2.0 * kPi / 5.0 + t * 0.09;
                const double d = h * 0.03 + t * h * 0.008;
                const double px = gx + std::cos(a) * d * 1.3;
                const double py = gy + std::sin(a) * d;
                if (t == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            SetColour(cr, Rgba::Hex(0xC080FF, 0.5));
            cairo_set_line_width(cr, 3.0);
            cairo_stroke(cr);
        }
        Glow(cr, gx, gy, h * 0.1, Rgba::Hex(0xFFFFFF, 0.9));
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr);
        cairo_arc(cr, gx, gy, h * 0.36, 0.0, 2.0 * kPi);
        SetColour(cr, Rgba::Hex(0xA0A8C0, 0.9));
        cairo_set_line_width(cr, 8.0);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i)
        {
            const double x = w * 0.12 + i * w * 0.1;
            const double y = h * 0.62 - i * h * 0.05;
            Streak(cr, x - 80.0, y + 10.0, x - 16.0, y + 2.0, 2.0, Rgba::Hex(0x60A0FF, 0.6));
            Craft(cr, ArtLook::Fighter, x, y, 46.0 - i * 4.0, 0.12);
        }
        break;
    }
    }
    // A thin frame line above and below, as a film strip would.
    for (double y : {0.5, h - 0.5})
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, w, y);
        SetColour(cr, Rgba::Hex(0x5A8CC8, 0.8));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

// The route joins each dot to the nearest dot before it in path order, where one lies
// near enough: a road over the land rather than jumps across the whole map. -1 for a dot
// that starts a road.
int RouteLink(int dot)
{
    constexpr double kReach = 150.0;
    int nearest = -1;
    double best = kReach;
    for (int i = 0; i < dot; ++i)
    {
        const double d = std::hypot(kMapDots[dot][0] - kMapDots[i][0], kMapDots[dot][1] - kMapDots[i][1]);
        if (d < best)
        {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Distance from a point to the route's roads.
double DistanceToRoute(double x, double y)
{
    double best = 1e9;
    for (int i = 1; i < 22; ++i)
    {
        const int link = RouteLink(i);
        if (link < 0)
            continue;
        const double ax = kMapDots[link][0] + kDotCentre;
        const double ay = kMapDots[link][1] + kDotCentre;
        const double bx = kMapDots[i][0] + kDotCentre;
        const double by = kMapDots[i][1] + kDotCentre;
        const double dx = bx - ax;
        const double dy = by - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

// The world map: seas and continents of the home world, the continents raised where
// the roads of the route run, a grid of latitudes and longitudes, the route dashed from dot to dot
// and a frame round it all.
void PaintWorldMap(cairo_t* cr, const FrameInfo& frame, Canvas& canvas)
{
    const double w = frame.Width();
    const double h = frame.Height();
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    const double cell = w / 5.0;
    const Rgba deep = Rgba::Hex(0x0A2448);
    const Rgba shallow = Rgba::Hex(0x1E5A88);
    const Rgba low = Rgba::Hex(0x4A7A3A);
    const Rgba high = Rgba::Hex(0x9A8A5A);
    const Rgba peak = Rgba::Hex(0xE8E8E0);
    for (int y = 0; y < static_cast<int>(h); ++y)
        for (int x = 0; x < static_cast<int>(w); ++x)
        {
            const double n = FractalNoise(x / cell, y / cell, frame.seed, 5);
            const double route = std::exp(-std::pow(DistanceToRoute(x, y) / 55.0, 2.0));
            const double lift = n + route * 0.32 - 0.08;
            Rgba c;
            if (lift < 0.5)
                c = Rgba::Mix(deep, shallow, Clamp01((lift - 0.2) / 0.3));
            else if (lift < 0.53)
                c = Rgba::Hex(0xC8B878); // the beaches
            else if (lift < 0.75)
                c = Rgba::Mix(low, high, (lift - 0.53) / 0.22);
            else
                c = Rgba::Mix(high, peak, Clamp01((lift - 0.75) / 0.15));
            // Light from the top left on the land's slopes.
            if (lift >= 0.53)
            {
                const double e = FractalNoise((x + 2) / cell, (y + 2) / cell, frame.seed, 5);
                c = c.Shade(std::clamp((n - e) * 12.0, -0.25, 0.25));
            }
            pixels[static_cast<size_t>(y * static_cast<int>(w) + x)] = Pack(c.WithAlpha(1.0));
        }
    canvas.FromArgb(pixels);

    // Latitudes and longitudes.
    cairo_set_line_width(cr, 1.0);
    for (double gx = 50.0; gx < w; gx += 100.0)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, gx, 0.0);
        cairo_line_to(cr, gx, h);
        SetColour(cr, Rgba::Hex(0xC0E0FF, 0.14));
        cairo_stroke(cr);
    }
    for (double gy = 50.0; gy < h; gy += 100.0)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, gy);
        cairo_line_to(cr, w, gy);
        SetColour(cr, Rgba::Hex(0xC0E0FF, 0.14));
        cairo_stroke(cr);
    }
    // The route, dashed, with a dark casing so that it reads on land and sea.
    const double dashes[] = {6.0, 5.0};
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_new_path(cr);
        for (int i = 1; i < 22; ++i)
        {
            const int link = RouteLink(i);
            if (link < 0)
                continue;
            cairo_move_to(cr, kMapDots[link][0] + kDotCentre, kMapDots[link][1] + kDotCentre);
            cairo_line_to(cr, kMapDots[i][0] + kDotCentre, kMapDots[i][1] + kDotCentre);
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (pass == 0)
        {
            cairo_set_dash(cr, nullptr, 0, 0.0);
            SetColour(cr, Rgba::Hex(0x101820, 0.45));
            cairo_set_line_width(cr, 4.0);
        }
        else
        {
            cairo_set_dash(cr, dashes, 2, 0.0);
            SetColour(cr, Rgba::Hex(0xFFE8A0, 0.85));
            cairo_set_line_width(cr, 2.0);
        }
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0.0);
    // The bottom band where the buttons sit, and the frame.
    SetLinear(cr, 0.0, h - 80.0, 0.0, h, {{0.0, Rgba{0.0, 0.0, 0.0, 0.0}}, {1.0, Rgba::Hex(0x02060E, 0.75)}});
    cairo_rectangle(cr, 0.0, h - 80.0, w, 80.0);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 3.0, 3.0, w - 6.0, h - 6.0);
    SetColour(cr, Rgba::Hex(0x5A8CC8, 0.9));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

// A round marker with a rim, drawn near white so that the game's tint shows.
void PaintMapDot(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) / 2.0 - 1.0;
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0.0, 2.0 * kPi);
    SetRadial(cr, w / 2.0 - r * 0.3, h / 2.0 - r * 0.3, 0.0, r * 1.2,
              {{0.0, Rgba::Hex(0xFFFFFF)}, {0.6, Rgba::Hex(0xE0E8F0)}, {1.0, Rgba::Hex(0x8090A0)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x202830, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// An arrow pointing down at the dot below it, its centre the reference point.
void PaintMapArrow(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    PolygonPath(cr, {{w * 0.3, 1.0},
                     {w * 0.7, 1.0},
                     {w * 0.7, h * 0.45},
                     {w - 1.0, h * 0.45},
                     {w / 2.0, h - 1.0},
                     {1.0, h * 0.45},
                     {w * 0.3, h * 0.45}});
    SetLinear(cr, 0.0, 0.0, 0.0, h, {{0.0, Rgba::Hex(0xFFF4C0)}, {1.0, Rgba::Hex(0xFFB020)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x402000, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The little globe of the home world, in a brass ring, its centre the reference point.
void PaintMapGlobe(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double r = std::min(w, h) * 0.4;
    Planet(cr, w / 2.0, h / 2.0, r, Rgba::Hex(0x1E5AA8), Rgba::Hex(0x3E8A4A), frame.seed, false);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h / 2.0, r * 1.12, 0.0, 2.0 * kPi);
    SetLinear(cr, 0.0, 0.0, w, h,
              {{0.0, Rgba::Hex(0xFFE8A0)}, {0.5, Rgba::Hex(0xB08030)}, {1.0, Rgba::Hex(0x604010)}});
    cairo_set_line_width(cr, std::max(2.0, r * 0.08));
    cairo_stroke(cr);
}

// The title plate along the top of the map.
void PaintMapStrip(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    const double w = frame.Width();
    const double h = frame.Height();
    RoundedRectPath(cr, 1.0, 1.0, w - 2.0, h - 2.0, h * 0.3);
    SetLinear(cr, 0.0, 0.0, 0.0, h,
              {{0.0, Rgba::Hex(0x2A3E60, 0.92)},
               {0.5, Rgba::Hex(0x14223C, 0.92)},
               {1.0, Rgba::Hex(0x0A1020, 0.92)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgba::Hex(0x5A8CC8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    faces.Use(cr, TypeFace::SansBold, h * 0.5);
    cairo_new_path(cr);
    CentredTextPath(cr, frame.entry.caption != nullptr ? frame.entry.caption : "", w * 0.42, h / 2.0,
                    w * 0.7);
    SetLinear(cr, 0.0, h * 0.25, 0.0, h * 0.75,
              {{0.0, Rgba::Hex(0xFFFFF0)}, {0.5, Rgba::Hex(0xFFD070)}, {1.0, Rgba::Hex(0xC05010)}});
    cairo_fill(cr);
}

// A palm swaying in the wind over the loop of frames; its trunk's foot at the bottom
// middle.
void PaintMapTree(cairo_t* cr, const FrameInfo& frame)
{
    const double w = frame.Width();
    const double h = frame.Height();
    const double sway = std::sin(frame.phase * 2.0 * kPi) * w * 0.12;
    const double footX = w / 2.0;
    const double footY = h - 1.0;
    const double crownX = footX + sway;
    const double crownY = h * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, footX - w * 0.06, footY);
    cairo_curve_to(cr, footX - w * 0.05, h * 0.6, crownX - w * 0.04, h * 0.45, crownX - w * 0.02, crownY);
    cairo_line_to(cr, crownX + w * 0.03, crownY);
    cairo_curve_to(cr, crownX + w * 0.02, h * 0.45, footX + w * 0.05, h * 0.6, footX + w * 0.06, footY);
    cairo_close_path(cr);
    SetLinear(cr, 0.0, 0.0, w, 0.0, {{0.0, Rgba::Hex(0x8A6030)}, {1.0, Rgba::Hex(0x4A3010)}});
    cairo_fill(cr);
    // The fronds, bending with the wind.
    for (int i = 0; i < 6; ++i)
    {
        const double a = -kPi * 0.95 + i * kPi * 0.38 + sway * 0.02;
        const double length = w * 0.42;
        const double tipX = crownX + std::cos(a) * length;
        const double tipY = crownY + std::sin(a) * length * 0.6 + length * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, crownX, crownY);
        cairo_curve_to(cr, crownX + std::cos(a) * length * 0.5, crownY + std::sin(a) * length * 0.5 - 4.0,
                       tipX, tipY - 6.0, tipX, tipY);
        cairo_curve_to(cr, tipX - 2.0, tipY - 2.0, crownX + std::cos(a) * length * 0.4,
                       crownY + std::sin(a) * length * 0.4 + 3.0, crownX, crownY + 2.0);
        cairo_close_path(cr);
        SetColour(cr, Rgba::Mix(Rgba::Hex(0x2E7A2E), Rgba::Hex(0x6AB04A), i / 5.0));
        cairo_fill(cr);
    }
}
} // namespace

void PaintStoryPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas)
{
    switch (frame.entry.look)
    {
    case ArtLook::StorySlide:
        PaintStorySlide(cr, frame, faces, canvas);
        break;
    case ArtLook::WorldMapPicture:
        PaintWorldMap(cr, frame, canvas);
        break;
    case ArtLook::MapDot:
        PaintMapDot(cr, frame);
        break;
    case ArtLook::MapArrow:
        PaintMapArrow(cr, frame);
        break;
    case ArtLook::MapGlobe:
        PaintMapGlobe(cr, frame);
        break;
    case ArtLook::MapStrip:
        PaintMapStrip(cr, frame, faces);
        break;
    case ArtLook::MapTree:
        PaintMapTree(cr, frame);
        break;
    default:
        break;
    }
}
} // namespace tools
