#pragma once

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/MVSprite.h"

// The information font of "FullInfoFont" (spacing 0, lines 33 high). Owns its glyph
// sprite.
class CFontFullInfo : public CBitmapFont
{
public:
    CFontFullInfo();
    ~CFontFullInfo() override = default;

    CMVSprite* GetSprite() override { return &m_glyphSprite; }
    void GetSpriteName(char* buffer) override;

private:
    CMVSprite m_glyphSprite;
};
