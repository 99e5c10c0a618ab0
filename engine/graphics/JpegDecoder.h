#pragma once

#include <cstddef>
#include <cstdint>

// The engine's own decoder for the JPEG-packed pictures of the art pack.
//
// It reads baseline (sequential, Huffman-coded) streams held in memory with one interleaved scan of three
// YCbCr components in one of two layouts: luminance sampled 2 x 2 with both chrominance components 1 x 1
// (units of 16 x 16 pixels, six blocks), or all three components 1 x 1 (units of 8 x 8 pixels, three blocks;
// chrominance at full resolution, dequantised with the chrominance table). The arithmetic is the integer
// "fast" inverse DCT with 8-bit constants and the JFIF YCbCr-to-RGB conversion in 16-bit fixed point, with
// each chrominance sample replicated over the pixels it covers (no interpolation).
//
// Tables are fixed by role: the luminance component uses DC/AC Huffman tables 0 and quantisation table 0,
// both chrominance components DC/AC tables 1 and quantisation table 1. Streams that select other tables, or
// that are anything else (progressive, arithmetic-coded, 12-bit, other sampling, other component counts),
// are refused by ReadHeader.
//
// Use, one decoder per picture (it lives on the stack, about 18 KB, and allocates nothing):
//
//     CJpegDecoder decoder;
//     int32_t width = 0, height = 0;
//     size_t headerLength = 0;
//     if (!decoder.ReadHeader(data, size, width, height, headerLength))
//         ... the stream is not supported ...
//     std::vector<uint8_t> bitmap(decoder.BitmapSize());
//     decoder.Decode(data + headerLength, bitmap.data(), bitmap.size());
//
// Hostile input is safe: ReadHeader never reads outside [data, data + size) and refuses impossible headers;
// Decode never reads past the size given to ReadHeader and never writes outside the bitmap. Damaged scan
// data yields wrong pixels, never a fault. One object is used by one thread at a time; separate objects may
// decode on separate threads at once (the decoder has no shared state).
class CJpegDecoder
{
public:
    // Largest accepted picture: each side at most kMaxDimension pixels and at most kMaxPixels pixels in
    // all (a 192 MiB bitmap). A few bytes of JPEG can describe any size, so larger headers are refused.
    static constexpr int32_t kMaxDimension = 16384;
    static constexpr uint32_t kMaxPixels = 1u << 26;

    // Zeroes every table and field. The transform and the colour conversion will run the processor's AVX2
    // code when it has it (same bytes, faster).
    CJpegDecoder();

    CJpegDecoder(const CJpegDecoder&) = delete;
    CJpegDecoder& operator=(const CJpegDecoder&) = delete;

    // Parses the markers of the stream [data, data + size) up to and including the start of scan. Returns
    // true when the header was accepted: width and height (pixels, both at least 1) are set, headerLength
    // is the offset of the first byte of entropy-coded data, and the decoder has built its derived tables.
    // Returns false on a refused or truncated header, with "Can not read the file header" as the message
    // text; the out values are then 0. The decoder keeps the data pointer: the stream must stay valid and
    // unchanged until Decode has returned.
    bool ReadHeader(const uint8_t* data, size_t size, int32_t& width, int32_t& height, size_t& headerLength);

    // Decodes the whole image into the pixel area of a 24-bit bottom-up device-independent bitmap of the
    // header's width and height: blue, green, red bytes per pixel, rows BitmapStride(width) bytes apart,
    // image row y in bitmap row height - 1 - y. The padding bytes at the end of each row are set to 0.
    // scanData must be data + headerLength of the accepted header; bitmapBytes is the size of the pixel
    // area, at least BitmapSize(). Does nothing when either pointer is null, when no header was accepted,
    // when scanData is not where the accepted header's scan starts, or when the area is too small. Can be
    // called again after an accepted header and then decodes the same picture again.
    void Decode(const uint8_t* scanData, uint8_t* bitmapPixels, size_t bitmapBytes);

    // Bytes from one bitmap row to the next: 3 x width rounded up to a multiple of 4.
    static size_t BitmapStride(int32_t width);

    // BitmapStride(width) x height of the accepted header; 0 when no header was accepted.
    size_t BitmapSize() const;

