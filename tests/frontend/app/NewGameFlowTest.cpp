// A whole game from New Game to the best scores, headless on the generated data set
// with a second level beside the first: the difficulty, the story, the world map, the
// first level won through the level's own completion, its statistics and Next Level,
// which saves the game automatically, the world map again with the next dot, the second
// level won as the last one there is, the end screen, and End Game into the name entry
// of the best scores. Keys are pressed as a player presses them, through the real input
// path, and held across each change of screen.
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/app/UserFolder.h"
#include "frontend/persist/BmpImage.h"
#include "frontend/persist/SaveSlot.h"
#include "platform/input/InputTestHooks.h"
#include "tests/frontend/app/PlayerWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kEscape = 1;
constexpr int kReturn = 28;
constexpr int kSpace = 57;
constexpr int kDown = 208;

class Player
{
public:
    explicit Player(CTarnixApplicationManager& app) : m_app(app) {}

    void OnPump()
    {
        if (Clock::now() - m_start > std::chrono::seconds(90))
        {
            m_app.m_quit = true; // a game that never got there
            return;
        }
        const int32_t state = m_app.GetState();
        if (state != m_lastState)
        {
            // A screen the player ends by a key, left before that key: a key held from
            // the screen before went through.
            if (IsEndedByAKey(m_lastState) && !m_done)
                screensLeftUnasked.push_back(m_lastState);
            states.push_back(state);
            m_lastState = state;
            m_pumps = 0;
            m_done = false;
            // The key that ended the screen before is held on into this one for a few
            // passes, as a player's press lasts.
        }
        ++m_pumps;
        ReleaseAfterAWhile();
        switch (state)
        {
        case MainMenu:
            AtTheMainMenu();
            break;
        case IntroStory:
            OnceSettled(kEscape);
            break;
        case WorldMap:
            if (m_pumps == 2)
            {
                mapLevels.push_back(m_app.m_worldMapScreen.m_menu.m_levelIndex);
                ReadTheAutomaticSave();
            }
            OnceSettled(kReturn);
            break;
        case LevelStatistics:
            // Next Level, the selected button.
            OnceSettled(kReturn);
            break;
        case Loading:
            PressAnyKeyOnTheLoadingScreen();
            break;
        case Playing:
            Play();
            break;
        case EndScreen:
            if (m_app.m_endGameScreen.m_menu.IsUnlocked())
                OnceSettled(kReturn);
            break;
        default:
            break;
        }
    }

    std::vector<int32_t> states;
    std::vector<int32_t> mapLevels; // the next level each world map showed
    std::vector<int32_t> playedLevels;
    int32_t difficulty = -1;
    int32_t savesLeft = 0;
    int32_t totalAtTheEnd = -1;
    bool namePromptOpened = false;
    std::vector<int32_t> screensLeftUnasked;
    // The automatic save as each world map found it: its level index (-1: no slot file),
    // and whether its thumbnail and a game file were there.
    std::vector<int32_t> autoSavedLevels;
    std::vector<int32_t> autoSavedTotals;
    std::vector<bool> autoSaveThumbnails;
    std::vector<bool> autoSaveGameFiles;

private:
    static bool IsEndedByAKey(int32_t state)
    {
        return state == IntroStory || state == WorldMap || state == LevelStatistics || state == EndScreen;
    }

    void ReadTheAutomaticSave()
    {
        const std::string folder = GetSaveGameFolder().Get();
        CSaveSlot slot;
        CGameFile slotFile((folder + "/slot7.dat").c_str(), "rb");
        autoSavedLevels.push_back(
            slotFile.IsOpen() && slot.Read(slotFile) ? slot.m_playerSettings.m_levelIndex : -1);
        autoSavedTotals.push_back(slot.m_playerSettings.m_totalScore);
        CGameFile pictureFile((folder + "/screenshot7.dat").c_str(), "rb");
        CBmpImage picture;
        autoSaveThumbnails.push_back(pictureFile.IsOpen() && picture.Read(pictureFile) &&
                                     picture.m_width == 800 && picture.m_height == 600);
        autoSaveGameFiles.push_back(std::filesystem::exists(folder + "/game7.dat"));
    }

    void Key(int key, bool down) { EXPECT_TRUE(platform::testhooks::InjectKey(key, down)) << key; }
    void Tap(int key)
    {
        Key(key, true);
        m_held = key;
        m_heldPumps = 0;
    }
    void ReleaseAfterAWhile()
    {
        if (m_held != 0 && ++m_heldPumps >= 6)
        {
            Key(m_held, false);
            m_held = 0;
        }
    }
    // One tap once the screen has shown for a while and no key is down.
    void OnceSettled(int key)
    {
        if (!m_done && m_held == 0 && m_pumps > 12 && !CMenu::IsSwitching())
        {
            m_done = true;
            Tap(key);
        }
    }

