/*
 * Places seven picture buttons at fixed screen positions and sends each choice to one of seven
 * child menus. The children are loaded and unloaded together with this menu and have it as their
 * parent. Two of them have a consequence when they close: the message box can set the
 * application's quit flag, and the difficulty menu starts a new game through the new-game action.
 */
#include "frontend/menus/MainMenu.h"

#include "engine/app/ApplicationManager.h"

namespace
{
// The order is that of the Entry values, as in the two tables below: Exit is index 5 and comes
// before Credits.
const char* const kNames[CMainMenu::kEntryCount] = {"New",       "MenuLoadGame", "Options", "Help",
                                                    "Topscores", "Exit",         "Credits"};
const char* const kHighlightNames[CMainMenu::kEntryCount] = {
    "New_h", "MenuLoadGame_h", "Options_h", "Help_h", "Topscores_h", "Exit_h", "Credits_h"};
// Top-left corners: a column at x 300, 45 pixels a row, and Credits in the corner.
const int32_t kPositions[CMainMenu::kEntryCount][2] = {{300, 200}, {300, 245}, {300, 290}, {300, 335},
                                                       {300, 380}, {300, 425}, {0, 550}};
constexpr uint32_t kVersionColour = 0xFF3484C9; // opaque red 52, green 132, blue 201
constexpr int32_t kAlignRight = 1;
} // namespace

CMainMenu::CMainMenu()
{
    m_messageBox.SetParent(this);
    m_settingsMenu.SetParent(this);
    // LoadGameMenu's LoadGame follows these parent links upwards to find the menu whose Unload
    // releases the whole tree.
    m_loadGameMenu.SetParent(this);
    m_creditsMenu.SetParent(this);
    m_helpMenu.SetParent(this);
    m_topScoresMenu.SetParent(this);
    m_difficultyMenu.SetParent(this);
}

const char* const* CMainMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CMainMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CMainMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 185;
    height = 43;
}

void CMainMenu::Load()
{
    CMenu::Load();
    m_background.Load(kBackgroundName, 128, 128);
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        // These are screen coordinates, used as they stand; there is no dialog frame to add,
        // unlike in the dialogs.
        m_pItems[static_cast<size_t>(i)].m_x = kPositions[i][0];
        m_pItems[static_cast<size_t>(i)].m_y = kPositions[i][1];
    }
    m_messageBox.Load();
    m_settingsMenu.Load();
    // The load dialog asks for its save folder during this call, so SetSaveFolderSource has to
    // come before Load.
    m_loadGameMenu.Load();
    m_creditsMenu.Load();
    m_helpMenu.Load();
    m_topScoresMenu.Load();
    m_difficultyMenu.Load();
    m_smallFont.Load();
}

// Can be called from inside m_loadGameMenu's LoadGame, which goes on running afterwards. It may
// therefore release what the children hold, but must not destroy the children themselves.
void CMainMenu::Unload()
{
    CMenu::Unload();
    m_background.Release();
    m_messageBox.Unload();
    m_settingsMenu.Unload();
    m_loadGameMenu.Unload();
    m_creditsMenu.Unload();
    m_helpMenu.Unload();
    m_topScoresMenu.Unload();
    m_difficultyMenu.Unload();
    m_smallFont.GetSprite()->Release();
}

void CMainMenu::Back()
{
    OnItemSelected(kExit);
}

void CMainMenu::OnItemSelected(int32_t index)
{
    switch (index)
    {
    case kNew:
        SwitchTo(&m_difficultyMenu, true);
        break;
    case kLoadGame:
        SwitchTo(&m_loadGameMenu, true);
        break;
    case kOptions:
        SwitchTo(&m_settingsMenu, true);
        break;
    case kHelp:
        SwitchTo(&m_helpMenu, true);
        break;
    case kTopScores:
        SwitchTo(&m_topScoresMenu, true);
        break;
    case kCredits:
        SwitchTo(&m_creditsMenu, true);
        break;
    case kExit:
        m_messageBox.m_message.Assign(kExitText);
        // OnChildClosed compares this code as well as the result, so a further question in the
        // same box would need a code of its own.
        m_messageBox.m_question = kExitQuestion;
        SwitchTo(&m_messageBox, false);
        break;
    default:
        break;
    }
}

void CMainMenu::OnChildClosed(CMenu* child)
{
    if (child == &m_messageBox && m_messageBox.m_question == kExitQuestion &&
        m_messageBox.m_result == CMenuMessageBox::kResultOk)
    {
        KeepChildFromReturning();
        if (g_pApplication != nullptr)
            g_pApplication->m_quit = true;
    }
    else if (child == &m_difficultyMenu && m_newGameAction)
    {
        // Reached only with an action set, as calling an empty std::function throws. The
        // difficulty is passed on without a range check.
        m_newGameAction(m_difficultyMenu.m_chosenDifficulty);
    }
}

void CMainMenu::Draw()
{
    // Drawn first, so that the buttons and the version text lie over the picture.
    m_background.Draw(0, 0);
    CMenu::Draw();
    m_smallFont.DrawTextAligned(780, 586, kVersionText, kVersionColour, kAlignRight);
}
