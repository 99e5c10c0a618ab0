// The game headless on the generated data set with a second level beside the first,
// played by key presses: a new game's first level saved through the in-game menu's
// Save, then won through the game's own completion path (the skip-stage code typed), its
// statistics shown and Next Level chosen, which saves automatically, and the world map
// after it abandoned; then a new application object whose main menu's Load Game resumes
// the saved level with the ship where it was, the score and the loadout; and a third
// whose Load Game of the automatic save opens the world map before the second level,
// whose Continue plays it.
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/app/UserFolder.h"
#include "frontend/persist/BmpImage.h"
#include "frontend/persist/SaveSlot.h"
#include "game/player/PlayerShip.h"
#include "platform/input/InputTestHooks.h"
#include "tests/frontend/app/PlayerWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

// These codes use the same numbering as kSkipStage below. The arrow key carries the extended key
// bit, so down is 80 + 128 = 208.
constexpr int kEscape = 1;
constexpr int kReturn = 28;
constexpr int kSpace = 57;
constexpr int kDown = 208;
// "QZSKIPSTAGE" by scan code.
constexpr int kSkipStage[] = {16, 44, 31, 37, 23, 25, 31, 20, 30, 34, 18};

// Keys tapped one after the other, each held for a few pumps and a few pumps apart.
class KeyQueue
{
public:
    void Tap(int key) { m_keys.push_back(key); }
    // True only when no key is waiting and none is down. The hooks test it before acting on a
    // menu, so that the last key of one step is released before the next step begins.
    bool Empty() const { return m_keys.empty() && m_held == 0; }
    // One counter serves both the gap and the hold, and is set to zero at each change. A key
    // queued on an idle queue goes down on the 4th pump and up on the 7th, and the next one goes
    // down on the 11th, so each key costs seven pumps. An empty queue leaves the counter at zero,
    // so a key added later still gets its full gap.
    void Pump()
    {
        if (m_held != 0)
        {
            if (++m_pumps >= 3)
            {
                platform::testhooks::InjectKey(m_held, false);
                m_held = 0;
                m_pumps = 0;
            }
            return;
        }
        if (m_keys.empty() || ++m_pumps < 4)
            return;
        m_held = m_keys.front();
        m_keys.pop_front();
        m_pumps = 0;
        platform::testhooks::InjectKey(m_held, true);
    }

private:
    std::deque<int> m_keys;
    int m_held = 0;
    int m_pumps = 0;
};

// Runs the game until the player's hook quits it, at most a minute.
void RunGame(CTarnixApplicationManager& app, const std::function<void(Clock::time_point)>& hook)
{
    // The window's callback refers to start, app and hook by reference, so it must run only while
    // this function is on the stack. The factory is set before Setup and Run so that both work
    // with the test's window.
    const auto start = Clock::now();
    app.SetPlatformWindowFactory(
        [&]
        {
            return std::make_unique<testsupport::PlayerWindow>(
                [&]
                {
                    if (Clock::now() - start > std::chrono::seconds(60))
                    {
                        // A run out of time is recorded without leaving the test. Quitting lets
                        // Run return as usual, and the checks after it can then print the step
                        // that was reached.
                        ADD_FAILURE() << "the game never got there";
                        app.m_quit = true;
                        return;
                    }
                    hook(Clock::now());
                });
        });
    app.Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    try
    {
        app.Run();
    }
    catch (const QTRGameException& e)
    {
        ADD_FAILURE() << e.GetFile() << " " << e.GetLine() << ": " << e.GetDescription();
    }
}

// Space down and up again until the loading screen, once done, takes a press.
void PressOnTheLoadingScreen(int& pumps)
{
    // The caller keeps the count between passes. Space goes down on passes 8, 16 and 24 and up on
    // 12, 20 and 28. Loading may end between the two, with Space still down, which is why the
    // first Playing pass in each run releases it.
    ++pumps;
    if (pumps % 8 == 0)
        platform::testhooks::InjectKey(kSpace, true);
    else if (pumps % 8 == 4)
        platform::testhooks::InjectKey(kSpace, false);
}

