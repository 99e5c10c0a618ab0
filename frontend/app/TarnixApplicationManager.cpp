/*
 * Ties the screens, menus, game manager and demo player to one state word and runs the program
 * around it. Each pass enters through OnFrame, which first carries out the requests left in the
 * pending fields, then updates and draws the owner of the current state. Input goes through
 * ReceiverOf, which turns the routing decision into an object or null. The constructor registers
 * owners and actions, so that Setup can open the packs and enter the main menu through SetState.
 */
#include "frontend/app/TarnixApplicationManager.h"

#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/core/SafeGameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/sound/SoundLayer.h"
#include "frontend/app/UserFolder.h"

#include <cerrno>

// The actions handed out here capture this, so the object must stay at one address. Some change
// the state at once; those that start or load a game leave a request for OnFrame.
CTarnixApplicationManager::CTarnixApplicationManager(ModuleInstance instance)
    : CApplicationManager(instance, true)
{
    m_settings.SetGraphics(&m_settingsGraphics);
    m_mainMenuScreen.m_mainMenu.SetSettings(&m_settings);
    m_mainMenuScreen.m_mainMenu.SetNewGameAction([this](int32_t difficulty) { RequestNewGame(difficulty); });
    m_storyScreen.SetDoneAction([this] { SetState(WorldMap); });
    m_worldMapScreen.m_menu.SetContinueAction([this] { RequestStartLevel(); });
    m_worldMapScreen.m_menu.SetAbortAction(
        [this] { ReturnToMainMenu(m_gameManager.m_playerSettings.m_totalScore); });
    m_endGameScreen.m_menu.SetEndAction([this]
                                        { ReturnToMainMenu(m_gameManager.m_playerSettings.m_totalScore); });
    m_inGameMenuHost.m_menu.SetGame(&m_gameManager);
    m_inGameMenuHost.m_menu.SetSettings(&m_settings);
    // The save and load dialogs and the automatic save keep the games in the user's
    // save folder; the world map follows the statistics.
    auto loadAction = [this](int32_t slot, const CPlayerSettings& player, const CGameString& gameFile)
    { RequestLoadGame(slot, player, gameFile); };
    m_mainMenuScreen.m_mainMenu.SetSaveFolderSource(GetSaveGameFolder);
    m_mainMenuScreen.m_mainMenu.SetLoadAction(loadAction);
    m_inGameMenuHost.m_menu.SetSaveFolderSource(GetSaveGameFolder);
    m_inGameMenuHost.m_menu.SetLoadAction(loadAction);
    m_statisticsScreen.SetGame(&m_gameManager);
    m_statisticsScreen.m_menu.SetSaveFolderSource(GetSaveGameFolder);
    // Sets a flag instead of calling GoToWorldMap, so that the statistics screen's Leave does not
    // run inside its own menu's action.
    m_statisticsScreen.m_menu.SetLeaveAction([this] { m_worldMapPending = true; });
    m_gameManager.SetHost(this);
    m_gameManager.SetMenuHost(&m_inGameMenuHost);
    SetStateOwner(MainMenu, &m_mainMenuScreen);
    SetStateOwner(Playing, &m_gameManager);
    m_demoManager.SetHost(this);
    m_demoManager.SetHud(&m_gameManager.m_hud);
    SetStateOwner(AttractDemo, &m_demoManager);
    m_mainMenuScreen.SetIdleAction([this] { StartDemo(); });
    SetStateOwner(WorldMap, &m_worldMapScreen);
    SetStateOwner(IntroStory, &m_storyScreen);
    SetStateOwner(EndScreen, &m_endGameScreen);
    SetStateOwner(LevelStatistics, &m_statisticsScreen);
    SetMenuInput(&m_menuForwarder);
}

