#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::music
{
// Integer PCM found in a RIFF/WAVE file image.
struct WavPcm
{
    int channels = 0;              // 1 or 2
    int bitsPerSample = 0;         // 8 (unsigned) or 16 (signed, little-endian)
    int sampleRate = 0;            // Hz, above 0
    const uint8_t* data = nullptr; // inside the image given to ParseWav
    size_t dataBytes = 0;          // a whole number of frames
};

// Reads the "fmt " and "data" chunks of a WAV image of size bytes, never looking past
// them. Accepts PCM (format 1, or the extensible format with the PCM sub-format) of 8
// or 16 bits and 1 or 2 channels. Refuses (false) a missing or truncated chunk, a
// data chunk that claims more bytes than the image holds, and any other format. A
// trailing part frame of the data is dropped.
bool ParseWav(const void* image, size_t size, WavPcm& out);
} // namespace platform::music
