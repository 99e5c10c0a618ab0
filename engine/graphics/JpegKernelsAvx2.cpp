#include "engine/graphics/JpegKernelsAvx2.h"

#if TARNIX_JPEG_AVX2

#include <immintrin.h>

// Only these functions are built for AVX2; the rest of the program runs on any x86-64 processor.
#define TARNIX_AVX2 __attribute__((target("avx2")))

namespace jpegavx2
{
namespace
{
// The product with an 8-bit fixed-point constant, shifted right by 8 without rounding (low 32 bits of the
// product, then an arithmetic shift, as in the scalar code).
TARNIX_AVX2 inline __m256i Multiply(__m256i value, int constant)
{
    return _mm256_srai_epi32(_mm256_mullo_epi32(value, _mm256_set1_epi32(constant)), 8);
}

// One pass of the fast inverse DCT over eight vectors: in[i] is input i of the 1-D transform for all eight
// lanes at once, out[i] its output i. With Small, inputs 4-7 are zero and are not read; the compiler then
// drops the arithmetic on them, which changes no result.
template <bool Small> TARNIX_AVX2 inline void Pass(const __m256i* in, __m256i* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i in0 = in[0];
    const __m256i in1 = in[1];
    const __m256i in2 = in[2];
    const __m256i in3 = in[3];
    const __m256i in4 = Small ? zero : in[4];
    const __m256i in5 = Small ? zero : in[5];
    const __m256i in6 = Small ? zero : in[6];
    const __m256i in7 = Small ? zero : in[7];

    const __m256i tmp10 = _mm256_add_epi32(in0, in4);
    const __m256i tmp11 = _mm256_sub_epi32(in0, in4);
    const __m256i tmp13 = _mm256_add_epi32(in2, in6);
    const __m256i tmp12 = _mm256_sub_epi32(Multiply(_mm256_sub_epi32(in2, in6), 362), tmp13);

    const __m256i tmp0 = _mm256_add_epi32(tmp10, tmp13);
    const __m256i tmp3 = _mm256_sub_epi32(tmp10, tmp13);
    const __m256i tmp1 = _mm256_add_epi32(tmp11, tmp12);
    const __m256i tmp2 = _mm256_sub_epi32(tmp11, tmp12);

    const __m256i z13 = _mm256_add_epi32(in5, in3);
    const __m256i z10 = _mm256_sub_epi32(in5, in3);
    const __m256i z11 = _mm256_add_epi32(in1, in7);
    const __m256i z12 = _mm256_sub_epi32(in1, in7);

    const __m256i tmp7 = _mm256_add_epi32(z11, z13);
    const __m256i odd11 = Multiply(_mm256_sub_epi32(z11, z13), 362);
    const __m256i z5 = Multiply(_mm256_add_epi32(z10, z12), 473);
    const __m256i odd10 = _mm256_sub_epi32(Multiply(z12, 277), z5);
    const __m256i odd12 = _mm256_add_epi32(Multiply(z10, -669), z5);

    const __m256i tmp6 = _mm256_sub_epi32(odd12, tmp7);
    const __m256i tmp5 = _mm256_sub_epi32(odd11, tmp6);
    const __m256i tmp4 = _mm256_add_epi32(odd10, tmp5);

    out[0] = _mm256_add_epi32(tmp0, tmp7);
    out[7] = _mm256_sub_epi32(tmp0, tmp7);
    out[1] = _mm256_add_epi32(tmp1, tmp6);
    out[6] = _mm256_sub_epi32(tmp1, tmp6);
    out[2] = _mm256_add_epi32(tmp2, tmp5);
    out[5] = _mm256_sub_epi32(tmp2, tmp5);
    out[4] = _mm256_add_epi32(tmp3, tmp4);
    out[3] = _mm256_sub_epi32(tmp3, tmp4);
}

TARNIX_AVX2 inline void Transpose(const __m256i* in, __m256i* out)
{
    const __m256i t0 = _mm256_unpacklo_epi32(in[0], in[1]);
    const __m256i t1 = _mm256_unpackhi_epi32(in[0], in[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(in[2], in[3]);
    const __m256i t3 = _mm256_unpackhi_epi32(in[2], in[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(in[4], in[5]);
    const __m256i t5 = _mm256_unpackhi_epi32(in[4], in[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(in[6], in[7]);
    const __m256i t7 = _mm256_unpackhi_epi32(in[6], in[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2);
    const __m256i u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3);
    const __m256i u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6);
    const __m256i u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7);
    const __m256i u7 = _mm256_unpackhi_epi64(t5, t7);
    out[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    out[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    out[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    out[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    out[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    out[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    out[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    out[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// The scalar code maps x to limit[(x >> 5) & 1023] from the identity origin + 128: the low 10 bits of
// x >> 5 read as a signed number, plus 128, limited to 0..255. The limiting is left to the packs.
TARNIX_AVX2 inline __m256i Descale(__m256i x)
{
    return _mm256_add_epi32(_mm256_srai_epi32(_mm256_slli_epi32(x, 17), 22), _mm256_set1_epi32(128));
}

// Byte shuffles that interleave planes of blue, green and red bytes into 48 bytes of pixels:
// kInterleave[v][c] places channel c's bytes into output vector v (other bytes zero).
struct InterleaveMasks
{
    alignas(16) int8_t mask[3][3][16];
};

constexpr InterleaveMasks MakeInterleaveMasks()
{
    InterleaveMasks m{};
    for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 16; ++b)
            {
                const int d = v * 16 + b;
                m.mask[v][c][b] = static_cast<int8_t>(d % 3 == c ? d / 3 : -128);
            }
    return m;
}

constexpr InterleaveMasks kInterleave = MakeInterleaveMasks();

TARNIX_AVX2 inline __m128i Interleaved(int v, __m128i blue, __m128i green, __m128i red)
{
    const __m128i* m = reinterpret_cast<const __m128i*>(kInterleave.mask[v]);
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(blue, _mm_load_si128(m + 0)),
                                     _mm_shuffle_epi8(green, _mm_load_si128(m + 1))),
                        _mm_shuffle_epi8(red, _mm_load_si128(m + 2)));
}

// The three colour terms of eight chrominance sample pairs as 16-bit values, by the colour tables' own
// formulas: blue (116130 x + 32768) >> 16, red (91881 x + 32768) >> 16, green (-22554 x_b + 32768 -
// 46802 x_r) >> 16, with x = sample - 128.
TARNIX_AVX2 inline void ChromaTerms(const uint8_t* cb, const uint8_t* cr, __m128i& blue, __m128i& green,
                                    __m128i& red)
{
    const __m256i centre = _mm256_set1_epi32(128);
    const __m256i half = _mm256_set1_epi32(32768);
    const __m256i xb =
        _mm256_sub_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb))), centre);
    const __m256i xr =
        _mm256_sub_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr))), centre);
    const __m256i b =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(xb, _mm256_set1_epi32(116130)), half), 16);
    const __m256i r =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(xr, _mm256_set1_epi32(91881)), half), 16);
    const __m256i g = _mm256_srai_epi32(
        _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(xb, _mm256_set1_epi32(-22554)), half),
                         _mm256_mullo_epi32(xr, _mm256_set1_epi32(-46802))),
        16);
    blue = _mm_packs_epi32(_mm256_castsi256_si128(b), _mm256_extracti128_si256(b, 1));
    green = _mm_packs_epi32(_mm256_castsi256_si128(g), _mm256_extracti128_si256(g, 1));
    red = _mm_packs_epi32(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
}

