#include "engine/graphics/JpegDecoder.h"

#include "engine/graphics/JpegKernelsAvx2.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace
{
constexpr char kHeaderRefused[] = "Can not read the file header";

// Flags of a fast AC table entry.
constexpr int32_t kFastEnd = 1 << 12;
constexpr int32_t kFastZeroRun = 1 << 13;

// Zigzag index to natural (row-major) position. The 16 extra entries catch run lengths that step past the
// last coefficient of a damaged block: they all land on position 63.
constexpr uint8_t kZigzagToNatural[64 + 16] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
    40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
    29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
    47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

// The scale factors of the Arai-Agui-Nakajima transform, cos(k pi / 16) x sqrt(2) for k > 0, and their
// outer product in 14-bit fixed point: the dequantisation step folds them into the quantisation table.
constexpr double kAanFactors[8] = {1.0, 1.387039845, 1.306562965, 1.175875602,
                                   1.0, 0.785694958, 0.541196100, 0.275899379};

struct AanScaleTable
{
    uint16_t value[64];
};

constexpr AanScaleTable MakeAanScales()
{
    AanScaleTable table{};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            table.value[row * 8 + col] =
                static_cast<uint16_t>(kAanFactors[row] * kAanFactors[col] * 16384.0 + 0.5);
    return table;
}

constexpr AanScaleTable kAanScales = MakeAanScales();
static_assert(kAanScales.value[1] == 22725 && kAanScales.value[9] == 31521 && kAanScales.value[63] == 1247);

// The transform constants in 8-bit fixed point.
constexpr int32_t kFix1_082392200 = 277;
constexpr int32_t kFix1_414213562 = 362;
constexpr int32_t kFix1_847759065 = 473;
constexpr int32_t kFix2_613125930 = 669;

// The transform runs in 32-bit two's-complement arithmetic. Damaged data can drive it past the 32-bit
// range; unsigned arithmetic makes that wrap (the pixels are wrong, nothing is undefined), and for every
// value that stays in range it is the same as signed arithmetic.
using Wide = uint32_t;

inline Wide Dequantise(int16_t coefficient, uint16_t quant)
{
    return static_cast<Wide>(static_cast<int32_t>(coefficient) * static_cast<int32_t>(quant));
}

// The product shifted right by 8 without rounding (an arithmetic shift, as for the signed product).
inline Wide Multiply(Wide value, int32_t constant)
{
    return static_cast<Wide>(static_cast<int32_t>(value * static_cast<Wide>(constant)) >> 8);
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
} // namespace

CJpegDecoder::CJpegDecoder() : m_vectorCode(jpegavx2::Available())
{
    Reset();
}

void CJpegDecoder::Reset()
{
    std::memset(m_message, 0, sizeof(m_message));
    std::memset(m_rangeLimit, 0, sizeof(m_rangeLimit));
    std::memset(m_crToRed, 0, sizeof(m_crToRed));
    std::memset(m_crToGreen, 0, sizeof(m_crToGreen));
    std::memset(m_cbToBlue, 0, sizeof(m_cbToBlue));
    std::memset(m_cbToGreen, 0, sizeof(m_cbToGreen));
    std::memset(m_quant, 0, sizeof(m_quant));
    std::memset(m_huffman, 0, sizeof(m_huffman));
    std::memset(m_fastAc, 0, sizeof(m_fastAc));
    m_width = 0;
    m_height = 0;
    m_unitSize = 0;
    m_blocksPerUnit = 0;
    std::memset(m_predictor, 0, sizeof(m_predictor));
    m_bitCount = 0;
    m_bitBuffer = 0;
    m_bytesLeft = 0;
    m_read = nullptr;
    m_precision = 0;
    m_componentCount = 0;
    m_restartInterval = 0;
    m_unitsLeft = 0;
    m_pendingMarker = 0;
    m_nextRestart = 0;
    std::memset(m_components, 0, sizeof(m_components));
    m_scanStart = nullptr;
    m_scanBytes = 0;
    m_accepted = false;
}

bool CJpegDecoder::Refuse()
{
    std::snprintf(m_message, sizeof(m_message), "%s", kHeaderRefused);
    m_accepted = false;
    m_scanStart = nullptr;
    m_scanBytes = 0;
    return false;
}

size_t CJpegDecoder::BitmapStride(int32_t width)
{
    if (width <= 0)
        return 0;
    return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
}

size_t CJpegDecoder::BitmapSize() const
{
    if (!m_accepted)
        return 0;
    return BitmapStride(m_width) * m_height;
}

bool CJpegDecoder::ReadHeader(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                              size_t& headerLength)
{
    width = 0;
    height = 0;
    headerLength = 0;
    Reset();
    if (data == nullptr)
        return Refuse();

    size_t pos = 0;
    for (;;)
    {
        // A marker is 0xFF and its code; fill bytes between segments are not skipped.
        if (size - pos < 2 || data[pos] != 0xFF)
            return Refuse();
        const uint8_t code = data[pos + 1];
        pos += 2;
        if (code == 0xD8) // start of image: no segment
            continue;

        const bool known = code == 0xC0 || code == 0xC1 || code == 0xC4 || code == 0xDB || code == 0xDD ||
                           code == 0xDA || (code >= 0xE0 && code <= 0xEF) || code == 0xFE;
        if (!known)
            return Refuse();

        // Every other accepted marker starts a segment whose 16-bit length counts itself.
        if (size - pos < 2)
            return Refuse();
        const size_t length = ReadU16(data + pos);
        if (length < 2 || length > size - pos)
            return Refuse();
        const uint8_t* segment = data + pos + 2;
        const size_t body = length - 2;

        bool ok = true;
        switch (code)
        {
        case 0xC0:
        case 0xC1:
            ok = ReadFrame(segment, body);
            break;
        case 0xC4:
            ok = ReadHuffmanTables(segment, body);
            break;
        case 0xDB:
            ok = ReadQuantTables(segment, body);
            break;
        case 0xDD:
            ok = ReadRestartInterval(segment, body);
            break;
        case 0xDA:
            ok = ReadScanHeader(segment, body);
            break;
        default: // application segments and comments
            break;
        }
        if (!ok)
            return Refuse();
        pos += length;
        m_pendingMarker = 0;
        if (code == 0xDA)
            break;
    }

    if (m_width == 0 || m_height == 0 || !BuildTables())
        return Refuse();

    m_scanStart = data + pos;
    m_scanBytes = size - pos;
    m_accepted = true;
    ResetScanState();
    width = m_width;
    height = m_height;
    headerLength = pos;
    return true;
}

bool CJpegDecoder::ReadFrame(const uint8_t* segment, size_t length)
{
    if (length < 6)
        return false;
    m_precision = segment[0];
    m_height = ReadU16(segment + 1);
    m_width = ReadU16(segment + 3);
    m_componentCount = segment[5];
    // Only 8-bit samples in exactly three components; the component records hold three.
    if (m_precision != 8 || m_componentCount != 3 || length != 6 + 3 * static_cast<size_t>(m_componentCount))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        const uint8_t* record = segment + 6 + 3 * i;
        m_components[i].id = record[0];
        m_components[i].position = static_cast<uint8_t>(i);
        m_components[i].horizontal = record[1] >> 4;
        m_components[i].vertical = record[1] & 15;
        m_components[i].quantTable = record[2];
    }
    const uint8_t lumaSampling = segment[7];
    if (lumaSampling != 0x22)
        std::snprintf(m_message, sizeof(m_message), "comp 0 samp_factor = %d", lumaSampling);

    if (lumaSampling == 0x11)
    {
        m_unitSize = 8;
        m_blocksPerUnit = 3;
    }
    else
    {
        m_unitSize = 16;
        m_blocksPerUnit = 6;
    }

    // The two layouts, and the tables fixed by role.
    if ((lumaSampling != 0x22 && lumaSampling != 0x11) || segment[10] != 0x11 || segment[13] != 0x11)
        return false;
    if (m_components[0].quantTable != 0 || m_components[1].quantTable != 1 || m_components[2].quantTable != 1)
        return false;
    if (m_width > kMaxDimension || m_height > kMaxDimension ||
        static_cast<uint32_t>(m_width) * m_height > kMaxPixels)
        return false;
    return true;
}

