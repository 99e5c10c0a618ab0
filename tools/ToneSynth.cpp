/*
 * Samples a sine wave from phase zero and repeats each value across the channels of its frame.
 */
#include "tools/ToneSynth.h"

#include <cmath>
#include <numbers>

namespace tools
{
std::vector<int16_t> SineWave(double frequencyHz, int sampleRate, size_t frames, double amplitude,
                              int channels)
{
    std::vector<int16_t> out;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
    {
        // At 1000 Hz and 4000 samples a second, frame 1 sits at pi / 2, the positive peak.
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * frequencyHz * static_cast<double>(i) /
                                              static_cast<double>(sampleRate));
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return out;
}
} // namespace tools
