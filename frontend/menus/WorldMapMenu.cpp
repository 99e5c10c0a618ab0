/*
 * Runs a two-button menu and links it to a confirmation box. Load places the items from the tables
 * below. Item choices, Back and clicks on the current dot all reach OnItemSelected, which runs the
 * continue callback or opens the box; the answer returns through OnChildClosed, which matches it
 * by question number before aborting.
 */
#include "frontend/menus/WorldMapMenu.h"

namespace
{
const char* const kNames[CWorldMapMenu::kItemCount] = {"GenericButton", "GenericButton"};
const char* const kHighlightNames[CWorldMapMenu::kItemCount] = {"GenericButton_h", "GenericButton_h"};
const char* const kCaptions[CWorldMapMenu::kItemCount] = {"Continue", "Abort"};
const int32_t kPositions[CWorldMapMenu::kItemCount][2] = {{625, 540}, {12, 540}};
} // namespace

CWorldMapMenu::CWorldMapMenu()
{
    m_messageBox.SetParent(this);
}

const char* const* CWorldMapMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CWorldMapMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CWorldMapMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CWorldMapMenu::Load()
{
    CMenu::Load();
    m_messageBox.Load();
    // The tables hold kItemCount rows, so m_itemCount must not exceed that.
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = kPositions[i][0];
        item.m_y = kPositions[i][1];
        item.m_caption.Assign(kCaptions[i]);
    }
}

void CWorldMapMenu::Unload()
{
    CMenu::Unload();
    m_messageBox.Unload();
}

void CWorldMapMenu::OnItemSelected(int32_t index)
{
    switch (index)
    {
    case kContinue:
        // Calling an empty std::function would throw, hence the test.
        if (m_continueAction)
            m_continueAction();
        break;
    case kAbort:
        // Text and question number are set before the switch, since OnChildClosed later reads
        // m_question to know what was answered.
        m_messageBox.m_message.Assign(kAbortText);
        m_messageBox.m_question = kAbortQuestion;
        SwitchTo(&m_messageBox, true);
        break;
    default:
        break;
    }
}

void CWorldMapMenu::OnChildClosed(CMenu* child)
{
    if (child != &m_messageBox || m_messageBox.m_question != kAbortQuestion ||
        m_messageBox.m_result != CMenuMessageBox::kResultOk)
        return;
    // The abort leaves the world map for the main menu or the best scores' name entry;
    // the box must not switch back to a map that is gone.
    KeepChildFromReturning();
    if (m_abortAction)
        m_abortAction();
}

bool CWorldMapMenu::IsOnNextDot(int32_t x, int32_t y) const
{
    // Any index outside the dot table matches no dot, which also keeps the lookups below in
    // bounds.
    if (m_levelIndex < 0 || m_levelIndex >= kDotCount)
        return false;
    const int32_t dotX = kDots[m_levelIndex][0];
    const int32_t dotY = kDots[m_levelIndex][1];
    // The bounds are exclusive: dot 0 at (80, 209) accepts x from 73 to 87 and y from 202 to 216.
    return x > dotX - kDotReach && x < dotX + kDotReach && y > dotY - kDotReach && y < dotY + kDotReach;
}

void CWorldMapMenu::OnMouseDown(int button)
{
    if (button == 0 && !IsLeftPressTaken() && IsOnNextDot(GetPointerX(), GetPointerY()))
    {
        TakeLeftPress();
        OnItemSelected(kContinue);
        return;
    }
    CMenu::OnMouseDown(button);
}
