#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CGameFile;

// A picture in the Windows bitmap file form ("BM"), as the screenshots of the save
// slots are kept. Reads uncompressed 24- and 32-bit files (32-bit also with the plain
// red, green, blue bit fields), bottom-up or top-down, with any header of at least 40
// bytes; writes 24-bit bottom-up files with a 40-byte header. Everything else, and
// every file whose sizes, offsets or depth do not fit, is refused without reading past
// the file's end.
class CBmpImage
{
public:
    static constexpr int32_t kMaxSide = 16384;

    // Reads the whole picture at the file's start. False (the picture left empty) for a
    // file this class does not read.
    bool Read(CGameFile& file);
    // The same from bytes in memory.
    bool Decode(const uint8_t* data, size_t size);
    // False at the first failed write.
    bool Write(CGameFile& file) const;

    // The picture resampled to width x height, each target pixel the average of the
    // source pixels its area covers (the nearest one when enlarging); rows top first,
    // 0x00RRGGBB. Empty when the picture is.
    std::vector<uint32_t> Scaled(int32_t width, int32_t height) const;

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels; // 0x00RRGGBB, rows top first
};
