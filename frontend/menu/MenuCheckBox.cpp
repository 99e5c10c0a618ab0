/*
 * Draws a box picture with a label beside it and turns left clicks on the box into a toggle. Init
 * sets position, text and side; Draw picks the picture half from m_checked and, with the box on
 * the right, measures the label to place it. OnMouseDown tests the pointer against that same
 * placement, so m_labelWidth links the two methods. m_pressed blocks further toggles from a click
 * until OnMouseUp.
 */
#include "frontend/menu/MenuCheckBox.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"

void CMenuCheckBox::Load()
{
    m_sprite.Load(kSpriteName, -1, -1);
}

void CMenuCheckBox::Unload()
{
    m_sprite.Release();
}

void CMenuCheckBox::Init(int32_t x, int32_t y, const char* label, bool boxLeft)
{
    m_x = x;
    m_y = y;
    m_label.Assign(label);
    m_boxLeft = boxLeft;
}

void CMenuCheckBox::Draw()
{
    const int32_t alpha = m_enabled ? 255 : 128;
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    const platform::RectI box = m_checked ? platform::RectI{16, 0, 32, 16} : platform::RectI{0, 0, 16, 16};
    CSprite* frame = m_sprite.m_pFirstFrame;
    const char* label = m_label.Length() != 0 ? m_label.Get() : "";
    if (m_boxLeft)
    {
        if (frame != nullptr)
            frame->DrawRectTinted(m_x, m_y + 4, box, colour);
        if (g_pGraphicsLayer != nullptr)
            g_pGraphicsLayer->DrawText(m_x + 18, m_y, label, alpha);
        return;
    }
    if (g_pGraphicsLayer != nullptr)
    {
        if (m_labelWidth == 0)
        {
            int32_t height = 0;
            g_pGraphicsLayer->GetTextExtent(label, &m_labelWidth, &height);
        }
        g_pGraphicsLayer->DrawText(m_x, m_y, label, alpha);
    }
    if (frame != nullptr)
        frame->DrawRectTinted(m_x + m_labelWidth + 10, m_y + 4, box, colour);
}

bool CMenuCheckBox::OnMouseDown(int button, int32_t pointerX, int32_t pointerY)
{
    // m_pressed makes a repeated down notification for a held button do nothing.
    if (m_pressed || !m_enabled || button != 0)
        return false;
    // With m_x 100 and a label 60 wide the box starts at 170, so x 171 to 185 hits it.
    const int32_t left = m_boxLeft ? m_x : m_x + m_labelWidth + 10;
    const bool inside = pointerX > left && pointerX < left + 16 && pointerY > m_y + 4 && pointerY < m_y + 20;
    if (!inside)
        return false;
    m_checked = !m_checked;
    m_pressed = true;
    return true;
}

void CMenuCheckBox::OnMouseUp(int button, int32_t pointerX, int32_t pointerY)
{
    (void)pointerX;
    (void)pointerY;
    if (m_pressed && button == 0)
        m_pressed = false;
}