CTarnixApplicationManager::~CTarnixApplicationManager()
{
    // The screens and the game give back their pictures, fonts and music while the
    // layers exist; the replay first, since it shares the game manager's HUD.
    m_demoManager.Release();
    m_gameManager.Shutdown();
    // The end of the program makes no state change, so a story still showing has not had its Leave
    // yet.
    if (m_state == IntroStory)
        m_storyScreen.Leave();
    m_worldMapScreen.Release();
    m_endGameScreen.Release();
    m_statisticsScreen.Release();
    m_mainMenuScreen.Release();
    // Runs the game's own release hook while this object is still itself; the base
    // destructor's release then finds the layers gone.
    CApplicationManager::Release();
}

void CTarnixApplicationManager::Setup(int width, int height, int bitsPerPixel, const char* title,
                                      bool depthBuffer)
{
    // Comes first: the settings read next may measure video memory through the graphics device,
    // and ApplySettings skips layers that do not exist.
    CApplicationManager::Setup(width, height, bitsPerPixel, title, depthBuffer);
    LoadSettings();
    const uint32_t usable = m_settings.m_usableVideoMemory;
    LogLine("\nUsable AGP Mem Size:\n");
    LogLine("--------------------\n");
    // Decimal megabytes, rounded down: 67108864 bytes are logged as 67 MB, not 64.
    LogLinef("- Usable AGP Video Memory: %u MB (%u Bytes)\n\n", usable / 1000000u, usable);
    ApplySettings();
    if (!m_artPack.Open("Data\\2DArtd.mvt", "rb"))
        GAME_FATAL("TarnixApplicationManager", 77, "File 2DArtd.mvt Not Found!");
    if (!m_soundEffects.Open("Data\\Z-KorvathSFXd.mvk"))
    {
        // A pack that is there but cannot be read says why, not that it is missing.
        if (!m_soundEffects.DamageText().empty())
            GAME_FATAL("TarnixApplicationManager", 79,
                       "File Z-KorvathSFXd.mvk Could Not Be Read: " + m_soundEffects.DamageText() + "!");
        GAME_FATAL("TarnixApplicationManager", 79, "File Z-KorvathSFXd.mvk Not Found!");
    }
    if (m_pSound != nullptr)
        m_pSound->m_pAudioLibrary = &m_soundEffects;
    SetState(MainMenu);
}

void CTarnixApplicationManager::ApplySettings()
{
    if (m_pGraphics != nullptr)
    {
        m_pGraphics->SetGamma(static_cast<uint32_t>(m_settings.m_gamma));
        m_pGraphics->SetVSync(m_settings.m_vsync);
        // The setting is a choice, not a bit count: 1 selects 16 bits, and any other value, 0
        // included, selects 32.
        m_pGraphics->m_textureColorDepth = m_settings.m_colourDepth == 1 ? 16 : 32;
    }
    SetFullScreen(m_settings.m_fullScreen);
    if (m_pSound != nullptr)
    {
        m_pSound->SetSoundVolume(static_cast<float>(m_settings.m_effectsVolume * 0.01));
        m_pSound->SetMusicVolume(static_cast<float>(m_settings.m_musicVolume * 0.01));
        m_pSound->m_referenceDistance = 0.0f;
        m_pSound->m_maxDistance = 500.0f;
    }
}

void CTarnixApplicationManager::LoadSettings()
{
    CGameFile file;
    // The errno test in the else branch reads what this Open left behind, so no other call may
    // come between them.
    if (file.Open(GetSettingsFilePath().Get(), "rb"))
    {
        LogLine("Loading Settings File!\n");
        // The record's reader deals with a bad file itself.
        m_settings.Read(file);
    }
    else
    {
        // No file is the first start; anything else in its place is worth a line.
        if (errno != ENOENT)
            LogLinef("Settings File Not Read: %s!\n", file.GetErrorText());
        m_settings.DetectDefaults();
    }
    file.Close();
}

