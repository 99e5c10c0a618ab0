/*
 * Serialises sprites into an art pack image in memory. Add encodes each sprite into a record of
 * its own straight away, so a bad picture is refused before the entry list changes. Build then
 * needs only the record sizes to fill in the directory's offsets, and copies the records behind
 * it. The static Append functions nest, sprite over texture over plain fields, and work on the
 * caller's buffer; a failed sprite can leave the start of its record there, which Add keeps out of
 * the pack by filling a local entry.
 */
#include "tools/ArtPackWriter.h"

#include "tools/WholeFile.h"

#include "tools/JpegWriter.h"

#include <algorithm>
#include <cstdio>

namespace tools
{
void ArtPackWriter::AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first whatever the host's byte order: 0x0118 goes out as 18 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ArtPackWriter::AppendString(std::vector<uint8_t>& out, const std::string& text)
{
    // The count includes the zero byte, so "Ship" is written with the count 5 and an empty text as
    // the count 1 and a lone zero.
    AppendU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

bool ArtPackWriter::AppendTextureRecord(std::vector<uint8_t>& out, const ArtTexture& texture)
{
    const size_t pixels = static_cast<size_t>(texture.width) * texture.height;
    // EncodeJpeg gets a bare pointer and reads width x height words, so an argb of another size
    // has to be stopped here.
    if (texture.argb.size() != pixels)
        return false;
    // Encoded apart from out, because the byte count stands ahead of the bytes in the record and a
    // failed JPEG must leave out unchanged.
    std::vector<uint8_t> data;
    if (texture.jpeg)
    {
        if (!EncodeJpeg(texture.argb.data(), texture.width, texture.height, texture.jpegQuality,
                        texture.jpegSubsampled, data))
            return false;
    }
    else
    {
        data.reserve(pixels * 3);
        for (uint32_t v : texture.argb)
        {
            data.push_back(static_cast<uint8_t>(v));       // blue
            data.push_back(static_cast<uint8_t>(v >> 8));  // green
            data.push_back(static_cast<uint8_t>(v >> 16)); // red
        }
    }
    AppendString(out, texture.name);
    AppendU32(out, texture.width);
    AppendU32(out, texture.height);
    AppendU32(out, 24);
    AppendU32(out, texture.flagWord);
    AppendU32(out, static_cast<uint32_t>(data.size()));
    // Size of the alpha map at one byte a pixel; 0 tells that none follows the picture data.
    AppendU32(out, texture.alphaMap ? static_cast<uint32_t>(pixels) : 0u);
    AppendU32(out, texture.jpeg ? 1u : 0u);
    out.insert(out.end(), data.begin(), data.end());
    if (texture.alphaMap)
        for (uint32_t v : texture.argb)
            out.push_back(static_cast<uint8_t>(v >> 24));
    return true;
}

bool ArtPackWriter::AppendSpriteRecord(std::vector<uint8_t>& out, const ArtSprite& sprite)
{
    AppendString(out, sprite.spriteName);
    AppendString(out, sprite.secondText);
    AppendU32(out, sprite.framesPerSecond);
    AppendU32(out, static_cast<uint32_t>(sprite.frames.size()));
    out.push_back(sprite.loop ? 1 : 0);
    for (const ArtFrame& frame : sprite.frames)
    {
        if (!AppendTextureRecord(out, frame.texture))
            return false;
        AppendString(out, frame.firstText);
        AppendString(out, frame.secondText);
        // Negative offsets keep their bit pattern: -1 is stored as FF FF FF FF.
        AppendU32(out, static_cast<uint32_t>(frame.offsetX));
        AppendU32(out, static_cast<uint32_t>(frame.offsetY));
        for (uint32_t word : frame.words)
            AppendU32(out, word);
    }
    return true;
}

bool ArtPackWriter::Add(const ArtSprite& sprite)
{
    if (sprite.entryName.size() >= kNameBytes || sprite.entryName.find('\0') != std::string::npos)
        return false;
    Entry entry{sprite.entryName, {}};
    if (!AppendSpriteRecord(entry.record, sprite))
        return false;
    m_entries.push_back(std::move(entry));
    return true;
}

std::vector<uint8_t> ArtPackWriter::Build() const
{
    std::vector<uint8_t> out;
    AppendU32(out, static_cast<uint32_t>(m_entries.size()));
    // The first record starts right behind the directory; with 2 entries that is 4 + 2 * 280 =
    // 564.
    size_t recordAt = 4 + kEntryBytes * m_entries.size();
    for (const Entry& entry : m_entries)
    {
        std::vector<uint8_t> name(kNameBytes, 0);
        std::copy(entry.name.begin(), entry.name.end(), name.begin());
        out.insert(out.end(), name.begin(), name.end());
        AppendU32(out, static_cast<uint32_t>(recordAt));
        recordAt += entry.record.size();
    }
    // Has to keep the order of the loop above, since the offsets written there are running sums
    // over it.
    for (const Entry& entry : m_entries)
        out.insert(out.end(), entry.record.begin(), entry.record.end());
    return out;
}

bool ArtPackWriter::Write(const std::string& path) const
{
    return WriteWholeFile(path, Build());
}
} // namespace tools
