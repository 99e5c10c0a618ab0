/*
 * Converts between bitmap file bytes and an array of 32-bit pixels held top row first. ParseHeader
 * turns the header into a Layout, and both readers compare its end with the available size before
 * touching pixels. Read loads the head, then just the bytes up to that end, and passes them to
 * Decode, which does the conversion. Write builds a complete file in memory, and Scaled averages
 * blocks of source pixels into a new array without changing the picture.
 */
#include "frontend/persist/BmpImage.h"

#include "engine/core/GameFile.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;
// The header bytes a reader needs before it knows the size of the rest: the file
// header, an info header and the three bit-field masks after it.
constexpr size_t kHeadBytes = kFileHeaderBytes + kInfoHeaderBytes + 12;

// Assembles the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of p matters.
uint32_t U16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t U32(const uint8_t* p)
{
    return U16(p) | U16(p + 2) << 16;
}

// Low byte first, mirroring U16; bits above the sixteenth are dropped by the casts.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

// What a header says about the pixels, checked against the bytes there are.
struct Layout
{
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    uint32_t bitsPerPixel = 0;
    uint64_t offset = 0;
    // Includes the padding that brings each stored row to a multiple of four bytes.
    uint64_t rowBytes = 0;
    uint64_t end = 0; // offset + all rows
};

// False for a header this reader refuses. available: the bytes of the header part
// given (at most kHeadBytes are looked at).
bool ParseHeader(const uint8_t* data, size_t available, Layout& layout)
{
    if (available < kFileHeaderBytes + kInfoHeaderBytes || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t infoBytes = U32(info);
    const int32_t width = static_cast<int32_t>(U32(info + 4));
    // Read as signed because a negative height marks a picture stored top row first.
    const int32_t height = static_cast<int32_t>(U32(info + 8));
    const uint32_t planes = U16(info + 12);
    const uint32_t bits = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    // Bounding the height here also makes the negation below safe from overflow, and the limit on
    // both sides keeps the size products small.
    if (infoBytes < kInfoHeaderBytes || planes != 1 || width < 1 || width > CBmpImage::kMaxSide ||
        height == 0 || height < -CBmpImage::kMaxSide || height > CBmpImage::kMaxSide)
        return false;
    if (compression == kCompressionBitFields)
    {
        // Only the plain layout of the colour channels, as written for 32-bit pixels.
        if (bits != 32 || available < kHeadBytes || U32(info + 40) != 0x00FF0000u ||
            U32(info + 44) != 0x0000FF00u || U32(info + 48) != 0x000000FFu)
            return false;
    }
    else if (compression != kCompressionNone || (bits != 24 && bits != 32))
    {
        return false;
    }
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.bitsPerPixel = bits;
    layout.offset = U32(data + 10);
    // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 units, so 16 bytes with one of padding.
    layout.rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    // Summed in 64 bits, because the offset alone can be close to the 32-bit limit and a wrapped
    // end would pass the callers' size checks.
    layout.end = layout.offset + layout.rowBytes * static_cast<uint64_t>(layout.height);
    // The pixels may not begin inside the file header or the info header.
    return layout.offset >= kFileHeaderBytes + infoBytes;
}
} // namespace

bool CBmpImage::Decode(const uint8_t* data, size_t size)
{
    // Emptied before any check, so a refused picture never leaves the previous one behind.
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    Layout layout;
    // Once layout.end fits in size, every row and pixel address computed below lies inside data,
    // so the loops need no checks of their own.
    if (data == nullptr || !ParseHeader(data, std::min(size, kHeadBytes), layout) || layout.end > size)
        return false;
    const size_t step = layout.bitsPerPixel / 8;
    m_pixels.resize(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height));
    for (int32_t y = 0; y < layout.height; ++y)
    {
        // Bottom-up files hold the last row first: with a height of 3, output row 0 comes from
        // stored row 2.
        const int32_t stored = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* row = data + layout.offset + layout.rowBytes * static_cast<uint64_t>(stored);
        uint32_t* out = &m_pixels[static_cast<size_t>(y) * static_cast<size_t>(layout.width)];
        for (int32_t x = 0; x < layout.width; ++x)
        {
            const uint8_t* p = row + static_cast<size_t>(x) * step;
            // The file orders the channels blue, green, red. The fourth byte of a 32-bit pixel is
            // ignored, leaving the top byte of the result zero.
            out[x] = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
    }
    m_width = layout.width;
    m_height = layout.height;
    return true;
}

