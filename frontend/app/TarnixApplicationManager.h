#pragma once

#include "engine/app/AppScreen.h"
#include "engine/app/ApplicationManager.h"
#include "engine/sound/AudioLibrary.h"
#include "frontend/app/AppState.h"
#include "frontend/app/InputRouting.h"
#include "frontend/app/SettingsGraphics.h"
#include "frontend/demo/DemoHost.h"
#include "frontend/demo/DemoManager.h"
#include "frontend/menu/MenuForwarder.h"
#include "frontend/menu/MenuInput.h"
#include "frontend/persist/GameSettings.h"
#include "frontend/screens/EndGameScreen.h"
#include "frontend/screens/InGameMenuHost.h"
#include "frontend/screens/LevelStatisticsScreen.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/StoryScreen.h"
#include "frontend/screens/WorldMapScreen.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameManagerHost.h"

#include <array>

// The game's application object: keeps the application state word, runs the leave
// and enter actions of a state change, and routes the per-frame hook and the input
// notifications to the object that owns the current state. It owns the game manager
// (the owner of the playing state) and the in-game menu it hosts, and answers the game
// manager's questions about the settings and its state changes. Main thread only.
class CTarnixApplicationManager : public CApplicationManager, public IGameManagerHost, public IDemoHost
{
public:
    explicit CTarnixApplicationManager(ModuleInstance instance);
    ~CTarnixApplicationManager() override;

    void InitializeLights() override {}
    // The base set-up, then the settings read again (now measuring the video memory
    // when there is no settings file) and applied to the layers, then the art pack and
    // the sound-effects pack opened (either missing is fatal) and the latter handed to
    // the sound layer, then the main menu.
    void Setup(int width, int height, int bitsPerPixel, const char* title, bool depthBuffer) override;
    void OnRelease() override { SaveSettings(); }
    // The game manager's finish-game step.
    void OnFinishGame() override { m_gameManager.FinishGame(); }
    // The ship has no lives left: the game manager's next update finishes the game.
    void OnGameOver() override { m_gameManager.m_finishing = true; }
    // Play pauses when the window loses the focus.
    void OnFocusChange(bool lost) override;
    // Code 1 raises the game manager's input latch; every code answers 0.
    int32_t OnEvent(int32_t code, int32_t a, int32_t b) override;

    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonUp(int button) override;
    void OnMouseButtonDown(int button) override;
    void OnJoystickMove(int x, int y) override;
    void OnJoystickButtonUp(int button) override;
    void OnJoystickButtonDown(int button) override;
    void OnFrame() override;

    // Leave actions of the current state, store, enter actions of the new one; both run
    // even when the new state is the current one.
    void SetState(int32_t newState);
    int32_t GetState() const { return m_state; }

    // A difficulty chosen after New Game: asks for a new game at that difficulty, which
    // starts at the beginning of the next pass (never from inside the menu that asked,
    // which the start unloads).
    void RequestNewGame(int32_t difficulty) { m_pendingDifficulty = difficulty; }
    // A new game: the game manager reset, the player's difficulty (outside 0-2: Normal)
    // and its saves left, then the intro story.
    void NewGame(int32_t difficulty);
    // Continue on the world map: the next level starts at the beginning of the next pass,
    // outside the input notification that asked (the load polls the input itself).
    void RequestStartLevel() { m_startLevelPending = true; }
    // Plays the level of the player's level index: settings saved, textures released,
    // the loading state, the load and the start of the level, then the playing state.
    // An index outside the level table is a failed load (fatal).
    void StartLevel();
    // The main menu again after the game ended on the world map or the end screen: the
    // best scores' name entry on top when the final score enters them.
    void ReturnToMainMenu(int32_t finalScore);
    // The world map before the player's level index; a level index whose level is not
    // there (a saved game of a data set with more levels) ends the game instead, since
    // the map's Continue could not load it.
    void GoToWorldMap();
    // A saved game of the load-game dialog, loaded at the beginning of the next pass
    // (never from inside the menus, which the load has unloaded): the level ended, the
    // player state the slot's, then the automatic save's world map or a player save's
    // level resumed from its game file.
    void RequestLoadGame(int32_t slot, const CPlayerSettings& player, const CGameString& gameFile);
    // The level files of the three levels, by level index.
    static constexpr const char* kLevelFiles[CPlayerSettings::kLevelCount] = {
        "Data\\Levels\\Level0.MVL", "Data\\Levels\\Leveld1.MVL", "Data\\Levels\\Leveld15.MVL"};

    // The main menu left alone: the attract mode, when its file opens and its first block
    // can be used; otherwise the main menu stays, and a demo file that failed is not
    // tried again in this run (the log says why once).
    void StartDemo();

    // IGameManagerHost and IDemoHost.
    int32_t GetKeyBinding(int32_t index) const override;
    bool IsBackgroundShown() const override { return m_settings.m_background; }
    uint32_t GetGammaLevel() const override { return static_cast<uint32_t>(m_settings.m_gamma); }
    void OnLevelWon(bool lastLevel) override;
    void OnGameFinished(int32_t finalTotal) override;
    // IDemoHost: the main menu, made the active menu.
    void OnDemoEnded() override;
    // A level exists when its file can be read; the game ends after the last one that does.
    bool HasLevel(int32_t index) const override;

    // The object that owns a state and the menu framework's input; the screens register
    // themselves as they are built (tests register their own). Not owned.
    void SetStateOwner(int32_t state, CAppScreen* owner);
    void SetMenuInput(CMenuInput* menuInput) { m_pMenuInput = menuInput; }

    // Reads the settings file of the per-user folder; without one the settings record
    // detects its defaults (which needs the graphics layer).
    void LoadSettings();
    // Writes the settings file safely: a write that fails leaves the previous file as it
    // was. False when nothing was saved (a file that cannot be made is skipped silently).
    bool SaveSettings();

    // The owner of the main-menu state; its construction makes the main menu the
    // active menu.
    CMainMenuScreen m_mainMenuScreen;
    // Read on demand for the whole run; the sound layer finds every sound in it, so it
    // outlives the layers (they go in the release step, before the members).
    CAudioLibrary m_soundEffects{true};
    CLevelStatisticsScreen m_statisticsScreen;
    CGameSettings m_settings;
    CWorldMapScreen m_worldMapScreen;
    CStoryScreen m_storyScreen;
    CEndGameScreen m_endGameScreen;
    CInGameMenuHost m_inGameMenuHost;
    CGameManager m_gameManager;
    // The owner of the attract-mode state; it shows the game manager's HUD.
    CDemoManager m_demoManager;

private:
    CAppInputReceiver* ReceiverOf(InputNotification notification) const;
    static bool HasLeaveAndEnterActions(int32_t state);
    // Gamma, vertical sync, texture colour depth, full screen, the two volumes and the
    // sound distances, on the layers that exist.
    void ApplySettings();

    int32_t m_state = kNoAppState;
    std::array<CAppScreen*, kAppStateCount> m_owners{};
    CMenuInput* m_pMenuInput = nullptr;
    CMenuForwarder m_menuForwarder;
    CSettingsGraphics m_settingsGraphics;
    bool m_demoUnavailable = false;   // the demo file failed once
    int32_t m_pendingDifficulty = -1; // a new game asked for, at this difficulty; -1 for none
    bool m_startLevelPending = false;
    bool m_worldMapPending = false;
    struct PendingLoad
    {
        int32_t slot = -1; // -1: none
        CPlayerSettings player;
        CGameString gameFile;
    } m_pendingLoad;
    void LoadGame();
};
