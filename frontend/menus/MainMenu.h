#pragma once

#include "engine/graphics/MVHugeSprite.h"
#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuMessageBox.h"
#include "frontend/menus/CreditsMenu.h"
#include "frontend/menus/DifficultyMenu.h"
#include "frontend/menus/HelpMenu.h"
#include "frontend/menus/LoadGameMenu.h"
#include "frontend/menus/SettingsMenu.h"
#include "frontend/menus/TopScoresMenu.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>
#include <functional>

// The root menu of the main-menu screen: seven picture buttons over the star-gate
// picture, the version text, and the Exit question, whose OK sets the application's
// quit flag. Escape asks the Exit question too. New Game, Load Game, Options, Help, Top
// Scores and Credits open their dialogs; the difficulty chosen in New Game's dialog runs
// the new-game action with it. Main thread only.
class CMainMenu : public CMenu
{
public:
    enum Entry : int32_t
    {
        kNew = 0,
        kLoadGame = 1,
        kOptions = 2,
        kHelp = 3,
        kTopScores = 4,
        kExit = 5,
        kCredits = 6,
        kEntryCount = 7,
    };
    // The question code of the Exit question in the message box.
    static constexpr int32_t kExitQuestion = 1;
    static constexpr const char* kBackgroundName = "MenuStarGate";
    static constexpr const char* kExitText = "Are you sure you wish to Exit to Windows?";
    static constexpr const char* kVersionText = "v1.2 demo";

    CMainMenu();

    // The settings record the settings dialog edits (the application's); set before Load.
    void SetSettings(CGameSettings* settings)
    {
        m_settingsMenu.SetSettings(settings);
        m_topScoresMenu.SetSettings(settings);
    }
    // What a difficulty chosen after New Game does (the application's start of a new
    // game at that difficulty, 0-2); nothing while unset.
    void SetNewGameAction(std::function<void(int32_t difficulty)> action)
    {
        m_newGameAction = std::move(action);
    }
    // The save folder of the load-game dialog and what loads a saved game.
    void SetSaveFolderSource(const SaveFolderSource& source) { m_loadGameMenu.SetSaveFolderSource(source); }
    void SetLoadAction(CLoadGameMenu::LoadAction action) { m_loadGameMenu.SetLoadAction(std::move(action)); }

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kEntryCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Back() override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void OnChildClosed(CMenu* child) override;

    CMVHugeSprite m_background;
    CMenuMessageBox m_messageBox;
    CSettingsMenu m_settingsMenu;
    CLoadGameMenu m_loadGameMenu;
    CCreditsMenu m_creditsMenu;
    CHelpMenu m_helpMenu;
    CTopScoresMenu m_topScoresMenu;
    CDifficultyMenu m_difficultyMenu;
    CFontSmallBlueScreen m_smallFont;

private:
    std::function<void(int32_t difficulty)> m_newGameAction;
};
