#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"

#include <cstdint>

// A labelled check box that a dialog owns, draws and hands its mouse input to (it is
// not a menu). The picture "MenuCheckBox" is 32 x 16: the unchecked box on the left
// half, the checked one on the right. The label is drawn in the graphics layer's
// current font. Main thread only.
class CMenuCheckBox
{
public:
    static constexpr const char* kSpriteName = "MenuCheckBox";

    void Load();
    void Unload();
    // boxLeft: the box first and the label right of it; else the label first.
    void Init(int32_t x, int32_t y, const char* label, bool boxLeft);
    void SetChecked(bool checked) { m_checked = checked; }
    bool IsChecked() const { return m_checked; }
    // Half transparent while disabled.
    void Draw();
    // True when the left button went down on the box (strictly inside it): the box
    // toggles, once until the button comes up again. Disabled boxes take no clicks.
    bool OnMouseDown(int button, int32_t pointerX, int32_t pointerY);
    void OnMouseUp(int button, int32_t pointerX, int32_t pointerY);

    CMVSprite m_sprite;
    bool m_checked = false;
    int32_t m_x = 0;
    int32_t m_y = 0;
    CGameString m_label;
    // Measured on the first draw when the box is right of the label; 0 until then.
    int32_t m_labelWidth = 0;
    bool m_pressed = false;
    bool m_boxLeft = true;
    bool m_enabled = true;
};
