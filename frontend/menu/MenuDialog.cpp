/*
 * Draws a menu on top of a resizable frame. SetRect stores the frame's edges, and Draw derives the
 * frame pieces and the title position from them on each call, before the base class draws the
 * items. Load and Unload pair the frame picture with the base menu's own resources.
 */
#include "frontend/menu/MenuDialog.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"

void CMenuDialog::Load()
{
    CMenu::Load();
    m_frameSprite.Load(kFrameSpriteName, -1, -1);
}

void CMenuDialog::Unload()
{
    CMenu::Unload();
    m_frameSprite.Release();
}

void CMenuDialog::SetRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_left = x;
    m_top = y;
    m_right = x + width;
    m_bottom = y + height;
}

void CMenuDialog::Draw()
{
    CSprite* frame = m_frameSprite.m_pFirstFrame;
    if (frame != nullptr)
    {
        const int32_t l = m_left;
        const int32_t t = m_top;
        const int32_t r = m_right;
        const int32_t b = m_bottom;
        // What is left between two 32-pixel corners: a frame 420 wide gives 356. As the strips are
        // one pixel thick, this length is also their scale factor.
        const auto stretchX = static_cast<float>(r - l - 64);
        const auto stretchY = static_cast<float>(b - t - 64);
        // Corners first, then the edges and the centre stretched from one-pixel strips.
        frame->DrawRect(l, t, {0, 0, 32, 32});
        frame->DrawRect(r - 32, t, {32, 0, 64, 32});
        frame->DrawRect(l, b - 32, {0, 32, 32, 64});
        frame->DrawRect(r - 32, b - 32, {32, 32, 64, 64});
        frame->DrawTransformedRect(l + 32, t, 0, 0, 0.0f, stretchX, 1.0f, {32, 0, 33, 32});
        frame->DrawTransformedRect(l + 32, b - 32, 0, 0, 0.0f, stretchX, 1.0f, {32, 32, 33, 64});
        // Row 31, the last row of the upper corners, supplies both sides and the centre.
        frame->DrawTransformedRect(l, t + 32, 0, 0, 0.0f, 1.0f, stretchY, {0, 31, 32, 32});
        frame->DrawTransformedRect(r - 32, t + 32, 0, 0, 0.0f, 1.0f, stretchY, {32, 31, 64, 32});
        frame->DrawTransformedRect(l + 32, t + 32, 0, 0, 0.0f, stretchX, stretchY, {32, 31, 33, 32});
    }
    if (m_title.Length() != 0 && g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->DrawText(m_left + 10, m_top - 24, m_title.Get(), 255);
    CMenu::Draw();
}
