/*
 * Fills the large font's glyph table, in either copy, and supplies its sprite's name.
 */
#include "game/hud/FontImpact.h"

#include "game/hud/GameFontLayouts.h"

#include <cstdio>

CFontImpact::CFontImpact(bool lower)
{
    FillFontImpactGlyphs(m_glyphs, lower);
    m_spacing = 2;
}

void CFontImpact::GetSpriteName(char* buffer)
{
    std::snprintf(buffer, kSpriteNameSize, "%s", kFontImpactSpriteName);
}
