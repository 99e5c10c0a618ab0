#pragma once

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/MVSprite.h"

// The large font of "FontImpact" (spacing 2, lines 19 high), in its standard copy or
// in the lower copy 71 pixels further down the same image. Owns its glyph sprite.
class CFontImpact : public CBitmapFont
{
public:
    explicit CFontImpact(bool lower = false);
    ~CFontImpact() override = default;

    CMVSprite* GetSprite() override { return &m_glyphSprite; }
    void GetSpriteName(char* buffer) override;

private:
    CMVSprite m_glyphSprite;
};
