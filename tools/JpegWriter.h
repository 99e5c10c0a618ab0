#pragma once

#include <cstdint>
#include <vector>

namespace tools
{
// Packs a picture of 0xAARRGGBB words (alpha ignored) as one baseline JPEG stream
// through libjpeg: JFIF, YCbCr with the chrominance sampled 2 x 2 (subsampled true)
// or at full resolution, standard Huffman tables, quality 1-100. False on failure.
bool EncodeJpeg(const uint32_t* argb, uint32_t width, uint32_t height, int quality, bool subsampled,
                std::vector<uint8_t>& out);
} // namespace tools
