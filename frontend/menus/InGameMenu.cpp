/*
 * Lays out the seven buttons of the dialog shown over play and turns a choice into either an
 * answer in m_result or a switch to a child dialog. Load resets the answer to 7, undecided; Resume
 * or a save that ends in resuming sets 0, and a confirmed Abort sets 1. Abort and Exit share one
 * message box, so the question code stored before the switch tells OnChildClosed what an OK means.
 */
#include "frontend/menus/InGameMenu.h"

#include "engine/app/ApplicationManager.h"
#include "game/manager/GameManager.h"

namespace
{
const char* const kNames[CInGameMenu::kEntryCount] = {"GenericButton", "GenericButton", "GenericButton",
                                                      "GenericButton", "GenericButton", "GenericButton",
                                                      "GenericButton"};
const char* const kHighlightNames[CInGameMenu::kEntryCount] = {
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h",
    "GenericButton_h", "GenericButton_h", "GenericButton_h"};
const char* const kCaptions[CInGameMenu::kEntryCount] = {"Resume",   "Abort", "Save", "Load",
                                                         "Settings", "Help",  "Exit"};
constexpr int32_t kFrameX = 291;
constexpr int32_t kFrameY = 175;
constexpr int32_t kFrameWidth = 228;
constexpr int32_t kFrameHeight = 300;
constexpr int32_t kItemLeft = 30;
constexpr int32_t kItemTop = 20;
// Seven rows at this step fit the frame: the last starts at 20 + 35 * 6 = 230 and, being 27 high,
// ends at 257 of 300.
constexpr int32_t kItemStep = 35;
} // namespace

CInGameMenu::CInGameMenu()
{
    m_messageBox.SetParent(this);
    m_settingsMenu.SetParent(this);
    m_saveMenu.SetParent(this);
    m_loadGameMenu.SetParent(this);
    m_loadGameMenu.SetConfirmFirst(true);
    m_helpMenu.SetParent(this);
}

const char* const* CInGameMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CInGameMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CInGameMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CInGameMenu::Load()
{
    CMenuDialog::Load();
    m_messageBox.Load();
    m_settingsMenu.Load();
    m_saveMenu.Load();
    // This asks the load dialog's folder source for the save folder, so the source has to be set
    // before Load.
    m_loadGameMenu.Load();
    m_helpMenu.Load();
    SetRect(kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    m_title.Assign(kTitle);
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemLeft;
        item.m_y = m_top + kItemTop + kItemStep * i;
        item.m_caption.Assign(kCaptions[i]);
    }
    m_result = kResultUndecided;
    // Runs after the loop above, which would otherwise write "Save" over the no-saves caption.
    DisableSaveWithoutSavesLeft();
}

void CInGameMenu::Unload()
{
    CMenuDialog::Unload();
    m_messageBox.Unload();
    m_settingsMenu.Unload();
    m_saveMenu.Unload();
    m_loadGameMenu.Unload();
    m_helpMenu.Unload();
}

// Works one way: it turns the Save entry off, and only when the count is exactly 0. The item count
// check keeps index 2 inside the item array.
void CInGameMenu::DisableSaveWithoutSavesLeft()
{
    if (m_pGame == nullptr || m_itemCount <= kSave || m_pGame->m_playerSettings.m_savesLeft != 0)
        return;
    m_pItems[kSave].m_enabled = false;
    m_pItems[kSave].m_caption.Assign(kNoSavesText);
}

void CInGameMenu::OnEnter()
{
    // Load made the same check, but the number of saves left can change while the menus stay
    // loaded.
    DisableSaveWithoutSavesLeft();
}

void CInGameMenu::Back()
{
    OnItemSelected(kResume);
}

void CInGameMenu::OnItemSelected(int32_t index)
{
    switch (index)
    {
    case kResume:
        m_result = 0;
        break;
    case kAbort:
        m_messageBox.m_message.Assign(kAbortText);
        m_messageBox.m_question = kAbortQuestion;
        SwitchTo(&m_messageBox, false);
        break;
    case kSave:
        SwitchTo(&m_saveMenu, true);
        break;
    case kLoad:
        SwitchTo(&m_loadGameMenu, true);
        break;
    case kSettings:
        SwitchTo(&m_settingsMenu, true);
        break;
    case kHelp:
        SwitchTo(&m_helpMenu, true);
        break;
    case kExit:
        m_messageBox.m_message.Assign(kExitText);
        m_messageBox.m_question = kExitQuestion;
        SwitchTo(&m_messageBox, false);
        break;
    default:
        break;
    }
}

void CInGameMenu::OnChildClosed(CMenu* child)
{
    if (child == &m_saveMenu && m_saveMenu.m_resumeChosen)
    {
        // Play resumes at once, without a fade back to this menu.
        KeepChildFromReturning();
        m_result = 0;
        return;
    }
    // Closing another dialog, or answering the box with something other than OK, leaves m_result
    // as it was.
    if (child != &m_messageBox || m_messageBox.m_result != CMenuMessageBox::kResultOk)
        return;
    if (m_messageBox.m_question == kExitQuestion)
    {
        KeepChildFromReturning();
        if (m_pGame != nullptr)
            m_pGame->EndLevel();
        if (g_pApplication != nullptr)
            g_pApplication->m_quit = true;
    }
    else if (m_messageBox.m_question == kAbortQuestion)
    {
        // Only the answer is given here; unlike Exit, this branch neither ends the level nor sets
        // the quit flag.
        m_result = 1;
    }
}
