/*
 * Fills the small font's glyph table and spacing, and supplies the name of its sprite.
 */
#include "game/hud/FontSmallBlueScreen.h"

#include "game/hud/GameFontLayouts.h"

#include <cstdio>

CFontSmallBlueScreen::CFontSmallBlueScreen()
{
    FillSmallBlueScreenGlyphs(m_glyphs);
    m_spacing = 0;
}

void CFontSmallBlueScreen::GetSpriteName(char* buffer)
{
    std::snprintf(buffer, kSpriteNameSize, "%s", kSmallBlueScreenSpriteName);
}
