/*
 * Runs a two-button question whose answer is left in m_result.
 */
#include "frontend/menu/MenuMessageBox.h"

void CMenuMessageBox::OnEnter()
{
    // Leaving with Escape means CANCEL.
    m_result = kResultCancel;
    CentreMessage();
}

void CMenuMessageBox::Draw()
{
    DrawBar();
    CMenu::Draw();
}

void CMenuMessageBox::OnItemSelected(int32_t index)
{
    if (index != 0 && index != 1)
        return;
    // Stored before Back, because the parent reads it when the box goes back.
    m_result = index == 0 ? kResultOk : kResultCancel;
    Back();
}

void CMenuMessageBox::OnKeyDown(int key)
{
    CMenu::OnKeyDown(key);
    // A key already recorded as the last one stops here, so a held arrow moves one step.
    if (key == GetLastKey())
        return;
    if (key == kKeyLeft && m_selected > 0)
    {
        --m_selected;
        MarkKeyActedOn(key);
    }
    else if (key == kKeyRight && m_selected < m_itemCount - 1)
    {
        ++m_selected;
        MarkKeyActedOn(key);
    }
}
