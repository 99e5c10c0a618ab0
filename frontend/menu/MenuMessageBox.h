#pragma once

#include "frontend/menu/MenuQuestionBar.h"

#include <cstdint>

// The OK / CANCEL question bar for confirmations and notices. The parent sets the
// message and a question code of its own, switches to the box without fade and reads
// the result (OK, or CANCEL, which Escape also gives) and the code when the box goes
// back. Left and Right move between the buttons without a sound.
class CMenuMessageBox : public CMenuQuestionBar
{
public:
    void OnKeyDown(int key) override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void OnEnter() override;

    int32_t m_question = 0;
};
