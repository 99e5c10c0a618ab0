#pragma once

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/MVSprite.h"

// The small font of "SmallBlueScreen" (spacing 0, lines 17 high). Owns its glyph
// sprite.
class CFontSmallBlueScreen : public CBitmapFont
{
public:
    CFontSmallBlueScreen();
    ~CFontSmallBlueScreen() override = default;

    CMVSprite* GetSprite() override { return &m_glyphSprite; }
    void GetSpriteName(char* buffer) override;

private:
    CMVSprite m_glyphSprite;
};
