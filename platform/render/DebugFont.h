#pragma once

#include "platform/render/RenderTypes.h"

namespace platform
{
namespace text_format
{
inline constexpr uint32_t Left = 0;
// Measure only: the rectangle's right and bottom are set to fit the text.
inline constexpr uint32_t CalcRect = 0x400;
} // namespace text_format

// The system font of the engine's diagnostic text: a small built-in bitmap font of
// fixed-width glyphs (8 x 8 pixels, ASCII 32-126; other bytes draw as blanks; "\n"
// starts a new line). Main thread only; destroy before the device.
class IDebugFont
{
public:
    virtual ~IDebugFont() = default;

    virtual RenderResult Begin() = 0;
    // Draws text with its top-left corner at (rect.left, rect.top) in colour
    // (0xAARRGGBB), or with CalcRect only measures it into rect. Returns the text's
    // height in pixels.
    virtual int32_t DrawText(const char* text, RectI& rect, uint32_t format, uint32_t colour) = 0;
    virtual RenderResult End() = 0;
};
} // namespace platform