// Sixteen pixels of one row: luminance bytes plus the 16-bit terms, limited to 0..255 by the packs
// (the scalar code's range-limit table at the identity origin), written as 48 bytes.
TARNIX_AVX2 inline void PutSixteen(const uint8_t* luma, __m256i blue, __m256i green, __m256i red,
                                   uint8_t* dst)
{
    const __m256i y = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(luma)));
    const __m256i b = _mm256_add_epi16(y, blue);
    const __m256i g = _mm256_add_epi16(y, green);
    const __m256i r = _mm256_add_epi16(y, red);
    const __m128i b8 = _mm_packus_epi16(_mm256_castsi256_si128(b), _mm256_extracti128_si256(b, 1));
    const __m128i g8 = _mm_packus_epi16(_mm256_castsi256_si128(g), _mm256_extracti128_si256(g, 1));
    const __m128i r8 = _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    _mm_storeu_si128(out + 0, Interleaved(0, b8, g8, r8));
    _mm_storeu_si128(out + 1, Interleaved(1, b8, g8, r8));
    _mm_storeu_si128(out + 2, Interleaved(2, b8, g8, r8));
}
template <bool Small>
TARNIX_AVX2 void Transform(const int16_t* coefficients, const uint16_t* quant, uint8_t* out, int stride)
{
    // Column pass: vector r holds row r of the block, one column per lane.
    __m256i rows[8];
    for (int r = 0; r < (Small ? 4 : 8); ++r)
    {
        const __m256i c =
            _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * r)));
        const __m256i q =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(quant + 8 * r)));
        rows[r] = _mm256_mullo_epi32(c, q);
    }
    __m256i work[8];
    Pass<Small>(rows, work);

    // Row pass on the transposed workspace: vector c holds column c, one row per lane.
    __m256i columns[8];
    Transpose(work, columns);
    __m256i result[8];
    Pass<Small>(columns, result);

    // result[c] lane r is sample (r, c). Pack to bytes: lane 0 of a holds columns 0-3 of rows 0-3, lane 1
    // of rows 4-7, column by column; b the same for columns 4-7.
    const __m256i p01 = _mm256_packs_epi32(Descale(result[0]), Descale(result[1]));
    const __m256i p23 = _mm256_packs_epi32(Descale(result[2]), Descale(result[3]));
    const __m256i p45 = _mm256_packs_epi32(Descale(result[4]), Descale(result[5]));
    const __m256i p67 = _mm256_packs_epi32(Descale(result[6]), Descale(result[7]));
    const __m256i toRows = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12,
                                            1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i a = _mm256_shuffle_epi8(_mm256_packus_epi16(p01, p23), toRows);
    const __m256i b = _mm256_shuffle_epi8(_mm256_packus_epi16(p45, p67), toRows);
    // Now lane L of a holds columns 0-3 of rows 4L..4L+3 row by row, b columns 4-7.
    const __m256i rows01 = _mm256_unpacklo_epi32(a, b); // rows 0, 1 | rows 4, 5
    const __m256i rows23 = _mm256_unpackhi_epi32(a, b); // rows 2, 3 | rows 6, 7
    const __m128i r01 = _mm256_castsi256_si128(rows01);
    const __m128i r45 = _mm256_extracti128_si256(rows01, 1);
    const __m128i r23 = _mm256_castsi256_si128(rows23);
    const __m128i r67 = _mm256_extracti128_si256(rows23, 1);
    auto low = [](uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); };
    auto high = [](uint8_t* p, __m128i v)
    { _mm_storeh_pd(reinterpret_cast<double*>(p), _mm_castsi128_pd(v)); };
    low(out, r01);
    high(out + stride, r01);
    low(out + 2 * stride, r23);
    high(out + 3 * stride, r23);
    low(out + 4 * stride, r45);
    high(out + 5 * stride, r45);
    low(out + 6 * stride, r67);
    high(out + 7 * stride, r67);
}
} // namespace

