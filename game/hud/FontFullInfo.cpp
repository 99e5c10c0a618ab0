/*
 * Fills the information font's glyph table and spacing, and supplies the name of its sprite.
 */
#include "game/hud/FontFullInfo.h"

#include "game/hud/GameFontLayouts.h"

#include <cstdio>

CFontFullInfo::CFontFullInfo()
{
    FillFullInfoGlyphs(m_glyphs);
    m_spacing = 0;
}

void CFontFullInfo::GetSpriteName(char* buffer)
{
    std::snprintf(buffer, kSpriteNameSize, "%s", kFullInfoFontSpriteName);
}
