// Text through the bitmap font the game sets on the layer.
#include "engine/core/GameException.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"

// Drawing and measuring both forward to the layer's current font, so one must be set before either
// call; a null font is reported through GAME_FATAL.
int32_t CGraphicsLayer::DrawText(int32_t x, int32_t y, const char* text, int32_t alpha)
{
    if (m_pFont == nullptr)
        GAME_FATAL("GraphicsLayer", 660, "Trying to draw a text without setting a font!");
    return m_pFont->DrawText(x, y, text, alpha);
}

// Returns nothing itself: the font is handed the width and height pointers unchanged.
void CGraphicsLayer::GetTextExtent(const char* text, int32_t* width, int32_t* height)
{
    if (m_pFont == nullptr)
        GAME_FATAL("GraphicsLayer", 669, "Trying to get text extents without setting a font!");
    m_pFont->GetTextExtent(text, width, height);
}