bool Available()
{
    return __builtin_cpu_supports("avx2");
}

TARNIX_AVX2 void InverseDct(const int16_t* coefficients, const uint16_t* quant, uint8_t* out, int stride,
                            bool small)
{
    if (small)
        Transform<true>(coefficients, quant, out, stride);
    else
        Transform<false>(coefficients, quant, out, stride);
}

TARNIX_AVX2 void ConvertUnit2x2(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* row0,
                                ptrdiff_t rowStep)
{
    for (int pairRow = 0; pairRow < 8; ++pairRow)
    {
        __m128i blue;
        __m128i green;
        __m128i red;
        ChromaTerms(cb + 8 * pairRow, cr + 8 * pairRow, blue, green, red);
        // Each chrominance sample serves two neighbouring pixels.
        const __m256i b = _mm256_set_m128i(_mm_unpackhi_epi16(blue, blue), _mm_unpacklo_epi16(blue, blue));
        const __m256i g =
            _mm256_set_m128i(_mm_unpackhi_epi16(green, green), _mm_unpacklo_epi16(green, green));
        const __m256i r = _mm256_set_m128i(_mm_unpackhi_epi16(red, red), _mm_unpacklo_epi16(red, red));
        uint8_t* dst = row0 + rowStep * (2 * pairRow);
        PutSixteen(luma + 32 * pairRow, b, g, r, dst);
        PutSixteen(luma + 32 * pairRow + 16, b, g, r, dst + rowStep);
    }
}

TARNIX_AVX2 void ConvertUnit1x1(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* row0,
                                ptrdiff_t rowStep)
{
    for (int row = 0; row < 8; ++row)
    {
        __m128i blue;
        __m128i green;
        __m128i red;
        ChromaTerms(cb + 8 * row, cr + 8 * row, blue, green, red);
        const __m128i y =
            _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma + 8 * row)));
        const __m128i bg = _mm_packus_epi16(_mm_add_epi16(y, blue), _mm_add_epi16(y, green));
        const __m128i r8 = _mm_packus_epi16(_mm_add_epi16(y, red), _mm_setzero_si128());
        const __m128i b8 = bg;
        const __m128i g8 = _mm_srli_si128(bg, 8);
        // 8 pixels are 24 bytes: the first output vector and half of the second.
        uint8_t* dst = row0 + rowStep * row;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), Interleaved(0, b8, g8, r8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), Interleaved(1, b8, g8, r8));
    }
}
} // namespace jpegavx2

#else

namespace jpegavx2
{
bool Available()
{
    return false;
}
} // namespace jpegavx2

#endif