// The record is written only when the file opened, and Commit is told whether the writing
// succeeded, so a partial record does not replace the old file. StartLevel and OnRelease carry on
// whatever the answer.
bool CTarnixApplicationManager::SaveSettings()
{
    CSafeGameFile file;
    // Logged as saved only once it is: a failed save says what failed instead.
    if (file.Open(GetSettingsFilePath().Get(), "wb") && file.Commit(m_settings.Write(file)))
    {
        LogLine("Saving Settings File!\n");
        return true;
    }
    LogLinef("Settings File Not Saved: %s!\n", file.FailureText().c_str());
    return false;
}

int32_t CTarnixApplicationManager::OnEvent(int32_t code, int32_t a, int32_t b)
{
    (void)a;
    (void)b;
    if (code == 1)
        m_gameManager.RaiseInputLatch();
    return 0;
}

// Regaining the focus does nothing here, so the level stays paused until something else resumes
// it.
void CTarnixApplicationManager::OnFocusChange(bool lost)
{
    if (lost && m_state == Playing)
        m_gameManager.m_level.SetPaused(true, CGameManager::kPauseShade);
}

void CTarnixApplicationManager::NewGame(int32_t difficulty)
{
    LogLine("\r\nStarting a new Game\r\n-------------------\r\n\r\n");
    // Runs before the difficulty is stored, so that nothing it does to the player state can undo
    // the choice.
    m_gameManager.Reset();
    SetState(IntroStory);
    CPlayerSettings& player = m_gameManager.m_playerSettings;
    player.m_difficulty = difficulty >= 0 && difficulty < CDifficultyMenu::kDifficultyCount
                              ? difficulty
                              : static_cast<int32_t>(CDifficultyMenu::kNormal);
    player.ResetSavesLeft();
}

void CTarnixApplicationManager::ReturnToMainMenu(int32_t finalScore)
{
    // Must precede the name entry: the enter step makes the main menu active and would displace a
    // prompt opened earlier. When the score earns no place, the switch below shows the plain menu.
    SetState(MainMenu);
    if (!m_mainMenuScreen.m_mainMenu.m_topScoresMenu.StartNameEntry(finalScore))
        CMenu::SwitchTo(&m_mainMenuScreen.m_mainMenu, false);
}

bool CTarnixApplicationManager::HasLevel(int32_t index) const
{
    // Indexes 0 to 2 go on to the disk; -1 or 3 answers false before kLevelFiles is indexed.
    if (index < 0 || index >= CPlayerSettings::kLevelCount)
        return false;
    CGameFile file;
    const bool readable = file.Open(kLevelFiles[index], "rb");
    file.Close();
    return readable;
}

void CTarnixApplicationManager::StartLevel()
{
    SaveSettings();
    if (m_pGraphics != nullptr)
        m_pGraphics->ReleaseTextures();
    // While this state holds, OnFrame does nothing and RouteInput names no receiver, so the game
    // manager gets no updates or input until the level has begun and Playing is set.
    SetState(Loading);
    const int32_t index = m_gameManager.m_playerSettings.m_levelIndex;
    LogLinef("Loading Level %d\r\n----------------\r\n", static_cast<int>(index + 1));
    // Checked first in the condition below, so a bad index never reaches kLevelFiles and ends in
    // the same fatal error as a failed load.
    const bool known = index >= 0 && index < CPlayerSettings::kLevelCount;
    if (!known || !m_gameManager.LoadLevel(kLevelFiles[index]))
        GAME_FATAL("TarnixApplicationManager", 475, "Game was unable to load level!");
    m_gameManager.BeginLevel();
    SetState(Playing);
}

void CTarnixApplicationManager::StartDemo()
{
    if (m_demoUnavailable)
        return;
    // The block loads while the main menu is still entered, so that a file that cannot
    // be replayed leaves the menu as it was.
    if (!m_demoManager.Open(CDemoManager::kDemoFile))
    {
        m_demoUnavailable = true;
        LogLine("Attract Mode Off: the demo file cannot be replayed.\n");
        return;
    }
    SetState(AttractDemo);
    // SetState gives the attract mode no enter step, so the replay is started by hand, once the
    // main menu has been left.
    m_demoManager.Start();
}