bool CJpegDecoder::ReadHuffmanTables(const uint8_t* segment, size_t length)
{
    size_t pos = 0;
    while (pos < length)
    {
        int role;
        switch (segment[pos])
        {
        case 0x00:
            role = kDcLuma;
            break;
        case 0x01:
            role = kDcChroma;
            break;
        case 0x10:
            role = kAcLuma;
            break;
        case 0x11:
            role = kAcChroma;
            break;
        default:
            return false;
        }
        if (length - pos < 17)
            return false;
        HuffmanTable& table = m_huffman[role];
        size_t total = 0;
        table.counts[0] = 0;
        for (int len = 1; len <= 16; ++len)
        {
            table.counts[len] = segment[pos + len];
            total += table.counts[len];
        }
        if (total > 256 || length - pos - 17 < total)
            return false;
        std::memset(table.values, 0, sizeof(table.values));
        std::memcpy(table.values, segment + pos + 17, total);
        // A DC symbol is the bit count of a difference; above 15 it has no meaning.
        if (role == kDcLuma || role == kDcChroma)
            for (size_t i = 0; i < total; ++i)
                if (table.values[i] > 15)
                    return false;
        pos += 17 + total;
    }
    return true;
}

bool CJpegDecoder::ReadQuantTables(const uint8_t* segment, size_t length)
{
    size_t pos = 0;
    while (pos < length)
    {
        const uint8_t selector = segment[pos];
        // 8-bit values for the luminance (0) or the chrominance (1) table only.
        if ((selector >> 4) != 0 || (selector & 15) > 1)
            return false;
        if (length - pos < 65)
            return false;
        uint16_t* table = m_quant[selector & 15];
        for (int k = 0; k < 64; ++k)
            table[kZigzagToNatural[k]] = segment[pos + 1 + k];
        pos += 65;
    }
    return true;
}

