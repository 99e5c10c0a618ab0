/*
 * Supplies the background, message line and two buttons that the question bars build on. Load
 * places the buttons once; a derived bar calls CentreMessage when it is entered and DrawBar on
 * each draw, before the items. The two share m_messageX, so a message changed in between keeps the
 * old position until it is centred again.
 */
#include "frontend/menu/MenuQuestionBar.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"

namespace
{
// One name per item, in item order; both buttons use the same picture.
const char* const kButtons[2] = {CMenuQuestionBar::kButtonName, CMenuQuestionBar::kButtonName};
const char* const kButtonsLit[2] = {CMenuQuestionBar::kButtonLitName, CMenuQuestionBar::kButtonLitName};
} // namespace

const char* const* CMenuQuestionBar::GetSpriteNames()
{
    return kButtons;
}

const char* const* CMenuQuestionBar::GetHighlightSpriteNames()
{
    return kButtonsLit;
}

void CMenuQuestionBar::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CMenuQuestionBar::Load()
{
    CMenu::Load();
    m_background.Load(kBackgroundName, -1, -1);
    CMenuItem& ok = m_pItems[0];
    ok.m_caption.Assign("OK");
    ok.m_x = 460;
    ok.m_y = 384;
    CMenuItem& cancel = m_pItems[1];
    cancel.m_caption.Assign("CANCEL");
    cancel.m_x = 630;
    cancel.m_y = 384;
}

void CMenuQuestionBar::Unload()
{
    CMenu::Unload();
    m_background.Release();
}

void CMenuQuestionBar::CentreMessage()
{
    if (g_pGraphicsLayer == nullptr)
        return;
    int32_t width = 0;
    int32_t height = 0;
    g_pGraphicsLayer->GetTextExtent(m_message.Length() != 0 ? m_message.Get() : "", &width, &height);
    // On a back buffer 800 wide, a message of 300 pixels starts at 400 - 150 = 250.
    m_messageX = static_cast<int32_t>(g_pGraphicsLayer->m_width) / 2 - width / 2;
}

void CMenuQuestionBar::DrawBar()
{
    if (m_background.m_pFirstFrame != nullptr)
        m_background.m_pFirstFrame->Draw(0, 184);
    if (g_pGraphicsLayer != nullptr && m_message.Length() != 0)
        g_pGraphicsLayer->DrawText(m_messageX, 194, m_message.Get(), 255);
}