    // The last text the decoder wrote: "Can not read the file header" after a refused header,
    // "comp 0 samp_factor = %d" when the first component's sampling byte is not 0x22, "restart_interval=%d"
    // when a restart interval is defined; empty otherwise. Diagnostic only, never shown to the player.
    const char* GetMessageText() const { return m_message; }

    // Makes this decoder use its portable code only, even where the processor's vector code is available
    // (both give the same bytes; tests and benchmarks compare them).
    void UseScalarCode() { m_vectorCode = false; }

private:
    struct HuffmanTable
    {
        uint8_t counts[17];      // number of codes of each length 1..16 (index 0 unused)
        uint8_t values[256];     // symbols in code order
        int32_t minCode[17];     // smallest code of each length
        int32_t maxCode[18];     // largest code of each length, -1 when none; [17] is the sentinel
        int32_t valueIndex[17];  // index in values of the first code of each length
        uint8_t lookLength[256]; // for the next 8 bits: length of the code they begin with, 0 when longer
        uint8_t lookSymbol[256]; // and its symbol
    };

    struct Component
    {
        uint8_t id;
        uint8_t position;
        uint8_t horizontal;
        uint8_t vertical;
        uint8_t quantTable;
    };

    enum : int
    {
        kDcLuma = 0,
        kAcLuma = 1,
        kDcChroma = 2,
        kAcChroma = 3
    };

    void Reset();
    bool Refuse();
    bool ReadFrame(const uint8_t* segment, size_t length);
    bool ReadHuffmanTables(const uint8_t* segment, size_t length);
    bool ReadQuantTables(const uint8_t* segment, size_t length);
    bool ReadRestartInterval(const uint8_t* segment, size_t length);
    bool ReadScanHeader(const uint8_t* segment, size_t length);
    bool BuildTables();
    static bool BuildHuffmanTable(HuffmanTable& table);
    static void BuildFastAcTable(const HuffmanTable& table, int32_t* fast);
    void ResetScanState();

    void FillBits();
    int DecodeSymbol(const HuffmanTable& table);
    int DecodeLongSymbol(const HuffmanTable& table);
    int32_t ReceiveExtend(int bits);
    int DecodeBlock(int16_t* coefficients, const HuffmanTable& dc, const HuffmanTable& ac,
                    const int32_t* fastAc, int32_t& predictor);
    void ProcessRestart();
    void InverseDct(int16_t* coefficients, int last, const uint16_t* quant, uint8_t* out, int stride) const;

    template <bool Subsampled> void DecodeUnits(uint8_t* bitmapPixels);
    template <bool Subsampled>
    void ConvertUnit(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, size_t stride,
                     int rows, int cols) const;

    char m_message[64];

    // 256 zeros, the identity 0..255 (the origin), 384 x 255, 384 zeros, 0..127.
    uint8_t m_rangeLimit[1408];
    int32_t m_crToRed[256];
    int32_t m_crToGreen[256];
    int32_t m_cbToBlue[256];
    int32_t m_cbToGreen[256];

    // Natural (row-major) order; after the header the prescaled values.
    uint16_t m_quant[2][64];

    HuffmanTable m_huffman[4];

    // Speed tables for the two AC tables: for the next kFastAcBits bits, an AC code together with the value
    // bits that follow it, when both fit: the value, the run and the bits taken in one entry (see the .cpp).
    static constexpr int kFastAcBits = 10;
    int32_t m_fastAc[2][1 << kFastAcBits];

    uint16_t m_width;
    uint16_t m_height;
    uint16_t m_unitSize;
    uint16_t m_blocksPerUnit;

    int32_t m_predictor[3];

    // Bit reader: the next bits are the top m_bitCount bits of m_bitBuffer. Past the end of the data or a
    // marker it supplies zero bits.
    int32_t m_bitCount;
    uint64_t m_bitBuffer;
    size_t m_bytesLeft;
    const uint8_t* m_read;

    uint8_t m_precision;
    uint8_t m_componentCount;

    uint16_t m_restartInterval;
    uint16_t m_unitsLeft;
    uint8_t m_pendingMarker;
    uint8_t m_nextRestart;

    Component m_components[3];

    // The accepted header's stream: where its scan starts and how many bytes follow (0 = none accepted).
    const uint8_t* m_scanStart;
    size_t m_scanBytes;
    bool m_accepted;

    // Whether the inverse DCT and the colour conversion of whole units run the AVX2 kernels.
    bool m_vectorCode;
};