bool CJpegDecoder::ReadRestartInterval(const uint8_t* segment, size_t length)
{
    if (length != 2)
        return false;
    m_restartInterval = ReadU16(segment);
    m_unitsLeft = m_restartInterval;
    std::snprintf(m_message, sizeof(m_message), "restart_interval=%d", m_restartInterval);
    return true;
}

bool CJpegDecoder::ReadScanHeader(const uint8_t* segment, size_t length)
{
    if (length < 1)
        return false;
    const uint8_t count = segment[0];
    // One interleaved scan of the frame's three components, in frame order, with the role tables.
    if (count != 3 || m_componentCount != 3 || length != 1 + 2 * static_cast<size_t>(count) + 3)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        if (segment[1 + 2 * i] != m_components[i].id)
            return false;
        if (segment[2 + 2 * i] != (i == 0 ? 0x00 : 0x11))
            return false;
    }
    m_nextRestart = 0;
    return true;
}

bool CJpegDecoder::BuildHuffmanTable(HuffmanTable& table)
{
    // Canonical codes: each length counts up from the previous length's next code, doubled.
    int32_t code = 0;
    int32_t index = 0;
    for (int len = 1; len <= 16; ++len)
    {
        const int32_t count = table.counts[len];
        table.valueIndex[len] = index;
        table.minCode[len] = code;
        table.maxCode[len] = count != 0 ? code + count - 1 : -1;
        code += count;
        index += count;
        // More codes than the length can hold: the table describes no prefix code.
        if (code > (1 << len))
            return false;
        code <<= 1;
    }
    table.maxCode[17] = 0xFFFFF;

    std::memset(table.lookLength, 0, sizeof(table.lookLength));
    std::memset(table.lookSymbol, 0, sizeof(table.lookSymbol));
    for (int len = 1; len <= 8; ++len)
    {
        for (int i = 0; i < table.counts[len]; ++i)
        {
            const int32_t first = (table.minCode[len] + i) << (8 - len);
            const uint8_t symbol = table.values[table.valueIndex[len] + i];
            for (int fill = 0; fill < (1 << (8 - len)); ++fill)
            {
                table.lookLength[first + fill] = static_cast<uint8_t>(len);
                table.lookSymbol[first + fill] = symbol;
            }
        }
    }
    return true;
}

bool CJpegDecoder::BuildTables()
{
    uint8_t* limit = m_rangeLimit;
    std::memset(limit, 0, 256);
    for (int i = 0; i < 256; ++i)
        limit[256 + i] = static_cast<uint8_t>(i);
    std::memset(limit + 512, 255, 384);
    std::memset(limit + 896, 0, 384);
    for (int i = 0; i < 128; ++i)
        limit[1280 + i] = static_cast<uint8_t>(i);

    for (int i = 0; i < 256; ++i)
    {
        const int32_t x = i - 128;
        m_crToRed[i] = (91881 * x + 32768) >> 16;
        m_cbToBlue[i] = (116130 * x + 32768) >> 16;
        m_crToGreen[i] = -46802 * x;
        m_cbToGreen[i] = -22554 * x + 32768;
    }

    for (auto& table : m_quant)
        for (int k = 0; k < 64; ++k)
            table[k] = static_cast<uint16_t>((table[k] * kAanScales.value[k] + 2048) >> 12);

    for (auto& table : m_huffman)
        if (!BuildHuffmanTable(table))
            return false;
    BuildFastAcTable(m_huffman[kAcLuma], m_fastAc[0]);
    BuildFastAcTable(m_huffman[kAcChroma], m_fastAc[1]);
    return true;
}

