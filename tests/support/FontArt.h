#pragma once

#include "game/hud/GameFontLayouts.h"
#include "tools/ArtPackWriter.h"

#include <cstdint>
#include <vector>

namespace testsupport
{
// Paints every glyph of a font table into a width x height picture of 0xAARRGGBB words
// (top row first): opaque white ink on transparent pixels, so that a tinted draw gives
// the text its colour. Each glyph is the built-in 8 x 8 letter shape with its ink
// stretched across the glyph's rectangle: the ink touches the rectangle's left, right
// and top edges, the letter's body ends at the bottom of the glyph's row (the smallest
// bottom among the glyphs that start on the same row) and descenders fill what lies
// below. Pixels outside every glyph are left as they are.
void PaintGlyphs(const GlyphTable& glyphs, uint32_t width, uint32_t height, std::vector<uint32_t>& argb);

// The smallest picture that holds every glyph of the tables.
void GlyphExtent(const std::vector<const GlyphTable*>& tables, uint32_t& width, uint32_t& height);

// The game's three font images as single-frame art-pack sprites, painted from the
// fonts' own glyph tables: "FontImpact" (both copies of the large font and the HUD
// font), "SmallBlueScreen" and "FullInfoFont". Raw pictures with an alpha map.
std::vector<tools::ArtSprite> MakeFontSprites();
} // namespace testsupport
