#pragma once

// Test and benchmark helpers around the reference JPEG library (libjpeg-turbo): seeded pictures, its
// compressor for making fixtures, and its decompressor set to the engine decoder's arithmetic as the
// oracle. Engine code never links this.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport
{
enum class PictureKind
{
    Smooth,    // overlapping low-frequency waves
    HardEdged, // flat areas, rectangles, discs and lines with hard edges, like drawn art
    Noise,     // independent random bytes
    Flat       // one grey value (seed & 255) everywhere
};

// A seeded picture: top-down rows of red, green, blue bytes, 3 x width bytes each, no padding.
std::vector<uint8_t> MakePicture(PictureKind kind, int width, int height, uint32_t seed);

struct JpegEncodeOptions
{
    int quality = 90;
    bool subsampled = true;  // luminance 2 x 2 and chrominance 1 x 1; false: all three 1 x 1
    int restartInterval = 0; // in units (MCUs); 0 = none
    bool optimizeHuffman = false;
    bool progressive = false;
    bool arithmetic = false;
    int components = 3;     // 1 = greyscale, 3 = YCbCr, 4 = CMYK
    int lumaHorizontal = 0; // when not 0, overrides the luminance sampling factors
    int lumaVertical = 0;
};

// Compresses an RGB picture (as MakePicture makes them) with the reference library. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height,
                                const JpegEncodeOptions& options);

// The reference decompressor asked for the engine decoder's arithmetic: the fast integer inverse DCT,
// replicated (not interpolated) chrominance, blue-green-red output. One object can decode many streams.
class ReferenceDecoder
{
public:
    ReferenceDecoder();
    ~ReferenceDecoder();
    ReferenceDecoder(const ReferenceDecoder&) = delete;
    ReferenceDecoder& operator=(const ReferenceDecoder&) = delete;

    // Reads the stream's size; false when the library refuses the header.
    bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);

    // Decodes into rows of 3 x width bytes at the given stride; bottomUp puts image row y at row
    // height - 1 - y (the layout of a bottom-up bitmap). False when the library fails on the stream.
    bool Decode(const uint8_t* data, size_t size, uint8_t* pixels, size_t stride, bool bottomUp);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// One-shot form: top-down rows of blue, green, red bytes (3 x width each); empty on failure.
std::vector<uint8_t> ReferenceDecode(const uint8_t* data, size_t size, int& width, int& height);
} // namespace testsupport