// Entry of the fast AC table for the next kFastAcBits bits, 0 when the bits begin no code short enough:
// bits 0-7 the bits taken (code and value bits), 8-11 the run of zeros, bit 12 end of block, bit 13 a run
// of 16 zeros (no value), bits 16-31 the signed value. It decodes exactly what the code-by-code way does.
void CJpegDecoder::BuildFastAcTable(const HuffmanTable& table, int32_t* fast)
{
    std::memset(fast, 0, sizeof(int32_t) << kFastAcBits);
    for (int len = 1; len <= kFastAcBits; ++len)
    {
        for (int i = 0; i < table.counts[len]; ++i)
        {
            const uint8_t symbol = table.values[table.valueIndex[len] + i];
            const int run = symbol >> 4;
            const int bits = symbol & 15;
            if (len + bits > kFastAcBits)
                continue;
            const int first = (table.minCode[len] + i) << (kFastAcBits - len);
            for (int fill = 0; fill < (1 << (kFastAcBits - len)); ++fill)
            {
                int32_t entry;
                if (bits == 0)
                {
                    entry = run == 15 ? (len | 15 << 8 | kFastZeroRun) : (len | kFastEnd);
                }
                else
                {
                    const int32_t raw = (fill >> (kFastAcBits - len - bits)) & ((1 << bits) - 1);
                    const int32_t value = raw < (1 << (bits - 1)) ? raw - (1 << bits) + 1 : raw;
                    entry =
                        static_cast<int32_t>(static_cast<uint32_t>(value) << 16) | run << 8 | (len + bits);
                }
                fast[first + fill] = entry;
            }
        }
    }
}

void CJpegDecoder::ResetScanState()
{
    std::memset(m_predictor, 0, sizeof(m_predictor));
    m_bitCount = 0;
    m_bitBuffer = 0;
    m_read = m_scanStart;
    m_bytesLeft = m_scanBytes;
    m_pendingMarker = 0;
    m_nextRestart = 0;
    m_unitsLeft = m_restartInterval;
}