CPlayerShip* ShipOf(CTarnixApplicationManager& app)
{
    CWorldObject* ship = app.m_gameManager.m_level.GetPlayerShip();
    // The type is tested before the cast, since the level hands out a plain CWorldObject. Callers
    // get null both when there is no ship and when the object is of another type.
    return ship != nullptr && ship->GetType() == 0 ? static_cast<CPlayerShip*>(ship) : nullptr;
}

// The three runs are one chain and depend on their order. Each has its own application object, and
// the saved games reach the later runs through the folder on disk. The locals declared outside the
// blocks carry the values to compare with.
TEST(SaveLoadEndToEnd, ASavedGameAndTheAutomaticSaveAfterAWonLevelAreLoadedByANewRun)
{
    testsupport::TempDir logDir;
    auto log = std::make_unique<CGameLog>(logDir.File("GameLog.txt").c_str());
    const std::string saves = GetSaveGameFolder().Get();
    // Slot files from an earlier run could satisfy the checks below, so they are cleared first.
    // remove_all takes the folder itself as well, so it is made again.
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    // A second level, so that the first is followed by its statistics.
    std::filesystem::copy_file("Data/Levels/Level0.MVL", "Data/Levels/Leveld1.MVL",
                               std::filesystem::copy_options::overwrite_existing);

    // The first run: new game, save into slot 1, the level won, Next Level.
    float savedX = 0.0f, savedY = 0.0f;
    // The start value cannot be a real result: a score of 0 is accepted later, so -1 means that
    // the save step was never reached.
    int32_t savedLevelScore = -1;
    bool sawStatistics = false;
    int32_t savesLeft = 0;
    int32_t mapLevelAfterStatistics = -1;
    {
        auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
        KeyQueue keys;
        // The step tells apart visits to the same screen: the world map at step 1 comes before the
        // level, at step 5 after it. It goes to 2 when play starts, 3 when the save menu is asked
        // for, 4 when the slot is chosen, 5 when the code is queued, 6 at Abort and 7 at its OK.
        int step = 0, loadingPumps = 0;
        bool difficultyChosen = false, story = false, firstMap = false;
        Clock::time_point playStart;
        RunGame(*app,
                [&](Clock::time_point now)
                {
                    // The queue moves once per pass, before the state is looked at. A key queued
                    // further down in this pass is therefore pressed four passes later at the
                    // earliest.
                    keys.Pump();
                    CGameManager& game = app->m_gameManager;
                    switch (app->GetState())
                    {
                    case MainMenu:
                        if (step == 0)
                        {
                            keys.Tap(kReturn); // New Game
                            step = 1;
                        }
                        else if (step == 1 && !difficultyChosen && keys.Empty() && !CMenu::IsSwitching() &&
                                 CMenu::GetActiveMenu() == &app->m_mainMenuScreen.m_mainMenu.m_difficultyMenu)
                        {
                            // A flag of its own is needed because step stays 1 from here through
                            // the story and the first map until play starts.
                            difficultyChosen = true;
                            keys.Tap(kReturn); // Normal, the selected difficulty
                        }
                        else if (step >= 5)
                        {
                            // Any step from 5 on ends the run here. A game that came back too
                            // early also stops at once, and the check for step 7 then reports it.
                            app->m_quit = true;
                        }
                        break;
                    case IntroStory:
                        if (!story)
                        {
                            // No wait for an empty queue is needed: if the Return from the
                            // difficulty menu is still down, Escape stays behind it in the queue.
                            story = true;
                            keys.Tap(kEscape);
                        }
                        break;
                    case WorldMap:
                        // Continue the first time; after the statistics, Abort and its OK.
                        if (step == 1 && !firstMap && keys.Empty() && !CMenu::IsSwitching())
                        {
                            // Without this flag another Return would be queued each time the queue
                            // ran empty while the map was still showing.
                            firstMap = true;
                            keys.Tap(kReturn);
                        }
                        else if (step == 5 && keys.Empty() && !CMenu::IsSwitching())
                        {
                            // Read before Abort is pressed, while the map still shows the level
                            // that comes next.
                            mapLevelAfterStatistics = app->m_worldMapScreen.m_menu.m_levelIndex;
                            for (int key : {kDown, kReturn})
                                keys.Tap(key);
                            step = 6;
                        }
                        else if (step == 6 && keys.Empty() && !CMenu::IsSwitching() &&
                                 CMenu::GetActiveMenu() == &app->m_worldMapScreen.m_menu.m_messageBox)
                        {
                            // This Return is not queued together with the two keys above. It waits
                            // until the message box is the active menu and the switch is over, so
                            // that it cannot land on the map's own menu.
                            keys.Tap(kReturn); // OK
                            step = 7;
                        }
                        break;
                    case Loading:
                        PressOnTheLoadingScreen(loadingPumps);
                        break;
                    case Playing:
                        if (step == 1)
                        {
                            // The loading helper no longer runs in this state, so a Space still
                            // down from it has to be released here.
                            platform::testhooks::InjectKey(kSpace, false);
                            // Taken before the save below, so it is the allowance the level starts
                            // with.
                            savesLeft = game.m_playerSettings.m_savesLeft;
                            // Starts the half second of play that passes before the menu is
                            // opened. This wait is measured by the clock, while the key timing
                            // counts pumps.
                            playStart = now;
                            step = 2;
                        }
                        else if (step == 2 && now - playStart > std::chrono::milliseconds(500) &&
                                 keys.Empty())
                        {
                            // Escape, Save (two down), Return, then slot 1.
                            for (int key : {kEscape, kDown, kDown, kReturn})
                                keys.Tap(key);
                            step = 3;
                        }
                        else if (step == 3 && keys.Empty() &&
                                 CMenu::GetActiveMenu() == &app->m_inGameMenuHost.m_menu.m_saveMenu &&
                                 !CMenu::IsSwitching())
                        {
                            // Return alone takes the first entry. The player's slot 1 is number 0
                            // in the files, so this writes slot0.dat, game0.dat and
                            // screenshot0.dat.
                            keys.Tap(kReturn);
                            step = 4;
                        }
                        else if (step == 4 && keys.Empty() && game.m_menuOpen == 0)
                        {
                            if (CPlayerShip* ship = ShipOf(*app))
                            {
                                // The position is read once the menu has closed, not at the moment
                                // of saving, so the ship may have moved a little. The second run
                                // allows for that when it compares.
                                savedX = ship->m_x;
                                savedY = ship->m_y;
                            }
                            // Taken before the code is typed, so that nothing the win adds can get
                            // into it. The eleven keys then keep the queue busy for 11 * 7 = 77
                            // pumps.
                            savedLevelScore = game.m_level.m_levelScore;
                            for (int key : kSkipStage)
                                keys.Tap(key);
                            step = 5;
                        }
                        break;
                    case LevelStatistics:
                        if (!sawStatistics && keys.Empty())
                        {
                            // The tap waits for an empty queue, so the last key of the code is up
                            // before Return goes down, and the flag keeps it to one tap.
                            sawStatistics = true;
                            keys.Tap(kReturn); // Next Level
                        }
                        break;
                    default:
                        break;
                    }
                });
        EXPECT_TRUE(sawStatistics) << "won through the completion path; step " << step;
        EXPECT_EQ(app->GetState(), MainMenu) << "the world map's Abort, confirmed, ends the game";
        EXPECT_EQ(step, 7) << "the world map followed the statistics";
    }
    // This one is fatal, unlike the checks above: without a saved game the later runs have nothing
    // to load.
    ASSERT_GE(savedLevelScore, 0) << "the game was saved";
    EXPECT_EQ(savesLeft, -1) << "Normal, the difficulty chosen, saves without a limit";
    EXPECT_EQ(mapLevelAfterStatistics, 1) << "the map marks the next level";

    // What the first run left in the save folder.
    for (const char* name : {"slot0.dat", "game0.dat", "screenshot0.dat", "slot7.dat", "screenshot7.dat"})
        EXPECT_TRUE(std::filesystem::is_regular_file(saves + "/" + name)) << name;
    // The automatic save is made between two levels, so there is no level in progress to store.
    // The third run accordingly resumes on the world map and not in play.
    EXPECT_FALSE(std::filesystem::exists(saves + "/game7.dat"));
    for (const char* name : {"screenshot0.dat", "screenshot7.dat"})
    {
        CGameFile file((saves + "/" + name).c_str(), "rb");
        CBmpImage picture;
        ASSERT_TRUE(picture.Read(file)) << name;
        // The picture has the size of the window that Setup was given, 800 by 600.
        EXPECT_EQ(picture.m_width, 800);
        EXPECT_EQ(picture.m_height, 600);
    }
    // Both slots live outside the block because the later runs compare against them, while the
    // files in it are done with before the next application starts.
    CSaveSlot saved;
    CSaveSlot autoSaved;
    {
        CGameFile file((saves + "/slot0.dat").c_str(), "rb");
        ASSERT_TRUE(saved.Read(file));
        CGameFile autoFile((saves + "/slot7.dat").c_str(), "rb");
        ASSERT_TRUE(autoSaved.Read(autoFile));
    }
    EXPECT_EQ(saved.m_playerSettings.m_levelIndex, 0);
    EXPECT_EQ(autoSaved.m_playerSettings.m_levelIndex, 1) << "the automatic save is of the next level";
    EXPECT_GT(autoSaved.m_playerSettings.m_totalScore, saved.m_playerSettings.m_totalScore)
        << "with the bonus";

    // The second run: Load Game, slot 1.
    {
        auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
        KeyQueue keys;
        int step = 0, loadingPumps = 0;
        bool checked = false;
        RunGame(*app,
                [&](Clock::time_point)
                {
                    keys.Pump();
                    switch (app->GetState())
                    {
                    case MainMenu:
                        if (step == 0)
                        {
                            // New Game is the selected entry when the menu opens, so one Down
                            // reaches Load Game.
                            keys.Tap(kDown);
                            keys.Tap(kReturn); // Load Game
                            step = 1;
                        }
                        else if (step == 1 && keys.Empty() &&
                                 CMenu::GetActiveMenu() == &app->m_mainMenuScreen.m_mainMenu.m_loadGameMenu &&
                                 !CMenu::IsSwitching())
                        {
                            keys.Tap(kReturn); // slot 1
                            step = 2;
                        }
                        break;
                    case Loading:
                        PressOnTheLoadingScreen(loadingPumps);
                        break;
                    case Playing:
                        if (!checked)
                        {
                            // The checks run on the first pass in play only, before the ship has
                            // had time to move away from where it was loaded.
                            checked = true;
                            platform::testhooks::InjectKey(kSpace, false);
                            CGameManager& game = app->m_gameManager;
                            EXPECT_EQ(game.m_playerSettings.m_levelIndex, 0);
                            EXPECT_EQ(game.m_level.m_levelScore, savedLevelScore);
                            CPlayerShip* ship = ShipOf(*app);
                            ASSERT_NE(ship, nullptr);
                            // Four units of tolerance cover the movement between the save and the
                            // reading in the first run, and that before this pass.
                            EXPECT_NEAR(ship->m_x, savedX, 4.0f);
                            EXPECT_NEAR(ship->m_y, savedY, 4.0f);
                            // The ship writes its state into a copy. The comparison thus sees what
                            // the ship itself carries, and the game's own settings stay untouched.
                            CPlayerSettings now = game.m_playerSettings;
                            ship->StorePlayerState(now);
                            EXPECT_EQ(now.m_primaryWeapons, saved.m_playerSettings.m_primaryWeapons);
                            EXPECT_EQ(now.m_secondaryWeapons, saved.m_playerSettings.m_secondaryWeapons);
                            EXPECT_EQ(now.m_itemWeapons, saved.m_playerSettings.m_itemWeapons);
                            EXPECT_EQ(now.m_totalScore, saved.m_playerSettings.m_totalScore);
                            EXPECT_EQ(now.m_lives, saved.m_playerSettings.m_lives);
                            app->m_quit = true;
                        }
                        break;
                    default:
                        break;
                    }
                });
        EXPECT_TRUE(checked) << "the saved game was loaded";
    }

    // The third run: Load Game, the automatic save (the eighth slot), then Continue.
    {
        auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
        KeyQueue keys;
        int step = 0, loadingPumps = 0;
        int32_t mapLevel = -1;
        bool played = false;
        RunGame(*app,
                [&](Clock::time_point)
                {
                    keys.Pump();
                    switch (app->GetState())
                    {
                    case MainMenu:
                        if (step == 0)
                        {
                            keys.Tap(kDown);
                            keys.Tap(kReturn); // Load Game
                            step = 1;
                        }
                        else if (step == 1 && keys.Empty() &&
                                 CMenu::GetActiveMenu() == &app->m_mainMenuScreen.m_mainMenu.m_loadGameMenu &&
                                 !CMenu::IsSwitching())
                        {
                            // The list opens on slot 0, so the number of Down presses equals the
                            // slot number: seven for slot7.dat. With the Return that makes eight
                            // keys, or 56 pumps, all for the same menu, so they can be queued at
                            // once.
                            for (int i = 0; i < CSaveGameManager::kAutoSaveSlot; ++i)
                                keys.Tap(kDown);
                            keys.Tap(kReturn);
                            step = 2;
                        }
                        break;
                    case WorldMap:
                        if (step == 2 && keys.Empty() && !CMenu::IsSwitching())
                        {
                            // Read before Continue leaves the map. It stays -1 if the load never
                            // leads here, which the check after the run would show.
                            mapLevel = app->m_worldMapScreen.m_menu.m_levelIndex;
                            keys.Tap(kReturn); // Continue
                            step = 3;
                        }
                        break;
                    case Loading:
                        PressOnTheLoadingScreen(loadingPumps);
                        break;
                    case Playing:
                        if (!played)
                        {
                            played = true;
                            platform::testhooks::InjectKey(kSpace, false);
                            const CPlayerSettings& player = app->m_gameManager.m_playerSettings;
                            EXPECT_EQ(player.m_levelIndex, 1);
                            // Passing through the map and the loading screen must leave the total
                            // as it was saved.
                            EXPECT_EQ(player.m_totalScore, autoSaved.m_playerSettings.m_totalScore);
                            EXPECT_EQ(player.m_primaryWeapons, autoSaved.m_playerSettings.m_primaryWeapons);
                            app->m_quit = true;
                        }
                        break;
                    default:
                        break;
                    }
                });
        EXPECT_EQ(mapLevel, 1) << "the automatic save resumes on the world map";
        EXPECT_TRUE(played) << "and its Continue plays the next level; step " << step;
    }
    // The third run still plays this level, so it is removed only now. Left behind, it would give
    // other tests on the same data a second level.
    std::filesystem::remove("Data/Levels/Leveld1.MVL");
    // The log object is destroyed before its file is read, so the text below is complete.
    log.reset();
    const std::string text = testsupport::TempDir::ReadAll(logDir.File("GameLog.txt"));
    for (const char* line : {"Game Saved In Slot 0", "Game Auto-Saved", "Loading Saved Game 1"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The text is matched letter for letter, so it has to keep the spelling that the log uses.
    EXPECT_EQ(text.find("Exception Occured!"), std::string::npos);
}
} // namespace