bool CBmpImage::Read(CGameFile& file)
{
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    const int64_t size = file.GetSize();
    if (!file.IsOpen() || size <= 0 || file.Seek(0) != 0)
        return false;
    // The header first, so that only the bytes the picture needs are ever read.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<int64_t>(size, kHeadBytes)));
    Layout layout;
    if (!file.Read(bytes.data(), bytes.size()) || !ParseHeader(bytes.data(), bytes.size(), layout) ||
        layout.end > static_cast<uint64_t>(size))
        return false;
    const size_t head = bytes.size();
    // The end can lie inside the head already read: a 1 x 1 picture of 24 bits with its pixels at
    // byte 54 ends at 58, below 66. Taking the larger value keeps those bytes and skips the second
    // read.
    bytes.resize(static_cast<size_t>(std::max<uint64_t>(layout.end, head)));
    // Continues from where the head read stopped, so no seek may come between the two.
    if (bytes.size() > head && !file.Read(bytes.data() + head, bytes.size() - head))
        return false;
    return Decode(bytes.data(), bytes.size());
}

bool CBmpImage::Write(CGameFile& file) const
{
    // The fields are public, so the pixel count is checked against the sides before rows are
    // indexed.
    if (m_width < 1 || m_height < 1 || m_pixels.size() != static_cast<size_t>(m_width) * m_height)
        return false;
    // The same four-byte rounding as in ParseHeader: a width of 5 gives 15 colour bytes and a row
    // of 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(m_width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(m_height);
    const uint32_t offset = static_cast<uint32_t>(kFileHeaderBytes) + kInfoHeaderBytes;
    std::vector<uint8_t> out;
    out.reserve(offset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<uint32_t>(m_width));
    Put32(out, static_cast<uint32_t>(m_height)); // bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, kCompressionNone);
    Put32(out, pixelBytes);
    Put32(out, 2835); // 72 dots an inch
    Put32(out, 2835);
    // Zero colours used and zero important ones, as there is no palette.
    Put32(out, 0);
    Put32(out, 0);
    // Last row first, as the positive height in the header promises.
    for (int32_t y = m_height - 1; y >= 0; --y)
    {
        const uint32_t* row = &m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width)];
        for (int32_t x = 0; x < m_width; ++x)
        {
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(m_width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return file.Write(out.data(), out.size());
}

std::vector<uint32_t> CBmpImage::Scaled(int32_t width, int32_t height) const
{
    std::vector<uint32_t> out;
    if (m_width < 1 || m_height < 1 || width < 1 || height < 1)
        return out;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Source span [first, last) of target cell i of count cells over size pixels.
    auto span = [](int32_t i, int32_t count, int32_t size, int32_t& first, int32_t& last)
    {
        // Multiplied in 64 bits to avoid overflow. Shrinking 5 pixels to 2 cells gives the spans
        // [0, 2) and [2, 5), which meet without gap or overlap.
        first = static_cast<int32_t>(static_cast<int64_t>(i) * size / count);
        // At least one pixel wide, so the division by n below is never by zero. Enlarging 2 pixels
        // to 5 cells picks source pixels 0, 0, 0, 1, 1.
        last = std::max(first + 1, static_cast<int32_t>(static_cast<int64_t>(i + 1) * size / count));
    };
    for (int32_t y = 0; y < height; ++y)
    {
        int32_t top = 0, bottom = 0;
        span(y, height, m_height, top, bottom);
        for (int32_t x = 0; x < width; ++x)
        {
            int32_t left = 0, right = 0;
            span(x, width, m_width, left, right);
            uint64_t r = 0, g = 0, b = 0;
            for (int32_t sy = top; sy < bottom; ++sy)
                for (int32_t sx = left; sx < right; ++sx)
                {
                    const uint32_t p = m_pixels[static_cast<size_t>(sy) * static_cast<size_t>(m_width) +
                                                static_cast<size_t>(sx)];
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                }
            // Adding n / 2 before dividing rounds: a channel sum of 5 over 2 pixels gives (5 + 1)
            // / 2 = 3. The result cannot exceed 255, so channels do not spill into each other.
            const uint64_t n = static_cast<uint64_t>(bottom - top) * static_cast<uint64_t>(right - left);
            // Rounded to the nearest value.
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>((r + n / 2) / n) << 16 | static_cast<uint32_t>((g + n / 2) / n) << 8 |
                static_cast<uint32_t>((b + n / 2) / n);
        }
    }
    return out;
}
