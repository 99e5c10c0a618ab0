#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"

#include <cstdint>

// One entry of a menu: a normal and a highlighted picture from the art pack, its
// rectangle in back-buffer pixels and an optional caption drawn over it in the
// graphics layer's current font. Owned by its menu. Main thread only.
class CMenuItem
{
public:
    // Both caption offsets at this value: the caption is centred on the next draw.
    static constexpr int32_t kCentreCaption = 0xFFFFFF;

    // highlighted: the item is the menu's selected one.
    void Draw(bool highlighted);
    void Release();

    CMVSprite m_highlightSprite;
    CMVSprite m_normalSprite;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    CGameString m_caption;
    int32_t m_captionX = kCentreCaption;
    int32_t m_captionY = kCentreCaption;
    bool m_enabled = true;

    // Starts the pulse shared by every highlighted item again at full brightness.
    static void RestartHighlightPulse() { s_highlightPhase = 0.0; }

private:
    // The pulse of every highlighted item, in seconds of highlighted drawing.
    static double s_highlightPhase;
};
