#pragma once

#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuMessageBox.h"
#include "frontend/menus/HelpMenu.h"
#include "frontend/menus/LoadGameMenu.h"
#include "frontend/menus/SaveMenu.h"
#include "frontend/menus/SettingsMenu.h"

#include <cstdint>

class CGameManager;
class CGameSettings;

// The dialog Escape opens during play: Resume, Abort, Save, Load, Settings, Help and
// Exit. Resume (and Escape) answers 0, an Abort confirmed in the message box answers 1;
// the game manager reads the answer every frame. An Exit confirmed there ends the level
// and the program. Settings and Help open their dialogs. Save shows "0 Saves Left" and
// is disabled when the player has no saves left; until the save and load-game dialogs
// exist, Save and Load are disabled. Main thread only.
class CInGameMenu : public CMenuDialog
{
public:
    enum Entry : int32_t
    {
        kResume = 0,
        kAbort = 1,
        kSave = 2,
        kLoad = 3,
        kSettings = 4,
        kHelp = 5,
        kExit = 6,
        kEntryCount = 7,
    };
    static constexpr int32_t kAbortQuestion = 1;
    static constexpr int32_t kExitQuestion = 6;
    static constexpr int32_t kResultUndecided = 7;
    static constexpr const char* kTitle = "Menu";
    static constexpr const char* kAbortText =
        "You will lose all unsaved progress, are you sure you wish to abort?";
    static constexpr const char* kExitText = "Are you sure you wish to Exit to Windows?";
    static constexpr const char* kNoSavesText = "0 Saves Left";

    CInGameMenu();

    // The game whose record tells the saves left and whose level an Exit ends, and the
    // settings record the settings dialog edits; set before Load. Not owned.
    void SetGame(CGameManager* game)
    {
        m_pGame = game;
        m_saveMenu.SetGame(game);
    }
    void SetSettings(CGameSettings* settings) { m_settingsMenu.SetSettings(settings); }
    // The save folder of the save and load dialogs, and what loads a saved game.
    void SetSaveFolderSource(const SaveFolderSource& source)
    {
        m_saveMenu.SetSaveFolderSource(source);
        m_loadGameMenu.SetSaveFolderSource(source);
    }
    void SetLoadAction(CLoadGameMenu::LoadAction action) { m_loadGameMenu.SetLoadAction(std::move(action)); }

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kEntryCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void OnEnter() override;
    // Escape resumes.
    void Back() override;
    void OnItemSelected(int32_t index) override;
    void OnChildClosed(CMenu* child) override;

    CMenuMessageBox m_messageBox;
    CSettingsMenu m_settingsMenu;
    CSaveMenu m_saveMenu;
    CLoadGameMenu m_loadGameMenu;
    CHelpMenu m_helpMenu;
    int32_t m_result = kResultUndecided;

private:
    void DisableSaveWithoutSavesLeft();

    CGameManager* m_pGame = nullptr;
};
