#pragma once

#include <algorithm>
#include <cstdint>

namespace tools
{
// A colour with straight (not premultiplied) alpha, each channel 0-1.
struct Rgba
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // From 0xRRGGBB.
    static constexpr Rgba Hex(uint32_t rgb, double alpha = 1.0)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), amount in -1..1.
    constexpr Rgba Shade(double amount) const
    {
        const double target = amount > 0.0 ? 1.0 : 0.0;
        const double t = amount > 0.0 ? amount : -amount;
        return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
    }
    static constexpr Rgba Mix(const Rgba& x, const Rgba& y, double t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

inline double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
} // namespace tools
