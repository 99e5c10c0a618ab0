#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools
{
// A sine tone of frames samples at sampleRate, peak amplitude in 16-bit units,
// repeated for every channel (interleaved).
std::vector<int16_t> SineWave(double frequencyHz, int sampleRate, size_t frames, double amplitude,
                              int channels = 1);
} // namespace tools