void CTarnixApplicationManager::OnDemoEnded()
{
    SetState(MainMenu);
    CMenu::SwitchTo(&m_mainMenuScreen.m_mainMenu, false);
}

void CTarnixApplicationManager::GoToWorldMap()
{
    const int32_t index = m_gameManager.m_playerSettings.m_levelIndex;
    if (!HasLevel(index))
    {
        LogLinef("Level %d Is Not There: back to the main menu\n", static_cast<int>(index + 1));
        ReturnToMainMenu(m_gameManager.m_playerSettings.m_totalScore);
        return;
    }
    SetState(WorldMap);
}

void CTarnixApplicationManager::RequestLoadGame(int32_t slot, const CPlayerSettings& player,
                                                const CGameString& gameFile)
{
    // The references may be gone by the next pass, so their contents are kept here. A second
    // request before then replaces the first, and a negative slot counts as none.
    m_pendingLoad.slot = slot;
    m_pendingLoad.player = player;
    m_pendingLoad.gameFile = gameFile;
}

void CTarnixApplicationManager::LoadGame()
{
    const int32_t slot = m_pendingLoad.slot;
    // Cleared before any work, so the request runs once whichever way this method is left.
    m_pendingLoad.slot = -1;
    // Whatever was running ends: the level, its menu and its HUD.
    m_gameManager.EndLevel();
    // Replaced after EndLevel, which still sees the old player, and before the level index is read
    // by GoToWorldMap or the log line below.
    m_gameManager.m_playerSettings = m_pendingLoad.player;
    if (m_pGraphics != nullptr)
        m_pGraphics->ReleaseTextures();
    if (slot == CSaveGameManager::kAutoSaveSlot)
    {
        GoToWorldMap();
        return;
    }
    SetState(Loading);
    LogLinef("Loading Level %d\r\n----------------\r\n",
             static_cast<int>(m_gameManager.m_playerSettings.m_levelIndex + 1));
    // The saved game file stands in for the level file; the rest follows StartLevel's order.
    if (!m_gameManager.LoadLevel(m_pendingLoad.gameFile.Get()))
        GAME_FATAL("TarnixApplicationManager", 475, "Game was unable to load level!");
    m_gameManager.BeginLevel();
    SetState(Playing);
}

int32_t CTarnixApplicationManager::GetKeyBinding(int32_t index) const
{
    if (index < 0 || index >= IGameManagerHost::kBindingCount)
        return 0;
    return m_settings.m_keys[static_cast<size_t>(index)];
}

void CTarnixApplicationManager::OnLevelWon(bool lastLevel)
{
    SetState(lastLevel ? EndScreen : LevelStatistics);
}

void CTarnixApplicationManager::OnGameFinished(int32_t finalTotal)
{
    // The main menu's enter step makes it the active menu; a total that earns a place in
    // the best scores then opens their table with the name prompt on top.
    ReturnToMainMenu(finalTotal);
}

// Also guards the array index in SetState: kNoAppState (-1) and unknown numbers fall to the
// default. Playing and AttractDemo have owners but get neither step; BeginLevel and the demo's
// Start do that work.
bool CTarnixApplicationManager::HasLeaveAndEnterActions(int32_t state)
{
    switch (state)
    {
    case MainMenu:
    case WorldMap:
    case IntroStory:
    case LevelStatistics:
    case EndScreen:
        return true;
    default:
        return false;
    }
}

