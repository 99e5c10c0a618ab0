/*
 * Draws and measures text by copying glyph rectangles out of the first frame of one sprite. The
 * public draw calls differ in colour, starting column and line step, and all end in DrawRun, which
 * walks the bytes and moves the pen. GetTextExtent applies the same advance rule, so
 * DrawTextAligned can use its width to place the text. Load has to run first for anything to
 * appear.
 */
#include "engine/graphics/BitmapFont.h"

#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"

#include <cstring>

namespace
{
constexpr uint8_t kLineFeed = 10;
const BitmapGlyph kNoGlyph{};
} // namespace

void CBitmapFont::Load()
{
    char name[kSpriteNameSize] = {};
    GetSpriteName(name);
    // The derived font fills the buffer, so the last byte is forced to zero in case the name took
    // up all 256.
    name[kSpriteNameSize - 1] = '\0';
    m_pSprite = GetSprite();
    if (m_pSprite != nullptr)
        m_pSprite->Load(name, -1, -1);
}

const BitmapGlyph& CBitmapFont::GetGlyph(uint8_t code) const
{
    // The table covers codes 0-254 only; 255 (and any code a signed char would turn
    // negative) never reads outside it.
    return code < kGlyphCount ? m_glyphs[code] : kNoGlyph;
}

int32_t CBitmapFont::GetLineHeight() const
{
    const BitmapGlyph& a = GetGlyph('A');
    return a.y1 - a.y0;
}

void CBitmapFont::DrawRun(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t lineX,
                          int32_t lineStep)
{
    if (text == nullptr)
        return;
    CSprite* frame = m_pSprite != nullptr ? m_pSprite->m_pFirstFrame : nullptr;
    for (const char* p = text; *p != '\0'; ++p)
    {
        const auto code = static_cast<uint8_t>(*p);
        if (code == kLineFeed)
        {
            x = lineX;
            y += lineStep;
            continue;
        }
        const BitmapGlyph& glyph = GetGlyph(code);
        if (!glyph.Present())
            continue;
        // Without a frame nothing is drawn, but the pen still advances below.
        if (frame != nullptr)
            frame->DrawRectTinted(x, y, platform::RectI{glyph.x0, glyph.y0, glyph.x1, glyph.y1}, colour);
        // A glyph from x0 = 10 to x1 = 18 with spacing 2 moves the pen by 10.
        x += glyph.x1 - glyph.x0 + m_spacing;
    }
}

int32_t CBitmapFont::DrawText(int32_t x, int32_t y, const char* text, int32_t alpha)
{
    // The product puts alpha in the top byte: 128 gives 0x80FFFFFF.
    DrawTextColored(x, y, text, static_cast<uint32_t>(alpha) * 0x1000000u + 0xFFFFFFu);
    return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

void CBitmapFont::DrawTextColored(int32_t x, int32_t y, const char* text, uint32_t colour)
{
    DrawRun(x, y, text, colour, x, GetLineHeight() + 2);
}

void CBitmapFont::DrawTextAligned(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t alignment)
{
    if (alignment == 0)
    {
        DrawTextColored(x, y, text, colour);
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    // The width includes the spacing after the last glyph; a width of 45 centred on x starts at x
    // - 22.
    GetTextExtent(text, &width, &height);
    int32_t start = x;
    if (alignment == 1)
        start = x - width;
    else if (alignment == 2)
        start = x - width / 2;
    DrawRun(start, y, text, colour, x, GetLineHeight());
}

void CBitmapFont::GetTextExtent(const char* text, int32_t* width, int32_t* height) const
{
    int32_t w = 0;
    int32_t h = 0;
    if (text != nullptr)
    {
        for (const char* p = text; *p != '\0'; ++p)
        {
            const auto code = static_cast<uint8_t>(*p);
            const BitmapGlyph& glyph = GetGlyph(code);
            if (code == kLineFeed || !glyph.Present())
                continue;
            w += glyph.x1 - glyph.x0 + m_spacing;
            if (glyph.y1 - glyph.y0 > h)
                h = glyph.y1 - glyph.y0;
        }
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}
