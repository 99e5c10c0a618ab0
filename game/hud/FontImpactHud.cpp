/*
 * Fills the HUD font's glyph table; its sprite name is the large font's.
 */
#include "game/hud/FontImpactHud.h"

#include "game/hud/GameFontLayouts.h"

#include <cstdio>

CFontImpactHud::CFontImpactHud()
{
    FillFontImpactHudGlyphs(m_glyphs);
    m_spacing = 1;
}

void CFontImpactHud::GetSpriteName(char* buffer)
{
    std::snprintf(buffer, kSpriteNameSize, "%s", kFontImpactSpriteName);
}
