/*
 * Draws the game's font images from the built-in debug letters, so that the pictures fit the
 * fonts' own glyph tables. MakeFontSprites fills the tables, has GlyphExtent size one picture for
 * all tables that share an image, then runs PaintGlyphs once per table over the same pixels.
 * PaintGlyphs maps each target pixel back to a cell of the 8 x 8 letter, trimmed to its inked
 * columns.
 */
#include "tests/support/FontArt.h"

#include "platform/render/DebugFontGlyphs.h"

#include <algorithm>

namespace testsupport
{
using tools::ArtFrame;
using tools::ArtSprite;

namespace
{
constexpr uint32_t kInk = 0xFFFFFFFF;
constexpr int kBodyRows = 7; // rows 0-6 of a letter cell; row 7 is the descender

// The highest bit of a row byte is the leftmost column. Codes outside the debug font count as
// blank, which makes InkColumns refuse them and PaintGlyphs skip them.
bool CellBit(uint8_t code, int column, int row)
{
    if (code < platform::kDebugFontFirst ||
        code >= platform::kDebugFontFirst + platform::kDebugFontGlyphCount)
        return false;
    return (platform::kDebugFontGlyphs[code - platform::kDebugFontFirst][row] & (0x80 >> column)) != 0;
}

// The columns of a letter cell that hold ink; false for a cell without any.
bool InkColumns(uint8_t code, int& first, int& last)
{
    // Start values beyond both ends, so the first inked column replaces both and a last of -1
    // means no ink was found.
    first = platform::kDebugFontCell;
    last = -1;
    for (int row = 0; row < platform::kDebugFontCell; ++row)
    {
        for (int column = 0; column < platform::kDebugFontCell; ++column)
        {
            if (CellBit(code, column, row))
            {
                first = std::min(first, column);
                last = std::max(last, column);
            }
        }
    }
    return last >= 0;
}
} // namespace

void PaintGlyphs(const GlyphTable& glyphs, uint32_t width, uint32_t height, std::vector<uint32_t>& argb)
{
    // A picture that already has this size keeps its pixels, which lets several tables be painted
    // into one image.
    argb.resize(static_cast<size_t>(width) * height, 0);
    for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
    {
        const BitmapGlyph& glyph = glyphs[code];
        int first = 0;
        int last = 0;
        if (!glyph.Present() || !InkColumns(static_cast<uint8_t>(code), first, last))
            continue;
        // Find where the letter bodies of this row end. If glyphs starting at y 0 end at 14 and
        // one with a descender ends at 16, the result is 14 for them all.
        int32_t rowBottom = glyph.y1;
        for (const BitmapGlyph& other : glyphs)
        {
            if (other.Present() && other.y0 == glyph.y0)
                rowBottom = std::min(rowBottom, other.y1);
        }
        const int32_t glyphWidth = glyph.x1 - glyph.x0;
        const int32_t bodyHeight = rowBottom - glyph.y0;
        const int inkColumns = last - first + 1;
        for (int32_t y = std::max(glyph.y0, 0); y < glyph.y1 && y < static_cast<int32_t>(height); ++y)
        {
            // With a body 14 pixels high, offsets 0 and 1 read row 0 and offset 13 reads 13 * 7 /
            // 14 = row 6; lower pixels read the descender row. The division runs for y above
            // rowBottom, so bodyHeight is at least 1 there.
            const int row = y < rowBottom ? (y - glyph.y0) * kBodyRows / bodyHeight : kBodyRows;
            for (int32_t x = std::max(glyph.x0, 0); x < glyph.x1 && x < static_cast<int32_t>(width); ++x)
            {
                // For ink in columns 1 to 5 and a glyph 10 pixels wide, offset 0 gives column 1
                // and offset 9 gives 1 + 9 * 5 / 10 = 5, so the ink reaches both sides.
                const int column = first + (x - glyph.x0) * inkColumns / glyphWidth;
                argb[static_cast<size_t>(y) * width + static_cast<size_t>(x)] =
                    CellBit(static_cast<uint8_t>(code), column, row) ? kInk : 0u;
            }
        }
    }
}

void GlyphExtent(const std::vector<const GlyphTable*>& tables, uint32_t& width, uint32_t& height)
{
    int32_t w = 0;
    int32_t h = 0;
    for (const GlyphTable* table : tables)
    {
        for (const BitmapGlyph& glyph : *table)
        {
            if (!glyph.Present())
                continue;
            // x1 and y1 lie one past the last pixel, so the largest of them is the size itself.
            // Without a present glyph the picture is 0 x 0.
            w = std::max(w, glyph.x1);
            h = std::max(h, glyph.y1);
        }
    }
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
}

std::vector<ArtSprite> MakeFontSprites()
{
    GlyphTable standard;
    GlyphTable lower;
    GlyphTable hud;
    GlyphTable blue;
    GlyphTable info;
    FillFontImpactGlyphs(standard, false);
    FillFontImpactGlyphs(lower, true);
    FillFontImpactHudGlyphs(hud);
    FillSmallBlueScreenGlyphs(blue);
    FillFullInfoGlyphs(info);

    const struct
    {
        const char* name;
        std::vector<const GlyphTable*> tables;
    } images[] = {
        {kFontImpactSpriteName, {&standard, &lower, &hud}},
        {kSmallBlueScreenSpriteName, {&blue}},
        {kFullInfoFontSpriteName, {&info}},
    };

    std::vector<ArtSprite> sprites;
    for (const auto& image : images)
    {
        ArtSprite sprite;
        sprite.entryName = image.name;
        sprite.spriteName = image.name;
        sprite.framesPerSecond = 1;
        sprite.loop = false;
        ArtFrame frame;
        frame.texture.name = image.name;
        frame.texture.alphaMap = true;
        // The size must cover all tables before the first is painted, because a later change of
        // width would shift the rows already drawn.
        GlyphExtent(image.tables, frame.texture.width, frame.texture.height);
        for (const GlyphTable* table : image.tables)
            PaintGlyphs(*table, frame.texture.width, frame.texture.height, frame.texture.argb);
        sprite.frames.push_back(std::move(frame));
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}
} // namespace testsupport
