#pragma once

#include "engine/app/AppScreen.h"
#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "engine/input/InputRecorder.h"
#include "game/hud/FontImpact.h"
#include "game/hud/HUD.h"
#include "game/level/Level.h"
#include "game/manager/CheatCodes.h"
#include "game/manager/LevelPlay.h"
#include "game/player/PlayerSettings.h"

#include <cstdint>
#include <optional>

class CPlayerShip;
class IGameManagerHost;
class IInGameMenuHost;

// The play of one level, owner of the application's playing state: it loads a level
// file on the loading thread behind the loading screen, starts it, then every frame
// updates and draws the level and the HUD, routes the player's keys, mouse and
// joystick to the ship, pauses, hosts the in-game menu, and ends the level when it has
// been won or the game when it is over. It owns the player record the levels carry
// from one to the next, the running level and the HUD.
//
// The application above it is reached through the host (the settings it plays by and
// the state changes) and the in-game menu through its host; both are set by the
// application and outlive the manager's use of them. Everything runs on the main
// thread except LoadingThreadProc, which runs while the main thread touches nothing
// of the level, the HUD or the class resources.
class CGameManager final : public CAppScreen
{
public:
    // Key scan codes play acts on.
    static constexpr int kKeyEscape = 1;
    static constexpr int kKeyP = 0x19;
    static constexpr int kKeyPause = 0xC5;
    // The bindings' order (IGameManagerHost::GetKeyBinding).
    using enum PlayBinding;
    static constexpr float kPauseShade = 0.5f;
    static constexpr int32_t kJoystickThreshold = 500;
    static constexpr float kListenerZ = -200.0f;
    static constexpr int32_t kLevelsWithKeyWait = 2; // level indices below it wait for a key
    static constexpr int32_t kLastLevelIndex = 2;
    static constexpr int32_t kCheatHealth = 250;
    static constexpr int32_t kCheatShield = 250;
    static constexpr int32_t kCheatAmmunition = 5;
    static constexpr const char* kCheatText = " Cheat Code Activated ";

    CGameManager();
    ~CGameManager() override;
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    void SetHost(IGameManagerHost* host) { m_pHost = host; }
    void SetMenuHost(IInGameMenuHost* menuHost) { m_pMenuHost = menuHost; }
    // Replays and tests start every level's random sequence from seed; otherwise each
    // level seeds it from the main loop's counter.
    void SetRandomSeed(std::optional<uint32_t> seed) { m_randomSeed = seed; }

    // Loads the level file or saved game at path behind the loading screen: returns
    // once it is loaded and, for the first two levels, a key has been pressed (or the
    // quit flag set). A file that cannot be opened or read raises the game exception
    // "Game was unable to load level!" here on the main thread. May be called from inside
    // Update (the load-game menu); Update then ends its frame at once.
    bool LoadLevel(const char* path);
    // The loading thread's work: the level read from the level path, the fonts, the HUD
    // and the level's resources loaded.
    static void LoadingThreadProc(void* manager);
    // Starts the loaded level: objects initialised, music, fade in, a fresh frame time,
    // the menu closed, " LEVEL n " shown and the cheat ring emptied.
    void BeginLevel();

    // The play frame.
    void Update() override;
    void Draw() override;

    // Ends the game after the last life or an abort: the final total (the level's
    // bonus included) goes to the host after the level is ended.
    void FinishGame();
    // A new game: not finishing, the player record back to its defaults.
    void Reset();
    // Player record back to its defaults, level cleared, menu left, HUD resources
    // released, input latch down.
    void EndLevel();
    // At the program's end: the menu left, the level ended, the font released.
    void Shutdown();

    // The bonus of the running level as it is now (enemies left, time, score,
    // difficulty).
    int32_t ComputeLevelBonus() const;

    // Play's input (in the playing state only).
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonDown(int button) override;
    void OnMouseButtonUp(int button) override;
    void OnJoystickMove(int x, int y) override;
    void OnJoystickButtonDown(int button) override;
    void OnJoystickButtonUp(int button) override { (void)button; }

    // Ignore key-down and mouse-button-down until the next release.
    void RaiseInputLatch() { m_inputLatch = true; }

    CFontImpact m_font;
    CHUD m_hud;
    bool m_pauseKeyLatch = false;
    int32_t m_lastKey = 0;
    CInputRecorder m_recorder;
    CCheatCodeMatcher m_cheats;
    bool m_finishing = false; // the ship asked to finish the game (no lives left)
    CMVSprite m_splash;       // only while a level loads
    CMVSprite m_loadingSprite;
    CGameString m_levelPath;
    bool m_inputLatch = false;
    CPlayerSettings m_playerSettings;
    CLevel m_level;
    int32_t m_menuOpen = 0; // 1 while the in-game menu is shown

private:
    CPlayerShip* Ship();
    bool IsBound(int32_t binding, int key) const;
    bool IsPauseKey(int key) const { return key == kKeyP || key == kKeyPause; }
    void OpenMenu();
    void ActOnMenuResult();
    void CompleteLevel();
    void RunCheat(CCheatCodeMatcher::Code code);
    void RecordKeys(int key, bool down);

    IGameManagerHost* m_pHost = nullptr;    // not owned
    IInGameMenuHost* m_pMenuHost = nullptr; // not owned
    std::optional<uint32_t> m_randomSeed;
    // Counts the loads, so that an Update that a load ran inside knows its frame is stale.
    uint32_t m_loadCount = 0;
};
