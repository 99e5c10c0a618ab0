#pragma once

#include "engine/core/GameString.h"
#include "frontend/menu/MenuQuestionBar.h"
#include "game/hud/FontImpact.h"

#include <cstdint>

// The question bar with one line of typed text (the top-score name): letters, digits
// and signs of the keys pressed, in upper case while Shift is held; Backspace takes
// the last one back; Return is OK, which needs some text. The parent sets the message
// before it switches here and reads the result and the text when the prompt goes back;
// Escape goes back with the result unchanged (OK unless CANCEL was chosen).
class CMenuPrompt : public CMenuQuestionBar
{
public:
    void Load() override;
    void Unload() override;
    void OnKeyDown(int key) override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void OnEnter() override;
    int32_t TypedLength() const;

    CFontImpact m_font{true};
    float m_caretPhase = 0.0f;
    CGameString m_typed;
    // Characters the text may hold; 0 for no limit. Set by a parent whose field is
    // shorter, so that the player sees what will be kept.
    int32_t m_maxLength = 0;
};
