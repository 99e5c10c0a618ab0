#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "frontend/menu/Menu.h"

#include <cstdint>

// What the two question bars share: a full-width bar "PromptBackground" at y 184 with
// a centred message line, and the two buttons OK at (460, 384) and CANCEL at (630, 384).
// A parent sets the message, switches to the bar and reads the result in its
// OnChildClosed. Main thread only.
class CMenuQuestionBar : public CMenu
{
public:
    static constexpr const char* kBackgroundName = "PromptBackground";
    static constexpr const char* kButtonName = "GenericButton";
    static constexpr const char* kButtonLitName = "GenericButton_h";
    static constexpr int32_t kResultOk = 0;
    static constexpr int32_t kResultCancel = 1;

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 2; }
    void GetItemSize(int32_t& width, int32_t& height) override;

    CMVSprite m_background;
    int32_t m_messageX = 0;
    CGameString m_message;
    int32_t m_result = kResultOk;

protected:
    // message x: the message centred on the back buffer.
    void CentreMessage();
    // The bar and its message line in the graphics layer's font.
    void DrawBar();
};
