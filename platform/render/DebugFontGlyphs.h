#pragma once

#include "platform/render/DebugFont.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>

namespace platform
{
// The built-in 8 x 8 bitmap font of the debug text, for character codes 32 to 126.
inline constexpr int kDebugFontCell = 8;
inline constexpr int kDebugFontFirst = 32;
inline constexpr int kDebugFontGlyphCount = 95;
extern const uint8_t kDebugFontGlyphs[kDebugFontGlyphCount][kDebugFontCell];

// Measures text in the font: width of the longest line and height of all lines, in
// pixels ("\n" starts a new line).
void MeasureDebugText(const char* text, int32_t& width, int32_t& height);
// The measuring part of IDebugFont::DrawText: height is the text's height; with
// text_format::CalcRect in format the rectangle is sized to fit the text and true is
// returned (nothing is to be drawn).
bool MeasureDebugTextRect(const char* text, RectI& rect, uint32_t format, int32_t& height);
} // namespace platform
