#pragma once

#include <cstddef>
#include <cstdint>

// AVX2 forms of the JPEG decoder's two heaviest inner loops, used by CJpegDecoder when the processor has
// AVX2. Each gives exactly the bytes of the decoder's scalar code: the same 32-bit wrapping arithmetic,
// the same table formulas, and saturation where the scalar code reads its range-limit table.
#if defined(__x86_64__) || defined(__i386__)
#define TARNIX_JPEG_AVX2 1
#else
#define TARNIX_JPEG_AVX2 0
#endif

namespace jpegavx2
{
// True when the kernels are built and the processor runs AVX2 code.
bool Available();

#if TARNIX_JPEG_AVX2
// The fast integer inverse DCT of one block: coefficients in natural order, the prescaled quantisation
// table, 8 x 8 samples written stride bytes apart. small: every non-zero coefficient lies in the top-left
// 4 x 4 (the rest is not read). Leaves the coefficients as they are.
void InverseDct(const int16_t* coefficients, const uint16_t* quant, uint8_t* out, int stride, bool small);

// Colour conversion of a whole unit of 16 x 16 pixels (luminance 16 x 16 samples, rows 16 bytes apart;
// Cb and Cr 8 x 8, each sample covering 2 x 2 pixels) into blue, green, red bytes: pixel row 0 at row0,
// each further row rowStep bytes on (negative for a bottom-up bitmap).
void ConvertUnit2x2(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* row0,
                    ptrdiff_t rowStep);

// The same for a unit of 8 x 8 pixels with all three components at full resolution.
void ConvertUnit1x1(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* row0,
                    ptrdiff_t rowStep);
#endif
} // namespace jpegavx2