void CTarnixApplicationManager::SetState(int32_t newState)
{
    if (m_pMenuInput != nullptr)
        m_pMenuInput->ResetInput();

    if (HasLeaveAndEnterActions(m_state) && m_owners[static_cast<size_t>(m_state)] != nullptr)
        m_owners[static_cast<size_t>(m_state)]->Leave();

    // Stored between the two steps, so Leave still finds the old state in GetState and Enter finds
    // the new one.
    m_state = newState;

    if (HasLeaveAndEnterActions(m_state) && m_owners[static_cast<size_t>(m_state)] != nullptr)
        m_owners[static_cast<size_t>(m_state)]->Enter();
    if (m_state == WorldMap)
        m_worldMapScreen.SetLevelIndex(m_gameManager.m_playerSettings.m_levelIndex);
}

void CTarnixApplicationManager::SetStateOwner(int32_t state, CAppScreen* owner)
{
    if (IsAppState(state))
        m_owners[static_cast<size_t>(state)] = owner;
}

void CTarnixApplicationManager::OnFrame()
{
    if (m_pendingDifficulty != -1)
    {
        const int32_t difficulty = m_pendingDifficulty;
        m_pendingDifficulty = -1;
        NewGame(difficulty);
    }
    if (m_startLevelPending)
    {
        m_startLevelPending = false;
        // A request whose state has passed is dropped: if a new game was pending too, NewGame has
        // just moved to IntroStory and no level starts.
        if (m_state == WorldMap)
            StartLevel();
    }
    if (m_pendingLoad.slot >= 0)
        LoadGame();
    if (m_worldMapPending)
    {
        m_worldMapPending = false;
        GoToWorldMap();
    }
    // Read after the pending requests, since each of them can change the state. The copy also lets
    // the check after Update notice a change.
    const int32_t state = m_state;
    // A load runs its own loop, so nothing happens here while loading.
    if (!IsAppState(state) || state == Loading)
        return;
    CAppScreen* owner = m_owners[static_cast<size_t>(state)];
    if (owner == nullptr)
        return;
    owner->Update();
    // A state changed by the update is drawn from the next pass on.
    if (m_state == state)
        owner->Draw();
}

CAppInputReceiver* CTarnixApplicationManager::ReceiverOf(InputNotification notification) const
{
    // StateOwner comes back for real states alone, so the index is valid, though the owner may be
    // null. On the world map, for example, a mouse press goes to the map screen and a key press to
    // the active menu.
    switch (RouteInput(m_state, notification))
    {
    case InputReceiver::StateOwner:
        return m_owners[static_cast<size_t>(m_state)];
    case InputReceiver::ActiveMenu:
        return m_pMenuInput;
    case InputReceiver::None:
        break;
    }
    return nullptr;
}

// Like the seven handlers after it, asks ReceiverOf with its own notification and drops the input
// when the answer is null.
void CTarnixApplicationManager::OnKeyDown(int key)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::KeyDown))
        receiver->OnKeyDown(key);
}

// Routed by the state at the release, not at the press: a key that ends the attract mode goes down
// to the demo player, but its release reaches the main-menu screen once the state has changed.
void CTarnixApplicationManager::OnKeyUp(int key)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::KeyUp))
        receiver->OnKeyUp(key);
}

// Dropped during the attract mode, so moving the mouse does not end the replay.
void CTarnixApplicationManager::OnMouseMove(int dx, int dy)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseMove))
        receiver->OnMouseMove(dx, dy);
}

void CTarnixApplicationManager::OnMouseButtonUp(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseButtonUp))
        receiver->OnMouseButtonUp(button);
}

void CTarnixApplicationManager::OnMouseButtonDown(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseButtonDown))
        receiver->OnMouseButtonDown(button);
}

// Joystick input, here and in the two handlers below, gets through in the Playing state alone.
void CTarnixApplicationManager::OnJoystickMove(int x, int y)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickMove))
        receiver->OnJoystickMove(x, y);
}

void CTarnixApplicationManager::OnJoystickButtonUp(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickButtonUp))
        receiver->OnJoystickButtonUp(button);
}

void CTarnixApplicationManager::OnJoystickButtonDown(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickButtonDown))
        receiver->OnJoystickButtonDown(button);
}
