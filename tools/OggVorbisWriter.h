#pragma once

#include <cstdint>
#include <vector>

namespace tools
{
// Encodes interleaved 16-bit samples (channels 1 or 2) into a complete Ogg Vorbis
// file with libvorbisenc's variable bit rate at quality (-0.1 to 1.0). The stream's
// serial number is fixed by the caller, so the same input always gives the same
// bytes. Returns an empty vector when the encoder refuses the parameters.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int sampleRate,
                                     float quality = 0.4f, int serialNumber = 1);
} // namespace tools
