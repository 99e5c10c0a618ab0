#pragma once

#include "engine/graphics/BitmapFont.h"

#include <cstdint>
#include <span>
#include <string_view>

// The glyph layouts of the game's three font images. They are the one description of
// where each glyph lies: the font classes fill their tables from them, and the sample
// data set paints its font images from the same tables, so code and art cannot drift.
//
// An image holds rows of glyphs; a row lists its characters from left to right with
// their widths and the transparent gap between neighbours. Characters named in "tall"
// reach below the row (descenders) down to tallBottom.
struct GlyphRow
{
    int32_t top = 0;    // y0 of every glyph of the row
    int32_t bottom = 0; // y1 (exclusive)
    int32_t left = 0;   // x0 of the first glyph
    int32_t gap = 0;    // pixels between one glyph's x1 and the next one's x0
    std::string_view chars;
    std::span<const uint8_t> widths; // one per character
    std::string_view tall = {};
    int32_t tallBottom = 0;
};

using GlyphTable = BitmapGlyph[CBitmapFont::kGlyphCount];

// Sets the glyphs of every character of the rows (the other entries are left alone).
// The rows' character and width lists must have the same length.
void LayOutGlyphRows(std::span<const GlyphRow> rows, GlyphTable& glyphs);

// The art-pack names of the three images.
inline constexpr const char* kFontImpactSpriteName = "FontImpact";
inline constexpr const char* kSmallBlueScreenSpriteName = "SmallBlueScreen";
inline constexpr const char* kFullInfoFontSpriteName = "FullInfoFont";

// How far the lower copy of the large font lies below the standard one, in pixels.
inline constexpr int32_t kFontImpactLowerShift = 71;

// Each fills a whole table: first every entry without a glyph, then the font's glyphs.
// "FontImpact": the large font (standard, or the lower copy 71 pixels further down).
void FillFontImpactGlyphs(GlyphTable& glyphs, bool lower);
// "FontImpact": the small HUD font below the two large copies.
void FillFontImpactHudGlyphs(GlyphTable& glyphs);
// "SmallBlueScreen".
void FillSmallBlueScreenGlyphs(GlyphTable& glyphs);
// "FullInfoFont".
void FillFullInfoGlyphs(GlyphTable& glyphs);
