#include "frontend/menu/MenuPrompt.h"

#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"

#include <cmath>
#include <cstring>

namespace
{
bool ShiftHeld()
{
    if (g_pInputLayer == nullptr)
        return false;
    const CKeyboard& keyboard = g_pInputLayer->m_keyboard;
    return keyboard.IsKeyDown(CMenu::kKeyLeftShift) || keyboard.IsKeyDown(CMenu::kKeyRightShift);
}
} // namespace

// Characters of the typed text (the string's own length counts its terminator).
int32_t CMenuPrompt::TypedLength() const
{
    return m_typed.Get() != nullptr ? static_cast<int32_t>(std::strlen(m_typed.Get())) : 0;
}

void CMenuPrompt::Load()
{
    CMenuQuestionBar::Load();
    m_font.Load();
}

void CMenuPrompt::Unload()
{
    CMenuQuestionBar::Unload();
    m_font.GetSprite()->Release();
}

void CMenuPrompt::OnEnter()
{
    m_typed.Clear();
    m_result = kResultOk;
    CentreMessage();
}

void CMenuPrompt::OnItemSelected(int32_t index)
{
    if (index == 0)
    {
        if (TypedLength() == 0)
            return;
        m_result = kResultOk;
        Back();
    }
    else if (index == 1)
    {
        m_result = kResultCancel;
        Back();
    }
}

void CMenuPrompt::OnKeyDown(int key)
{
    // One key at a time: while another is held, only the base sees this one.
    if (GetLastKey() != 0 || key == kKeyEscape)
    {
        CMenu::OnKeyDown(key);
        return;
    }
    // Shift stays out of the memory so that it can be held while typing.
    if (key != kKeyLeftShift && key != kKeyRightShift)
        MarkKeyActedOn(key);
    if (key == kKeyReturn)
    {
        OnItemSelected(0);
    }
    else if (key == kKeyBackspace)
    {
        const int32_t length = TypedLength();
        if (length > 0)
            m_typed.Mid(0, length - 1);
    }
    else
    {
        const char c = CKeyboard::KeyToChar(key, ShiftHeld() ? 0 : 1);
        if (c != 0 && (m_maxLength == 0 || TypedLength() < m_maxLength))
            m_typed = m_typed.ConcatChar(c);
    }
    // The key is the last key now, so the base does nothing more with it.
    CMenu::OnKeyDown(key);
}

void CMenuPrompt::Draw()
{
    DrawBar();
    if (g_pGraphicsLayer != nullptr)
    {
        int32_t caretX = 20;
        CBitmapFont* previous = g_pGraphicsLayer->m_pFont;
        g_pGraphicsLayer->m_pFont = &m_font;
        if (TypedLength() != 0)
        {
            g_pGraphicsLayer->DrawText(20, 220, m_typed.Get(), 255);
            int32_t width = 0;
            int32_t height = 0;
            g_pGraphicsLayer->GetTextExtent(m_typed.Get(), &width, &height);
            caretX = 20 + width;
        }
        g_pGraphicsLayer->m_pFont = previous;
        m_caretPhase += static_cast<float>(FrameClock().FrameTimeMs() * 0.01);
        const auto alpha = static_cast<int32_t>(std::fabs(std::cos(m_caretPhase)) * 200.0f + 55.0f);
        g_pGraphicsLayer->DrawText(caretX, 220, "|", alpha);
    }
    CMenu::Draw();
}