    void AtTheMainMenu()
    {
        CMainMenu& menu = m_app.m_mainMenuScreen.m_mainMenu;
        if (totalAtTheEnd >= 0)
        {
            namePromptOpened = CMenu::GetActiveMenu() == &menu.m_topScoresMenu.m_namePrompt;
            m_app.m_quit = true;
            return;
        }
        if (m_held != 0 || m_pumps < 5 || CMenu::IsSwitching())
            return;
        // New Game (the selected entry), then Down to Brutal and Return.
        if (CMenu::GetActiveMenu() == &menu && m_menuStep == 0)
        {
            ++m_menuStep;
            Tap(kReturn);
        }
        else if (CMenu::GetActiveMenu() == &menu.m_difficultyMenu && m_menuStep == 1)
        {
            ++m_menuStep;
            Tap(kDown);
        }
        else if (CMenu::GetActiveMenu() == &menu.m_difficultyMenu && m_menuStep == 2)
        {
            ++m_menuStep;
            Tap(kReturn);
        }
    }

    void PressAnyKeyOnTheLoadingScreen()
    {
        if (m_held != 0)
            return;
        if (m_pumps % 8 == 0)
            Key(kSpace, true);
        else if (m_pumps % 8 == 4)
            Key(kSpace, false);
    }

    void Play()
    {
        CGameManager& game = m_app.m_gameManager;
        if (m_pumps == 1)
        {
            Key(kSpace, false);
            playedLevels.push_back(game.m_playerSettings.m_levelIndex);
            difficulty = game.m_playerSettings.m_difficulty;
            savesLeft = game.m_playerSettings.m_savesLeft;
        }
        // The hatch closes the vortex hole: the level's own completion, after which the
        // game manager ends the level once its fade is over.
        if (m_pumps == 20 && !game.m_level.m_completed)
        {
            game.m_level.SetCompleted();
            if (game.m_playerSettings.m_levelIndex == 1)
                m_endPending = true;
        }
        if (m_endPending)
            totalAtTheEnd = game.m_playerSettings.m_totalScore;
    }

    CTarnixApplicationManager& m_app;
    Clock::time_point m_start = Clock::now();
    int32_t m_lastState = kNoAppState;
    int m_pumps = 0;
    bool m_done = false;
    int m_held = 0;
    int m_heldPumps = 0;
    int m_menuStep = 0;
    bool m_endPending = false;
};

TEST(NewGameFlow, DifficultyStoryWorldMapLevelsAndTheEndScreenLeadToTheNameEntry)
{
    // A second level beside the first; there is no third, so the second is the last.
    std::filesystem::copy_file("Data/Levels/Level0.MVL", "Data/Levels/Leveld1.MVL",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(GetSaveGameFolder().Get());

    auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
    Player player(*app);
    app->SetPlatformWindowFactory(
        [&player] { return std::make_unique<testsupport::PlayerWindow>([&player] { player.OnPump(); }); });
    app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    try
    {
        app->Run();
    }
    catch (const QTRGameException& e)
    {
        ADD_FAILURE() << e.GetFile() << " " << e.GetLine() << ": " << e.GetDescription();
    }
    std::filesystem::remove("Data/Levels/Leveld1.MVL");

    // Each screen once in its order, a level statistics screen or not in between.
    std::vector<int32_t> screens;
    for (int32_t state : player.states)
        if (state != LevelStatistics)
            screens.push_back(state);
    const std::vector<int32_t> expected = {MainMenu, IntroStory, WorldMap, Loading,   Playing,
                                           WorldMap, Loading,    Playing,  EndScreen, MainMenu};
    EXPECT_EQ(screens, expected);
    const std::vector<int32_t> everyState = {MainMenu, IntroStory,      WorldMap, Loading,
                                             Playing,  LevelStatistics, WorldMap, Loading,
                                             Playing,  EndScreen,       MainMenu};
    EXPECT_EQ(player.states, everyState) << "the statistics after the first level only, not after the last";
    EXPECT_TRUE(player.screensLeftUnasked.empty())
        << "a held key ended screen " << player.screensLeftUnasked[0];
    // The first map comes before any automatic save of this run; the second after the
    // statistics saved the game of the next level, with the picture of the screen.
    EXPECT_EQ(player.autoSavedLevels, (std::vector<int32_t>{-1, 1}));
    EXPECT_EQ(player.autoSaveThumbnails, (std::vector<bool>{false, true}));
    EXPECT_EQ(player.autoSaveGameFiles, (std::vector<bool>{false, false})) << "the map is where it resumes";
    ASSERT_EQ(player.autoSavedTotals.size(), 2u);
    EXPECT_GT(player.autoSavedTotals[1], 0) << "the first level's bonus in the saved total";
    EXPECT_EQ(player.mapLevels, (std::vector<int32_t>{0, 1})) << "the next dot on each visit of the map";
    EXPECT_EQ(player.playedLevels, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(player.difficulty, 2) << "Brutal";
    EXPECT_EQ(player.savesLeft, 2) << "Brutal allows two saves a level";
    EXPECT_GT(player.totalAtTheEnd, 1000) << "both levels' bonuses counted";
    EXPECT_TRUE(player.namePromptOpened) << "a total above the table's last entry asks for a name";
    EXPECT_EQ(app->GetState(), MainMenu);
    app.reset();
}
} // namespace
