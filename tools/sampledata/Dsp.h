#pragma once

#include "tools/sampledata/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// Small building blocks of the sound synthesis: oscillators, filters, envelopes and
// the final conversion to 16-bit samples. Everything runs in doubles, per sample.
namespace tools::dsp
{
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A phase accumulator; Step advances by frequency / rate and returns the phase 0..1.
struct Phase
{
    double value = 0.0;
    double Step(double frequency, double rate)
    {
        value += frequency / rate;
        value -= std::floor(value);
        return value;
    }
};

inline double Sine(double phase)
{
    return std::sin(kTwoPi * phase);
}
inline double Square(double phase, double duty = 0.5)
{
    return phase < duty ? 1.0 : -1.0;
}
inline double Saw(double phase)
{
    return 2.0 * phase - 1.0;
}
inline double Triangle(double phase)
{
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

// White noise in -1..1 from a seeded source.
struct Noise
{
    Random random;
    explicit Noise(uint64_t seed) : random(seed) {}
    double Next() { return random.Uniform() * 2.0 - 1.0; }
};

// One-pole low-pass; cutoff in Hz.
struct LowPass
{
    double state = 0.0;
    double Run(double input, double cutoff, double rate)
    {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        state += a * (input - state);
        return state;
    }
};

// State-variable filter (Chamberlin), giving low, band and high pass together.
struct StateVariable
{
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;
    void Run(double input, double cutoff, double resonance, double rate)
    {
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(cutoff, rate / 6.0) / rate);
        const double q = 1.0 / std::max(0.5, resonance);
        low += f * band;
        high = input - low - q * band;
        band += f * high;
    }
};

// Attack then exponential decay, t in seconds.
inline double Pluck(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// An exponential glide from a to b over the length, position 0..1.
inline double Glide(double a, double b, double position)
{
    return a * std::pow(b / a, std::clamp(position, 0.0, 1.0));
}

// Equal-power crossfade of the last fade frames onto the first ones, so that a looping
// sound ends where it begins; the result is frames long. in holds frames + fade frames.
inline std::vector<double> LoopSeamless(const std::vector<double>& in, size_t frames, size_t fade,
                                        int channels)
{
    const auto ch = static_cast<size_t>(channels);
    std::vector<double> out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(frames * ch));
    for (size_t i = 0; i < fade; ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(fade);
        const double inGain = std::sin(t * std::numbers::pi / 2.0);
        const double outGain = std::cos(t * std::numbers::pi / 2.0);
        for (size_t c = 0; c < ch; ++c)
            out[i * ch + c] = out[i * ch + c] * inGain + in[(frames + i) * ch + c] * outGain;
    }
    return out;
}

// Scales to the peak (0..1 of full scale) and rounds to 16 bits.
inline std::vector<int16_t> ToPcm16(const std::vector<double>& in, double peak)
{
    double largest = 0.0;
    for (const double v : in)
        largest = std::max(largest, std::fabs(v));
    const double gain = largest > 0.0 ? peak * 32767.0 / largest : 0.0;
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(in[i] * gain, -32767.0, 32767.0)));
    return out;
}
} // namespace tools::dsp