// Tops the bit buffer up to at least 57 bits. 0xFF 0x00 is the data byte 0xFF; further 0xFF bytes after a
// 0xFF are fill and skipped; any other code is a marker, which ends the data until a restart consumes it.
// After the end of the data or a marker, zero bits are supplied.
void CJpegDecoder::FillBits()
{
    // When the next eight bytes hold no 0xFF, as many of them as fit are plain data bytes.
    if (m_bytesLeft >= 8 && m_pendingMarker == 0)
    {
        uint64_t next;
        std::memcpy(&next, m_read, 8);
        if constexpr (std::endian::native == std::endian::little)
            next = __builtin_bswap64(next);
        const uint64_t inverted = ~next;
        if (((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) == 0)
        {
            const int bytes = (64 - m_bitCount) >> 3;
            const int bits = bytes * 8;
            const uint64_t chunk = bits == 64 ? next : next >> (64 - bits);
            m_bitBuffer |= chunk << (64 - m_bitCount - bits);
            m_bitCount += bits;
            m_read += bytes;
            m_bytesLeft -= static_cast<size_t>(bytes);
            return;
        }
    }

    while (m_bitCount <= 56)
    {
        uint32_t byte = 0;
        if (m_pendingMarker == 0 && m_bytesLeft > 0)
        {
            byte = *m_read++;
            --m_bytesLeft;
            if (byte == 0xFF)
            {
                while (m_bytesLeft > 0 && *m_read == 0xFF)
                {
                    ++m_read;
                    --m_bytesLeft;
                }
                if (m_bytesLeft == 0)
                {
                    byte = 0;
                }
                else
                {
                    const uint8_t code = *m_read++;
                    --m_bytesLeft;
                    if (code != 0)
                    {
                        m_pendingMarker = code;
                        byte = 0;
                    }
                }
            }
        }
        m_bitBuffer |= static_cast<uint64_t>(byte) << (56 - m_bitCount);
        m_bitCount += 8;
    }
}

inline int CJpegDecoder::DecodeSymbol(const HuffmanTable& table)
{
    if (m_bitCount < 32)
        FillBits();
    const uint32_t look = static_cast<uint32_t>(m_bitBuffer >> 56);
    const int len = table.lookLength[look];
    if (len != 0)
    {
        m_bitBuffer <<= len;
        m_bitCount -= len;
        return table.lookSymbol[look];
    }
    return DecodeLongSymbol(table);
}

// A code longer than 8 bits (or none): extends the code a bit at a time from 9 bits. At least 32 bits are
// buffered. A code longer than 16 bits does not exist; its 17 bits are taken and the symbol is 0.
int CJpegDecoder::DecodeLongSymbol(const HuffmanTable& table)
{
    int len = 9;
    int32_t code = static_cast<int32_t>(m_bitBuffer >> (64 - len));
    while (code > table.maxCode[len])
    {
        ++len;
        code = static_cast<int32_t>(m_bitBuffer >> (64 - len));
    }
    m_bitBuffer <<= len;
    m_bitCount -= len;
    if (len > 16)
        return 0;
    return table.values[(table.valueIndex[len] + code - table.minCode[len]) & 0xFF];
}

// Takes the next bits (1..15; at least that many are buffered) and extends them to a signed value.
inline int32_t CJpegDecoder::ReceiveExtend(int bits)
{
    const int32_t raw = static_cast<int32_t>(m_bitBuffer >> (64 - bits));
    m_bitBuffer <<= bits;
    m_bitCount -= bits;
    return raw < (1 << (bits - 1)) ? raw - (1 << bits) + 1 : raw;
}

// Decodes one block's coefficients (in natural order, into a zeroed array). Returns the zigzag index of
// the last coefficient stored, 0 when the block holds only its DC value.
inline int CJpegDecoder::DecodeBlock(int16_t* coefficients, const HuffmanTable& dc, const HuffmanTable& ac,
                                     const int32_t* fastAc, int32_t& predictor)
{
    const int dcBits = DecodeSymbol(dc);
    const int32_t difference = dcBits != 0 ? ReceiveExtend(dcBits) : 0;
    // The predictor wraps on damaged data instead of overflowing; the coefficient keeps its low 16 bits.
    predictor = static_cast<int32_t>(static_cast<uint32_t>(predictor) + static_cast<uint32_t>(difference));
    coefficients[0] = static_cast<int16_t>(predictor);

    int last = 0;
    int k = 1;
    while (k < 64)
    {
        if (m_bitCount < 32)
            FillBits();
        const int32_t entry = fastAc[m_bitBuffer >> (64 - kFastAcBits)];
        if (entry != 0)
        {
            const int len = entry & 0xFF;
            m_bitBuffer <<= len;
            m_bitCount -= len;
            if (entry & kFastEnd)
                break;
            k += (entry >> 8) & 15;
            if ((entry & kFastZeroRun) == 0)
            {
                coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(entry >> 16);
                last = k;
            }
            ++k;
            continue;
        }

        const int symbol = DecodeSymbol(ac);
        const int run = symbol >> 4;
        const int bits = symbol & 15;
        if (bits != 0)
        {
            k += run;
            coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(ReceiveExtend(bits));
            last = k;
        }
        else
        {
            if (run != 15)
                break;
            k += 15;
        }
        ++k;
    }
    return last;
}

namespace
{
// The fast integer inverse DCT of one block: dequantisation with the prescaled table, a column pass keeping
// two extra fraction bits, a row pass, then each result shifted right by 5 without rounding and mapped
// through the range limit (x + 128 limited to 0..255). Small is for blocks whose coefficients all lie in
// the top-left 4 x 4: the other inputs are then the constant 0, which gives the same arithmetic.
template <bool Small>
void TransformBlock(const int16_t* coefficients, const uint16_t* quant, uint8_t* out, int stride,
                    const uint8_t* limit)
{
    Wide workspace[64];
    constexpr int columns = Small ? 4 : 8;
    for (int col = 0; col < columns; ++col)
    {
        const int16_t* in = coefficients + col;
        const uint16_t* q = quant + col;
        Wide* ws = workspace + col;
        auto input = [in, q](int row) -> Wide
        { return (Small && row >= 4) ? 0 : Dequantise(in[row * 8], q[row * 8]); };
        const bool acZero = Small ? (in[8] | in[16] | in[24]) == 0
                                  : (in[8] | in[16] | in[24] | in[32] | in[40] | in[48] | in[56]) == 0;
        if (acZero)
        {
            const Wide dc = input(0);
            for (int row = 0; row < 8; ++row)
                ws[row * 8] = dc;
            continue;
        }

        // Even part.
        Wide tmp0 = input(0);
        Wide tmp1 = input(2);
        Wide tmp2 = input(4);
        Wide tmp3 = input(6);

        Wide tmp10 = tmp0 + tmp2;
        Wide tmp11 = tmp0 - tmp2;
        Wide tmp13 = tmp1 + tmp3;
        Wide tmp12 = Multiply(tmp1 - tmp3, kFix1_414213562) - tmp13;

        tmp0 = tmp10 + tmp13;
        tmp3 = tmp10 - tmp13;
        tmp1 = tmp11 + tmp12;
        tmp2 = tmp11 - tmp12;

        // Odd part.
        Wide tmp4 = input(1);
        Wide tmp5 = input(3);
        Wide tmp6 = input(5);
        Wide tmp7 = input(7);

        const Wide z13 = tmp6 + tmp5;
        const Wide z10 = tmp6 - tmp5;
        const Wide z11 = tmp4 + tmp7;
        const Wide z12 = tmp4 - tmp7;

        tmp7 = z11 + z13;
        tmp11 = Multiply(z11 - z13, kFix1_414213562);
        const Wide z5 = Multiply(z10 + z12, kFix1_847759065);
        tmp10 = Multiply(z12, kFix1_082392200) - z5;
        tmp12 = Multiply(z10, -kFix2_613125930) + z5;

        tmp6 = tmp12 - tmp7;
        tmp5 = tmp11 - tmp6;
        tmp4 = tmp10 + tmp5;

        ws[0] = tmp0 + tmp7;
        ws[56] = tmp0 - tmp7;
        ws[8] = tmp1 + tmp6;
        ws[48] = tmp1 - tmp6;
        ws[16] = tmp2 + tmp5;
        ws[40] = tmp2 - tmp5;
        ws[32] = tmp3 + tmp4;
        ws[24] = tmp3 - tmp4;
    }

    auto output = [limit](Wide value) { return limit[(static_cast<int32_t>(value) >> 5) & 1023]; };

    for (int row = 0; row < 8; ++row)
    {
        const Wide* ws = workspace + row * 8;
        auto w = [ws](int col) -> Wide { return (Small && col >= 4) ? 0 : ws[col]; };
        uint8_t* o = out + row * stride;
        const bool acZero = Small ? (ws[1] | ws[2] | ws[3]) == 0
                                  : (ws[1] | ws[2] | ws[3] | ws[4] | ws[5] | ws[6] | ws[7]) == 0;
        if (acZero)
        {
            std::memset(o, output(ws[0]), 8);
            continue;
        }

        Wide tmp10 = w(0) + w(4);
        Wide tmp11 = w(0) - w(4);
        Wide tmp13 = w(2) + w(6);
        Wide tmp12 = Multiply(w(2) - w(6), kFix1_414213562) - tmp13;

        Wide tmp0 = tmp10 + tmp13;
        Wide tmp3 = tmp10 - tmp13;
        Wide tmp1 = tmp11 + tmp12;
        Wide tmp2 = tmp11 - tmp12;

        const Wide z13 = w(5) + w(3);
        const Wide z10 = w(5) - w(3);
        const Wide z11 = w(1) + w(7);
        const Wide z12 = w(1) - w(7);

        Wide tmp7 = z11 + z13;
        tmp11 = Multiply(z11 - z13, kFix1_414213562);
        const Wide z5 = Multiply(z10 + z12, kFix1_847759065);
        tmp10 = Multiply(z12, kFix1_082392200) - z5;
        tmp12 = Multiply(z10, -kFix2_613125930) + z5;

        Wide tmp6 = tmp12 - tmp7;
        Wide tmp5 = tmp11 - tmp6;
        Wide tmp4 = tmp10 + tmp5;

        o[0] = output(tmp0 + tmp7);
        o[7] = output(tmp0 - tmp7);
        o[1] = output(tmp1 + tmp6);
        o[6] = output(tmp1 - tmp6);
        o[2] = output(tmp2 + tmp5);
        o[5] = output(tmp2 - tmp5);
        o[4] = output(tmp3 + tmp4);
        o[3] = output(tmp3 - tmp4);
    }
}
} // namespace

// Transforms one block into 8 x 8 samples stride bytes apart and leaves the coefficients zeroed for the
// next block. last is the zigzag index of the last coefficient DecodeBlock stored.
void CJpegDecoder::InverseDct(int16_t* coefficients, int last, const uint16_t* quant, uint8_t* out,
                              int stride) const
{
    const uint8_t* limit = m_rangeLimit + 256 + 128;
    if (last == 0)
    {
        // Every column but the first is zero and every row holds only its first value: one flat block.
        const Wide dc = Dequantise(coefficients[0], quant[0]);
        const uint8_t value = limit[(static_cast<int32_t>(dc) >> 5) & 1023];
        for (int row = 0; row < 8; ++row)
            std::memset(out + row * stride, value, 8);
        coefficients[0] = 0;
    }
#if TARNIX_JPEG_AVX2
    else if (m_vectorCode)
    {
        const bool small = last <= 9; // zigzag positions 0..9 all lie in the top-left 4 x 4
        jpegavx2::InverseDct(coefficients, quant, out, stride, small);
        std::memset(coefficients, 0, (small ? 32 : 64) * sizeof(int16_t));
    }
#endif
    else if (last <= 9) // zigzag positions 0..9 all lie in the top-left 4 x 4
    {
        TransformBlock<true>(coefficients, quant, out, stride, limit);
        std::memset(coefficients, 0, 32 * sizeof(int16_t));
    }
    else
    {
        TransformBlock<false>(coefficients, quant, out, stride, limit);
        std::memset(coefficients, 0, 64 * sizeof(int16_t));
    }
}

// Before a unit whose restart interval has run out: drop the buffered bits, find the restart marker (the
// pending one, or the next two bytes), consume it when it is the expected one, and start the interval
// afresh with zero DC predictors. The expected number advances whether or not the marker matched.
void CJpegDecoder::ProcessRestart()
{
    if (m_unitsLeft != 0)
        return;
    m_bitBuffer = 0;
    m_bitCount = 0;
    if (m_pendingMarker == 0)
    {
        const size_t take = std::min<size_t>(2, m_bytesLeft);
        if (take == 2 && m_read[0] == 0xFF)
            m_pendingMarker = m_read[1];
        m_read += take;
        m_bytesLeft -= take;
    }
    if (m_pendingMarker == 0xD0 + m_nextRestart)
        m_pendingMarker = 0;
    m_nextRestart = static_cast<uint8_t>((m_nextRestart + 1) & 7);
    std::memset(m_predictor, 0, sizeof(m_predictor));
    m_unitsLeft = m_restartInterval;
}

template <bool Subsampled> void CJpegDecoder::DecodeUnits(uint8_t* bitmapPixels)
{
    constexpr int unit = Subsampled ? 16 : 8;
    const int width = m_width;
    const int height = m_height;
    const size_t stride = BitmapStride(width);
    const int unitsPerRow = (width + unit - 1) / unit;
    const int unitRows = (height + unit - 1) / unit;
    const HuffmanTable& dcLuma = m_huffman[kDcLuma];
    const HuffmanTable& acLuma = m_huffman[kAcLuma];
    const HuffmanTable& dcChroma = m_huffman[kDcChroma];
    const HuffmanTable& acChroma = m_huffman[kAcChroma];

    alignas(16) int16_t coefficients[64] = {};
    alignas(16) uint8_t luma[unit * unit];
    alignas(16) uint8_t cb[64];
    alignas(16) uint8_t cr[64];

    for (int unitRow = 0; unitRow < unitRows; ++unitRow)
    {
        const int top = unitRow * unit;
        const int rows = std::min(unit, height - top);
        // Image row y is bitmap row height - 1 - y: the unit's rows go down in memory.
        uint8_t* const rowBase = bitmapPixels + static_cast<size_t>(height - 1 - top) * stride;
        for (int unitCol = 0; unitCol < unitsPerRow; ++unitCol)
        {
            if (m_restartInterval != 0)
                ProcessRestart();

            for (int block = 0; block < (Subsampled ? 4 : 1); ++block)
            {
                const int last = DecodeBlock(coefficients, dcLuma, acLuma, m_fastAc[0], m_predictor[0]);
                uint8_t* out = luma + (block >> 1) * 8 * unit + (block & 1) * 8;
                InverseDct(coefficients, last, m_quant[0], out, unit);
            }
            int last = DecodeBlock(coefficients, dcChroma, acChroma, m_fastAc[1], m_predictor[1]);
            InverseDct(coefficients, last, m_quant[1], cb, 8);
            last = DecodeBlock(coefficients, dcChroma, acChroma, m_fastAc[1], m_predictor[2]);
            InverseDct(coefficients, last, m_quant[1], cr, 8);

            const int left = unitCol * unit;
            ConvertUnit<Subsampled>(luma, cb, cr, rowBase + static_cast<size_t>(left) * 3, stride, rows,
                                    std::min(unit, width - left));

            if (m_restartInterval != 0)
                --m_unitsLeft;
        }
    }
}

// Converts the part of a unit inside the image (rows x cols pixels) to blue, green, red bytes. Pixel row 0
// is at dst, each further row stride bytes lower in memory.
template <bool Subsampled>
void CJpegDecoder::ConvertUnit(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
                               size_t stride, int rows, int cols) const
{
    constexpr int unit = Subsampled ? 16 : 8;
    const bool whole = rows == unit && cols == unit;
#if TARNIX_JPEG_AVX2
    if (whole && m_vectorCode)
    {
        const ptrdiff_t rowStep = -static_cast<ptrdiff_t>(stride);
        if (Subsampled)
            jpegavx2::ConvertUnit2x2(luma, cb, cr, dst, rowStep);
        else
            jpegavx2::ConvertUnit1x1(luma, cb, cr, dst, rowStep);
        return;
    }
#endif

    const uint8_t* limit = m_rangeLimit + 256;
    auto put = [limit](uint8_t* pixel, int y, int blue, int green, int red)
    {
        pixel[0] = limit[y + blue];
        pixel[1] = limit[y + green];
        pixel[2] = limit[y + red];
    };

    if (Subsampled && whole)
    {
        // Each chrominance sample's three terms serve its 2 x 2 pixels.
        for (int pairRow = 0; pairRow < 8; ++pairRow)
        {
            uint8_t* d0 = dst - static_cast<size_t>(2 * pairRow) * stride;
            uint8_t* d1 = d0 - stride;
            const uint8_t* y0 = luma + pairRow * 2 * unit;
            const uint8_t* y1 = y0 + unit;
            for (int c = 0; c < 8; ++c)
            {
                const int cbValue = cb[pairRow * 8 + c];
                const int crValue = cr[pairRow * 8 + c];
                const int blue = m_cbToBlue[cbValue];
                const int green = (m_cbToGreen[cbValue] + m_crToGreen[crValue]) >> 16;
                const int red = m_crToRed[crValue];
                put(d0, y0[2 * c], blue, green, red);
                put(d0 + 3, y0[2 * c + 1], blue, green, red);
                put(d1, y1[2 * c], blue, green, red);
                put(d1 + 3, y1[2 * c + 1], blue, green, red);
                d0 += 6;
                d1 += 6;
            }
        }
        return;
    }

    for (int row = 0; row < rows; ++row)
    {
        uint8_t* pixel = dst - static_cast<size_t>(row) * stride;
        const uint8_t* y = luma + row * unit;
        const int chromaRow = (Subsampled ? row >> 1 : row) * 8;
        for (int col = 0; col < cols; ++col)
        {
            const int chromaCol = Subsampled ? col >> 1 : col;
            const int cbValue = cb[chromaRow + chromaCol];
            const int crValue = cr[chromaRow + chromaCol];
            put(pixel, y[col], m_cbToBlue[cbValue], (m_cbToGreen[cbValue] + m_crToGreen[crValue]) >> 16,
                m_crToRed[crValue]);
            pixel += 3;
        }
    }
}

void CJpegDecoder::Decode(const uint8_t* scanData, uint8_t* bitmapPixels, size_t bitmapBytes)
{
    if (scanData == nullptr || bitmapPixels == nullptr || !m_accepted || scanData != m_scanStart ||
        bitmapBytes < BitmapSize())
        return;

    ResetScanState();

    const size_t stride = BitmapStride(m_width);
    const size_t used = static_cast<size_t>(m_width) * 3;
    if (stride != used)
        for (size_t row = 0; row < m_height; ++row)
            std::memset(bitmapPixels + row * stride + used, 0, stride - used);

    if (m_unitSize == 16)
        DecodeUnits<true>(bitmapPixels);
    else
        DecodeUnits<false>(bitmapPixels);
}
