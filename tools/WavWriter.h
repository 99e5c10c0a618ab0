#pragma once

#include <cstdint>
#include <vector>

namespace tools
{
// Complete RIFF/WAVE files of integer PCM: a "fmt " chunk of 16 bytes (format 1) and
// one "data" chunk. Samples are interleaved by channel; channels is 1 or 2.
std::vector<uint8_t> MakeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate);
// 8-bit PCM is unsigned, 128 being silence.
std::vector<uint8_t> MakeWav8(const std::vector<uint8_t>& samples, int channels, int sampleRate);
} // namespace tools
