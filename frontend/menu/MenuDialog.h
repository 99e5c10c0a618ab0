#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "frontend/menu/Menu.h"

#include <cstdint>

// A menu drawn inside a frame with a title above it: the frame is stretched from the
// nine pieces of the 64 x 64 picture "MenuDialogGeneric" (32 x 32 corners, one-pixel
// edges and centre) over the frame rectangle. Main thread only.
class CMenuDialog : public CMenu
{
public:
    static constexpr const char* kFrameSpriteName = "MenuDialogGeneric";

    // The base load, then the frame picture.
    void Load() override;
    void Unload() override;
    // The frame, the title at (left + 10, top - 24), then the items.
    void Draw() override;

    // left = x, top = y, right = x + width, bottom = y + height.
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);

    CMVSprite m_frameSprite;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    CGameString m_title;
};
