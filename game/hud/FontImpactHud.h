#pragma once

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/MVSprite.h"

// The small HUD font of "FontImpact" (spacing 1, lines 12 high), below the two copies
// of the large font; its punctuation other than "!" and "@" is the large font's. Owns
// its glyph sprite.
class CFontImpactHud : public CBitmapFont
{
public:
    CFontImpactHud();
    ~CFontImpactHud() override = default;

    CMVSprite* GetSprite() override { return &m_glyphSprite; }
    void GetSpriteName(char* buffer) override;

private:
    CMVSprite m_glyphSprite;
};
