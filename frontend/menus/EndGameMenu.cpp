/*
 * Shows one button that stays disabled until the frame times summed in Draw exceed kLockMs, then
 * lets it or Back run the end action.
 */
#include "frontend/menus/EndGameMenu.h"

#include "engine/core/FrameClock.h"

namespace
{
const char* const kNames[1] = {"GenericButton"};
const char* const kHighlightNames[1] = {"GenericButton_h"};
} // namespace

const char* const* CEndGameMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CEndGameMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CEndGameMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CEndGameMenu::Load()
{
    CMenu::Load();
    CMenuItem& item = m_pItems[0];
    item.m_x = 605;
    item.m_y = 540;
    item.m_caption.Assign(kCaption);
    item.m_enabled = false;
    m_time = 0.0f;
}

void CEndGameMenu::Draw()
{
    CMenu::Draw();
    m_time = static_cast<float>(m_time + FrameClock().FrameTimeMs());
    // The test is strict: at 20 ms a frame the sum is 5000 after 250 frames, and the 251st
    // unlocks.
    if (IsUnlocked() && m_itemCount > 0)
        m_pItems[0].m_enabled = true;
}

void CEndGameMenu::OnItemSelected(int32_t index)
{
    if (index == 0 && m_endAction)
        m_endAction();
}

void CEndGameMenu::Back()
{
    // Checked here because the direct call below bypasses the button's m_enabled.
    if (IsUnlocked())
        OnItemSelected(0);
}
