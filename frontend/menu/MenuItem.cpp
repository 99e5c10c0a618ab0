/*
 * Draws one menu entry, choosing picture and opacity from its enabled and highlighted state, then
 * its caption. The pulse phase is static, so it carries on when the highlight moves to another
 * item.
 */
#include "frontend/menu/MenuItem.h"

#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"

#include <cmath>

double CMenuItem::s_highlightPhase = 0.0;

void CMenuItem::Draw(bool highlighted)
{
    CMVSprite* sprite = &m_normalSprite;
    uint32_t colour = 0xFFFFFFFFu;
    if (!m_enabled)
    {
        colour = 0x80FFFFFFu;
    }
    else if (highlighted)
    {
        sprite = &m_highlightSprite;
        s_highlightPhase += FrameClock().FrameTimeMs() * 0.001;
        // The alpha swings between 55 and 255: phase 0 gives 255, and a quarter turn later the
        // cosine is 0 and leaves 55.
        const auto alpha = static_cast<uint32_t>(std::fabs(std::cos(s_highlightPhase)) * 200.0 + 55.0);
        colour = (alpha << 24) | 0x00FFFFFFu;
    }
    if (sprite->m_pFirstFrame != nullptr)
        sprite->m_pFirstFrame->DrawTinted(m_x, m_y, colour);

    if (m_caption.Length() == 0 || g_pGraphicsLayer == nullptr)
        return;
    // The computed offsets replace the marker, so the text is measured once, until both are set to
    // kCentreCaption again.
    if (m_captionX == kCentreCaption && m_captionY == kCentreCaption)
    {
        int32_t textWidth = 0;
        int32_t textHeight = 0;
        g_pGraphicsLayer->GetTextExtent(m_caption.Get(), &textWidth, &textHeight);
        m_captionX = m_width / 2 - textWidth / 2;
        m_captionY = m_height / 2 - textHeight / 2;
    }
    g_pGraphicsLayer->DrawText(m_x + m_captionX, m_y + m_captionY, m_caption.Get(), m_enabled ? 255 : 128);
}

void CMenuItem::Release()
{
    m_highlightSprite.Release();
    m_normalSprite.Release();
}
