#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// One picture of an art pack as it is to be stored.
struct ArtTexture
{
    std::string name;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> argb; // width x height words 0xAARRGGBB, top row first
    bool jpeg = false;          // pixel format 1 (JPEG) instead of 0 (raw 24-bit)
    int jpegQuality = 90;
    bool jpegSubsampled = true;
    bool alphaMap = false; // store the alpha bytes as the record's alpha map
    uint32_t flagWord = 0;
};

// One frame record: its picture, texts, offset and the three kept words.
struct ArtFrame
{
    ArtTexture texture;
    std::string firstText;
    std::string secondText;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    uint32_t words[3] = {0, 5, 7};
};

// One sprite record and the directory name it is found by.
struct ArtSprite
{
    std::string entryName;  // the directory name, path-like ("Art\Ships\Ship")
    std::string spriteName; // the record's own name
    std::string secondText;
    uint32_t framesPerSecond = 10;
    bool loop = true;
    std::vector<ArtFrame> frames;
};

// Writes an art pack (".mvt"): a u32 entry count, the directory of 280-byte entries
// (a 276-byte zero-padded name and the u32 absolute offset of the record), then the
// sprite records in the order added. Strings are in the string class's file form: an
// i32 count and that many bytes, the text's zero included. All integers
// little-endian. The entries keep the order in which they were added.
class ArtPackWriter
{
public:
    static constexpr size_t kNameBytes = 276;
    static constexpr size_t kEntryBytes = 280;

    // False, adding nothing, when the entry name leaves no room for its zero byte
    // (at most 275 bytes) or holds a zero byte, or a picture does not fit its record
    // (argb not width x height, or a JPEG that cannot be packed).
    bool Add(const ArtSprite& sprite);

    std::vector<uint8_t> Build() const;
    // Build() written to path; false when the file cannot be written completely.
    bool Write(const std::string& path) const;

    // The parts of the format, for tests that build damaged packs.
    static void AppendString(std::vector<uint8_t>& out, const std::string& text);
    static void AppendU32(std::vector<uint8_t>& out, uint32_t value);
    // False when the picture does not fit the record.
    static bool AppendTextureRecord(std::vector<uint8_t>& out, const ArtTexture& texture);
    static bool AppendSpriteRecord(std::vector<uint8_t>& out, const ArtSprite& sprite);

private:
    struct Entry
    {
        std::string name;
        std::vector<uint8_t> record;
    };
    std::vector<Entry> m_entries;
};
} // namespace tools
